/*
 * Loads a preset file into the parameter state through a series of steps, any of which can refuse
 * the file. It reads and validates the XML, canonicalises the parameter tags and scans for the
 * legacy Clipper switch. It then converts the XML to a ValueTree, migrates the old sidechain
 * switches and conforms the tree to the current parameters. The Clipper value is taken from the
 * XML before conversion and written into the tree afterwards as the safe-limiter mode. Bypass is
 * overwritten with its current value just before the live state is replaced.
 */
#include "PresetFileReader.h"

#include "PresetStateValidation.h"
#include "PresetTextGuard.h"
#include "processor/ParameterIds.h"
#include "processor/SidechainScaleMigration.h"
#include "processor/state/StateFormat.h"
#include "processor/state/StateTrees.h"

namespace
{
// Presets from before the limiter modes stored a "Clipper" switch instead.
struct LegacyClipper
{
    bool found = false;
    bool limiterOn = false;
};

// Recurses through every child, so a Clipper param at any depth is found. If several exist, the
// last one visited decides. A value of at least 0.5 counts as on, so "0.5" is on, "0.49" is off,
// and text that is not a decimal number is off.
void scanLegacyClipper (const juce::XmlElement& element, LegacyClipper& clipper)
{
    using namespace StateFormat;
    if (element.getTagName().equalsIgnoreCase (paramType.toString())
        && element.hasAttribute (idProperty.toString())
        && element.getStringAttribute (idProperty.toString()) == legacyClipperId)
    {
        double value = 0.0;
        clipper.found = true;
        clipper.limiterOn = isDecimalNumber (element.getStringAttribute (valueProperty.toString()), value) && value >= 0.5;
    }

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        scanLegacyClipper (*child, clipper);
}

double currentRealValue (const juce::AudioProcessorValueTreeState& state, const char* id)
{
    auto* parameter = state.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}
} // namespace

namespace PresetFileReader
{
bool loadInto (const juce::File& presetFile, juce::AudioProcessorValueTreeState& state)
{
    using namespace StateFormat;
    const auto xml = PresetTextGuard::readPresetXml (presetFile);

    if (xml == nullptr || ! validateStateXml (*xml, state, { legacyClipperId }))
        return false;

    canonicaliseParamTags (*xml);

    LegacyClipper clipper;
    scanLegacyClipper (*xml, clipper);

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid())
        return false;

    // Files from before the sidechain filter scales stored the two filters as off/on switches.
    SidechainScaleMigration::migrateSwitches (tree, decimalNumber, SidechainScaleMigration::SwitchChildren::everyParam);
    // isStateAProperty is removed from the tree, so a preset never brings it into the live state.
    tree.removeProperty (isStateAProperty, nullptr);

    if (clipper.found)
        setParamElementValue (tree, ParameterIds::safeLimiterMode, clipper.limiterOn ? 1.0 : 0.0);

    if (! conformParameterTree (tree, state, {}))
        return false;

    // Loading a preset never switches Bypass.
    setParamElementValue (tree, ParameterIds::bypass, currentRealValue (state, ParameterIds::bypass));

    StateTrees::replaceLiveState (state, tree);
    return true;
}
} // namespace PresetFileReader
