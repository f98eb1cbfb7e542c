#include "HostState.h"

#include "SafeBase64.h"
#include "StateTrees.h"
#include "../ParameterIds.h"
#include "../SidechainScaleMigration.h"
#include "../presets/PresetStateValidation.h"
#include "../slots/BaselineSnapshot.h"

namespace HostState
{
namespace
{
constexpr const char* slotLetters[] { "A", "B" };
constexpr const char* legacyClipperId = "Clipper";

const juce::Identifier filterVersionProperty { "scFilterVersion" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

juce::String named (const char* prefix, int slot, const char* suffix = "")
{
    return juce::String (prefix) + slotLetters[slot] + suffix;
}

juce::String flag (bool value)
{
    return value ? "1" : "0";
}

// The first direct child with this "id", or an invalid tree.
juce::ValueTree paramChild (const juce::ValueTree& tree, const char* id)
{
    for (const auto& child : tree)
        if (child.getProperty (idProperty).toString() == id)
            return child;

    return {};
}

// Former off/on sidechain switches become indices of the filter scales.
void migrateOldSidechainSwitches (juce::ValueTree& tree)
{
    if (tree.hasProperty (filterVersionProperty))
        return;

    double v = 0.0;

    for (const auto* id : { ParameterIds::hpfSidechain, ParameterIds::lpfSidechain })
        if (auto child = paramChild (tree, id); child.isValid())
            if (isDecimalNumber (child.getProperty (valueProperty).toString(), v))
                if (const auto migrated = SidechainScaleMigration::migratedSwitch (id, v))
                    child.setProperty (valueProperty, *migrated, nullptr);

    tree.setProperty (filterVersionProperty, 1, nullptr);
}

// The source element of a slot: the legacy root itself, or the decoded "STATE_<X>" child.
std::unique_ptr<juce::XmlElement> slotElement (const juce::XmlElement& root, int slot, bool isLegacy)
{
    if (isLegacy)
        return std::make_unique<juce::XmlElement> (root);

    const auto* child = root.getChildByName (named ("STATE_", slot));
    juce::MemoryBlock blob;

    if (child == nullptr || ! SafeBase64::decode (child->getAllSubText(), blob) || blob.isEmpty())
        return {};

    return StateTrees::xmlFromBinary (blob.getData(), blob.getSize());
}

struct SlotReader
{
    const juce::XmlElement& root;
    juce::AudioProcessorValueTreeState& state;
    bool isLegacy;
    bool oldScaleBaselines;
    bool& savedBypassOn;

    SlotRestoreRecord read (int slot) const
    {
        SlotRestoreRecord record;
        auto element = slotElement (root, slot, isLegacy);

        if (element == nullptr || ! validateStateXml (*element, state, { legacyClipperId }))
            return record;

        canonicaliseParamTags (*element);

        record.tree = juce::ValueTree::fromXml (*element);

        if (! record.tree.isValid())
            return record;

        if (isLegacy)
            readLegacyBypass (record.tree);

        migrateOldSidechainSwitches (record.tree);

        if (! conformParameterTree (record.tree, state, { ParameterIds::bypass }))
            return record;

        StateTrees::stripSlotIndependentState (record.tree);

        if (! StateTrees::serialiseStateTree (record.tree, record.stateBlob))
            return record;

        record.valid = true;

        if (! isLegacy)
            record.presetKey = root.hasAttribute (named ("preset", slot, "Path"))
                                   ? root.getStringAttribute (named ("preset", slot, "Path"))
                                   : root.getStringAttribute (named ("presetKey", slot));

        readBaseline (record, slot);
        return record;
    }

    void readLegacyBypass (const juce::ValueTree& tree) const
    {
        double number = 0.0;

        if (auto bypass = paramChild (tree, ParameterIds::bypass); bypass.isValid())
            if (isDecimalNumber (bypass.getProperty (valueProperty).toString(), number))
                if (auto* parameter = state.getParameter (ParameterIds::bypass))
                    savedBypassOn = normaliseParameterValue (*parameter, number) > 0.5f;
    }

    void readBaseline (SlotRestoreRecord& record, int slot) const
    {
        TrackedParameters::Values ownValues {};

        for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
        {
            const auto child = paramChild (record.tree, TrackedParameters::ids[i]);
            const auto realValue = child.isValid() ? (float) child.getProperty (valueProperty) : 0.0f;

            if (auto* parameter = state.getParameter (TrackedParameters::ids[i]))
                ownValues[i] = parameter->convertTo0to1 (realValue);
        }

        auto values = ownValues;
        bool accepted = false;

        if (! isLegacy)
            if (const auto* child = root.getChildByName (named ("BASELINE_", slot)))
                if (juce::MemoryBlock saved; SafeBase64::decode (child->getAllSubText(), saved))
                    accepted = BaselineSnapshot::parseBaselineSnapshot (saved, oldScaleBaselines, values);

        if (! accepted)
            values = ownValues;

        record.baselineBlob = BaselineSnapshot::writeBaselineFromValues ({ values.begin(), values.end() });

        if (! accepted)
            return;

        const auto dirty = root.getBoolAttribute (named ("dirty", slot), false);
        const auto maskName = named ("dirtyMask", slot);
        record.dirtyMask = root.hasAttribute (maskName) ? parseDecimalInteger (root.getStringAttribute (maskName))
                                                        : (dirty ? 1u : 0u);
    }
};
} // namespace

juce::XmlElement write (const Snapshot& s)
{
    juce::XmlElement root (rootName);
    root.setAttribute ("scFilterVersion", "1");
    root.setAttribute ("isStateA", flag (s.isStateA));
    root.setAttribute ("globalBypassOn", flag (s.globalBypassOn));
    root.setAttribute ("uiAdvPanelOpen", flag (s.uiAdvPanelOpen));
    root.setAttribute ("uiShortcutsEnabled", flag (s.uiShortcutsEnabled));

    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named ("preset", slot, "Path"), s.presetKeys[(size_t) slot]);

    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named ("presetKey", slot), s.presetKeys[(size_t) slot]);

    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named ("dirty", slot), flag (s.dirty[(size_t) slot]));

    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named ("dirtyMask", slot), juce::String ((int) s.dirtyMasks[(size_t) slot]));

    for (int slot = 0; slot < 2; ++slot)
        root.createNewChildElement (named ("STATE_", slot))->addTextElement (s.stateBlobs[(size_t) slot].toBase64Encoding());

    for (int slot = 0; slot < 2; ++slot)
        root.createNewChildElement (named ("BASELINE_", slot))->addTextElement (s.baselineBlobs[(size_t) slot].toBase64Encoding());

    return root;
}

