#include "processor/SidechainScaleMigration.h"
#include "processor/ValueTexts.h"
#include "processor/presets/PresetStateValidation.h"

#include <gtest/gtest.h>

namespace SidechainScaleMigrationTest
{
using namespace SidechainScaleMigration;

namespace
{
juce::ValueTree param (const char* id, const char* value)
{
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", id, nullptr);
    child.setProperty ("value", value, nullptr);
    return child;
}

// Two HPF_SC switches, one LPF_SC switch and a value that is no number.
juce::ValueTree oldTree()
{
    juce::ValueTree tree ("PARAMETERS_V2");
    tree.appendChild (param ("HPF_SC", "1"), nullptr);
    tree.appendChild (param ("LPF_SC", "abc"), nullptr);
    tree.appendChild (param ("HPF_SC", "1.0"), nullptr);
    tree.appendChild (param ("Mix", "1"), nullptr);
    return tree;
}

std::optional<double> typedNumber (const juce::String& text) { return ValueTexts::parseParameterText (text); }

std::string valuesOf (const juce::ValueTree& tree)
{
    juce::StringArray values;

    for (const auto& child : tree)
        values.add (child["value"].toString());

    return values.joinIntoString (" ").toStdString();
}
} // namespace

TEST (SidechainScaleMigration, EachCallerKeepsItsOwnChildrenAndNumberReader)
{
    struct Case { const char* name; NumberReader reader; SwitchChildren children; std::string expected; };
    const Case cases[] {
        // The host state migrates only the first child of each filter (the repair keeps only that one).
        { "host state", decimalNumber, SwitchChildren::firstWithEachId, "61.0 abc 1.0 1" },
        // Preset files migrate every child but skip a value that is no number.
        { "preset file", decimalNumber, SwitchChildren::everyParam, "61.0 abc 61.0 1" },
        // Slot blobs read values as typed text, where no number counts as 0: a switched-off LPF.
        { "slot blob", typedNumber, SwitchChildren::everyParam, "61.0 191.0 61.0 1" },
    };

    for (const auto& c : cases)
    {
        auto tree = oldTree();
        migrateSwitches (tree, c.reader, c.children);
        EXPECT_EQ (valuesOf (tree), c.expected) << c.name;
        EXPECT_EQ (tree["scFilterVersion"].toString(), "1") << c.name;
    }
}

TEST (SidechainScaleMigration, ATreeThatNamesTheScaleKeepsItsValuesAndIsMarkedOne)
{
    auto tree = oldTree();
    tree.setProperty ("scFilterVersion", "7", nullptr);
    migrateSwitches (tree, decimalNumber, SwitchChildren::everyParam);
    EXPECT_EQ (valuesOf (tree), "1 abc 1.0 1");
    EXPECT_EQ (tree["scFilterVersion"].toString(), "1");
}
} // namespace SidechainScaleMigrationTest
