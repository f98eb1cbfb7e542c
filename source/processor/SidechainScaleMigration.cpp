/*
 * Moves the sidechain filter values of a stored state tree from the old switch form onto the index
 * scale once. It then stamps the tree with filterVersion, so a later call leaves its values alone.
 */
#include "SidechainScaleMigration.h"

#include "state/StateFormat.h"
#include "state/StateTrees.h"

namespace SidechainScaleMigration
{
namespace
{
// A child whose text readNumber cannot read keeps its value. Otherwise, for example, an HPF stored
// as 1 becomes index 61 and an LPF stored as 0 becomes 191. The change reaches the tree because a
// ValueTree copy refers to the same node.
void migrateChild (juce::ValueTree child, NumberReader readNumber)
{
    using namespace StateFormat;
    if (const auto number = readNumber (child.getProperty (valueProperty).toString()))
        if (const auto migrated = migratedSwitch (child.getProperty (idProperty).toString(), *number))
            child.setProperty (valueProperty, *migrated, nullptr);
}
} // namespace

void migrateSwitches (juce::ValueTree& tree, NumberReader readNumber, SwitchChildren children)
{
    using namespace StateFormat;
    if (! tree.hasProperty (filterVersionProperty))
    {
        if (children == SwitchChildren::everyParam)
        {
            for (const auto& child : tree)
                if (child.hasType (paramType))
                    migrateChild (child, readNumber);
        }
        else
        {
            for (const auto* id : { ParameterIds::hpfSidechain, ParameterIds::lpfSidechain })
                if (auto child = StateTrees::firstChildWithId (tree, id); child.isValid())
                    migrateChild (child, readNumber);
        }
    }

    // The version is written even when nothing needed rewriting, so the check above skips the tree
    // next time.
    tree.setProperty (filterVersionProperty, filterVersion, nullptr);
}
} // namespace SidechainScaleMigration
