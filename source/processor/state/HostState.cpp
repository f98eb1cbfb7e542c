/*
 * Turns the two comparison slots into the host's saved state and back. `write` lays a Snapshot out
 * as attributes and base-64 children of one root element. `read` parses the binary XML and tells a
 * legacy parameter tree from a current root by its tag. It then has SlotReader rebuild each slot:
 * validate, canonicalise, migrate, conform, strip and re-serialise, then the baseline and dirty
 * mask. Nothing live changes here; a failed slot becomes a copy of the other, and the active slot
 * falls to a usable one.
 */
#include "HostState.h"

#include "SafeBase64.h"
#include "StateFormat.h"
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

// Slot 0 or 1 picks the letter, so named ("preset", 1, "Path") gives "presetBPath".
juce::String named (const char* prefix, int slot, const char* suffix = "")
{
    return juce::String (prefix) + slotLetters[slot] + suffix;
}

// Written as "1"/"0" so that getBoolAttribute reads it back.
juce::String flag (bool value)
{
    return value ? "1" : "0";
}

// Former off/on sidechain switches become indices of the filter scales. A tree that names its scale
// is left alone, even with a mark other than ours.
void migrateOldSidechainSwitches (juce::ValueTree& tree)
{
    if (! tree.hasProperty (StateFormat::filterVersionProperty))
        SidechainScaleMigration::migrateSwitches (tree, decimalNumber, SidechainScaleMigration::SwitchChildren::firstWithEachId);
}

// The source element of a slot: the legacy root itself, or the decoded "STATE_<X>" child.
std::unique_ptr<juce::XmlElement> slotElement (const juce::XmlElement& root, int slot, bool isLegacy)
{
    // A legacy root is the only tree there is, so both slots read a copy of it; the copy is needed
    // because the caller's record mutates the element.
    if (isLegacy)
        return std::make_unique<juce::XmlElement> (root);

    const auto* child = root.getChildByName (named (StateFormat::slotStatePrefix, slot));
    juce::MemoryBlock blob;

    // A missing child, text that fails the strict decode or an empty block leaves the slot
    // unusable.
    if (child == nullptr || ! SafeBase64::decode (child->getAllSubText(), blob) || blob.isEmpty())
        return {};

    return StateTrees::xmlFromBinary (blob.getData(), blob.getSize());
}

// savedBypassOn refers to the caller's variable, so a legacy slot's Bypass reaches `read` although
// `read` (SlotReader) is const.
struct SlotReader
{
    const juce::XmlElement& root;
    juce::AudioProcessorValueTreeState& state;
    bool isLegacy;
    bool oldScaleBaselines;
    bool& savedBypassOn;

    // Each failed step returns the record with `valid` still false. A legacy Bypass must be read
    // before stripSlotIndependentState removes every Bypass element from the tree.
    SlotRestoreRecord read (int slot) const
    {
        using namespace StateFormat;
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

        // The "Path" attribute wins over "presetKey<X>"; a legacy tree has neither, so its key
        // stays empty.
        if (! isLegacy)
            record.presetKey = root.hasAttribute (named (presetPathPrefix, slot, presetPathSuffix))
                                   ? root.getStringAttribute (named (presetPathPrefix, slot, presetPathSuffix))
                                   : root.getStringAttribute (named (presetKeyPrefix, slot));

        readBaseline (record, slot);
        return record;
    }

    void readLegacyBypass (const juce::ValueTree& tree) const
    {
        double number = 0.0;

        if (auto bypass = StateTrees::firstChildWithId (tree, ParameterIds::bypass); bypass.isValid())
            if (isDecimalNumber (bypass.getProperty (StateFormat::valueProperty).toString(), number))
                if (auto* parameter = state.getParameter (ParameterIds::bypass))
                    savedBypassOn = normaliseParameterValue (*parameter, number) > 0.5f;
    }

