#include "PresetFileReader.h"

#include "PresetStateValidation.h"
#include "PresetTextGuard.h"
#include "processor/ParameterIds.h"
#include "processor/SidechainScaleMigration.h"

namespace
{
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
const juce::Identifier isStateA ("isStateA");
const juce::Identifier filterVersion ("scFilterVersion");
constexpr const char* legacyClipperId = "Clipper";

// Presets from before the limiter modes stored a "Clipper" switch instead.
struct LegacyClipper
{
    bool found = false;
    bool limiterOn = false;
};

void scanLegacyClipper (const juce::XmlElement& element, LegacyClipper& clipper)
{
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

// Files from before the sidechain filter scales stored the two filters as off/on switches.
void migrateSidechainSwitches (juce::ValueTree& tree)
{
    if (! tree.hasProperty (filterVersion))
    {
        for (auto child : tree)
        {
            double v = 0.0;

            if (! child.hasType (paramType) || ! isDecimalNumber (child[valueProperty].toString(), v))
                continue;

            if (const auto migrated = SidechainScaleMigration::migratedSwitch (child[idProperty].toString(), v))
                child.setProperty (valueProperty, *migrated, nullptr);
        }
    }

    tree.setProperty (filterVersion, 1, nullptr);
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
    const auto xml = PresetTextGuard::readPresetXml (presetFile);

    if (xml == nullptr || ! validateStateXml (*xml, state, { legacyClipperId }))
        return false;

    canonicaliseParamTags (*xml);

    LegacyClipper clipper;
    scanLegacyClipper (*xml, clipper);

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid())
        return false;

    migrateSidechainSwitches (tree);
    tree.removeProperty (isStateA, nullptr);

    if (clipper.found)
        setParamElementValue (tree, ParameterIds::safeLimiterMode, clipper.limiterOn ? 1.0 : 0.0);

    if (! conformParameterTree (tree, state, {}))
        return false;

    // Loading a preset never switches Bypass.
    setParamElementValue (tree, ParameterIds::bypass, currentRealValue (state, ParameterIds::bypass));

    state.replaceState (tree);
    return true;
}
} // namespace PresetFileReader