std::optional<Restore> read (const void* data, int sizeInBytes,
                             juce::AudioProcessorValueTreeState& state, bool currentBypassOn)
{
    if (sizeInBytes <= 0)
        return {};

    const auto root = StateTrees::xmlFromBinary (data, (size_t) sizeInBytes);

    if (root == nullptr)
        return {};

    Restore restore;
    restore.isLegacy = root->getTagName().equalsIgnoreCase (state.state.getType().toString());

    if (! restore.isLegacy && ! root->getTagName().equalsIgnoreCase (rootName))
        return {};

    bool legacyBypassOn = currentBypassOn;
    const SlotReader reader { *root, state, restore.isLegacy,
                              ! restore.isLegacy && ! root->hasAttribute ("scFilterVersion"), legacyBypassOn };

    for (int slot = 0; slot < 2; ++slot)
        restore.slots[(size_t) slot] = reader.read (slot);

    auto& a = restore.slots[0];
    auto& b = restore.slots[1];

    if (! a.valid && ! b.valid)
        return {};

    const auto wantsA = restore.isLegacy || root->getBoolAttribute ("isStateA", true);
    restore.activeSlot = wantsA ? (a.valid ? 0 : 1) : (b.valid ? 1 : 0);

    if (! a.valid)
        a = b;
    else if (! b.valid)
        b = a;

    if (restore.isLegacy)
    {
        restore.bypassOn = legacyBypassOn;
    }
    else
    {
        restore.bypassOn = root->getBoolAttribute ("globalBypassOn", currentBypassOn);
        restore.uiAdvPanelOpen = root->getBoolAttribute ("uiAdvPanelOpen", false);
        restore.uiShortcutsEnabled = root->getBoolAttribute ("uiShortcutsEnabled", true);
    }

    return restore;
}

juce::uint32 parseDecimalInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    juce::uint32 value = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + (juce::uint32) (*p - '0');

    return negative ? 0u - value : value;
}
} // namespace HostState