    // The slot's own tracked values, normalised, are the fallback baseline; a value missing from
    // the tree counts as real 0.
    void readBaseline (SlotRestoreRecord& record, int slot) const
    {
        using namespace StateFormat;
        TrackedParameters::Values ownValues {};

        for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
        {
            const auto child = StateTrees::firstChildWithId (record.tree, TrackedParameters::ids[i]);
            const auto realValue = child.isValid() ? (float) child.getProperty (valueProperty) : 0.0f;

            if (auto* parameter = state.getParameter (TrackedParameters::ids[i]))
                ownValues[i] = parameter->convertTo0to1 (realValue);
        }

        auto values = ownValues;
        bool accepted = false;

        // Only a current root carries saved baselines; oldScaleBaselines tells the parser they
        // predate the index scale.
        if (! isLegacy)
            if (const auto* child = root.getChildByName (named (slotBaselinePrefix, slot)))
                if (juce::MemoryBlock saved; SafeBase64::decode (child->getAllSubText(), saved))
                    accepted = BaselineSnapshot::parseBaselineSnapshot (saved, oldScaleBaselines, values);

        // A parse that fails may already have written into `values`, so they are reset to the
        // slot's own.
        if (! accepted)
            values = ownValues;

        record.baselineBlob = BaselineSnapshot::writeBaselineFromValues ({ values.begin(), values.end() });

        // A fallback baseline leaves dirtyMask 0: the mask only belongs to the baseline it was
        // saved with.
        if (! accepted)
            return;

        const auto dirty = root.getBoolAttribute (named (dirtyPrefix, slot), false);
        const auto maskName = named (dirtyMaskPrefix, slot);
        // The mask attribute wins; without it the plain dirty flag gives 1 or 0.
        record.dirtyMask = root.hasAttribute (maskName) ? parseDecimalInteger (root.getStringAttribute (maskName))
                                                        : (dirty ? 1u : 0u);
    }
};
} // namespace

juce::XmlElement write (const Snapshot& s)
{
    using namespace StateFormat;
    juce::XmlElement root (hostStateRoot);
    root.setAttribute (filterVersionProperty, juce::String (filterVersion));
    root.setAttribute (isStateAProperty, flag (s.isStateA));
    root.setAttribute (globalBypassOnAttribute, flag (s.globalBypassOn));
    root.setAttribute (uiAdvPanelOpenAttribute, flag (s.uiAdvPanelOpen));
    root.setAttribute (uiShortcutsEnabledAttribute, flag (s.uiShortcutsEnabled));

    // Both attribute names carry the same key, so a reader that knows only "presetKey<X>" still
    // finds it.
    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named (presetPathPrefix, slot, presetPathSuffix), s.presetKeys[(size_t) slot]);

    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named (presetKeyPrefix, slot), s.presetKeys[(size_t) slot]);

    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named (dirtyPrefix, slot), flag (s.dirty[(size_t) slot]));

    // A mask above 2^31 is written as negative text; parseDecimalInteger wraps it back, "-1"
    // giving 4294967295.
    for (int slot = 0; slot < 2; ++slot)
        root.setAttribute (named (dirtyMaskPrefix, slot), juce::String ((int) s.dirtyMasks[(size_t) slot]));

    for (int slot = 0; slot < 2; ++slot)
        root.createNewChildElement (named (slotStatePrefix, slot))->addTextElement (s.stateBlobs[(size_t) slot].toBase64Encoding());

    for (int slot = 0; slot < 2; ++slot)
        root.createNewChildElement (named (slotBaselinePrefix, slot))->addTextElement (s.baselineBlobs[(size_t) slot].toBase64Encoding());

    return root;
}

std::optional<Restore> read (const void* data, int sizeInBytes,
                             juce::AudioProcessorValueTreeState& state, bool currentBypassOn)
{
    using namespace StateFormat;
    if (sizeInBytes <= 0)
        return {};

    const auto root = StateTrees::xmlFromBinary (data, (size_t) sizeInBytes);

    if (root == nullptr)
        return {};

    Restore restore;
    // A legacy state is the parameter tree itself, its tag being the live state's type, compared
    // without case.
    restore.isLegacy = root->getTagName().equalsIgnoreCase (state.state.getType().toString());

    if (! restore.isLegacy && ! root->getTagName().equalsIgnoreCase (hostStateRoot))
        return {};

    bool legacyBypassOn = currentBypassOn;
    // A current root without a filter-version mark saved its baselines on the old sidechain scale.
    const SlotReader reader { *root, state, restore.isLegacy,
                              ! restore.isLegacy && ! root->hasAttribute (filterVersionProperty), legacyBypassOn };

    for (int slot = 0; slot < 2; ++slot)
        restore.slots[(size_t) slot] = reader.read (slot);

    auto& a = restore.slots[0];
    auto& b = restore.slots[1];

    if (! a.valid && ! b.valid)
        return {};

    // Legacy states always want A. With isStateA "0" and B unusable, activeSlot falls to 0.
    const auto wantsA = restore.isLegacy || root->getBoolAttribute (isStateAProperty, true);
    restore.activeSlot = wantsA ? (a.valid ? 0 : 1) : (b.valid ? 1 : 0);

    // Copying comes after choosing the active slot, which must see which slots were really valid.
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
        restore.bypassOn = root->getBoolAttribute (globalBypassOnAttribute, currentBypassOn);
        restore.uiAdvPanelOpen = root->getBoolAttribute (uiAdvPanelOpenAttribute, false);
        restore.uiShortcutsEnabled = root->getBoolAttribute (uiShortcutsEnabledAttribute, true);
    }

    return restore;
}

// Examples: " +12x" gives 12, "-3" gives 4294967293 (0u - 3), "" or "x" gives 0.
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
