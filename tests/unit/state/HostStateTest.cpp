/*
 * Tests saving and restoring the processor's host state. It covers the saved root's layout and
 * exact round trips of both slots with their baselines, dirty masks and preset keys. It also
 * covers fallbacks and migrations for damaged or older states, and refusal of unusable input
 * without any change. The helpers read the saved state as XML, restore from edited XML, and build
 * slot texts by decoding slot A's blob, editing its PARAM elements and re-encoding it as base-64.
 * Most tests save a fresh state, edit its attributes or child texts, and restore the result into a
 * new instance.
 */
#include "../presets/PresetTestSupport.h"
#include "../slots/SlotTestHelpers.h"

#include "processor/slots/BaselineSnapshot.h"

#include <gtest/gtest.h>

namespace HostStateTest
{
using namespace SlotTest;

namespace
{
// Returns null when the saved bytes are not binary XML.
std::unique_ptr<juce::XmlElement> savedXml (KorvaAudioProcessor& p)
{
    const auto saved = saveState (p);
    return juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
}

// Re-encodes the edited XML and passes it in through the same call a host uses.
void restore (KorvaAudioProcessor& p, const juce::XmlElement& xml)
{
    const auto blob = blobOf (xml);
    p.setStateInformation (blob.getData(), (int) blob.getSize());
}

// A slot's state blob as base-64 text, with some of its values replaced.
juce::String slotText (KorvaAudioProcessor& p, std::initializer_list<std::pair<const char*, juce::String>> values,
                       bool withFilterVersion = true)
{
    // Always starts from slot 0's blob, whichever slot the returned text is later put into.
    juce::MemoryBlock blob;
    p.getSlotState (0, blob);
    auto xml = blobXml (blob);

    // Without scFilterVersion the text reads as an older slot tree.
    if (! withFilterVersion)
        xml->removeAttribute ("scFilterVersion");

    for (const auto& [id, value] : values)
    {
        auto* element = xml->getChildByAttribute ("id", id);

        // An id with no PARAM gets a new element, which is how unknown or extra ids are injected.
        if (element == nullptr)
        {
            element = xml->createNewChildElement ("PARAM");
            element->setAttribute ("id", id);
        }

        element->setAttribute ("value", value);
    }

    return blobOf (*xml).toBase64Encoding();
}

// The child must already exist; its content becomes a single text node.
void setChildText (juce::XmlElement& root, const char* child, const juce::String& text)
{
    auto* element = root.getChildByName (child);
    element->deleteAllChildElements();
    element->addTextElement (text);
}

// Used as the bit number of a parameter in a dirty mask.
int index (const char* id)
{
    return TrackedParameters::indexOf (id);
}
} // namespace

TEST (HostState, RoundTripRestoresBothSlotsExactly)
{
    KorvaAudioProcessor saved;
    setReal (saved, "InGain", 6.0f);
    // The baseline is captured before Attack changes, so the mask expected below holds only
    // Attack's bit.
    saved.captureSlotBaseline (0);
    saved.setSlotPresetKey (0, "User/Slot A");
    setReal (saved, "Attack", 2.0f);

    saved.switchToSlotB();
    setReal (saved, "Mix", 0.5f);
    saved.captureSlotBaseline (1);
    saved.setSlotPresetKey (1, "Factory/Vox Push");
    setReal (saved, "OutGain", -3.0f);
    // Bypass also changes after slot B's capture, yet the mask expected for slot 1 holds only
    // OutGain's bit.
    setReal (saved, "Bypass", 1.0f);
    saved.setUiAdvPanelOpen (true);
    // Dirty masks come from the poller's refresh, so the test waits for it before reading them.
    ASSERT_TRUE (waitForRefresh (saved));
    ASSERT_EQ (saved.getSlotDirtyMask (0), 1u << index ("Attack"));
    ASSERT_EQ (saved.getSlotDirtyMask (1), 1u << index ("OutGain"));

    KorvaAudioProcessor restored;
    const auto bytes = saveState (saved);
    const auto counter = restored.getStateChangeCounter();
    restored.setStateInformation (bytes.getData(), (int) bytes.getSize());
    // An accepted restore raises the state change counter.
    EXPECT_GT (restored.getStateChangeCounter(), counter);
    ASSERT_TRUE (waitForRefresh (restored));

    EXPECT_FALSE (restored.isStateAActive());
    EXPECT_TRUE (restored.getUiAdvPanelOpen());

    // Looks each parameter up by id, because the two instances hold separate parameter objects.
    for (const auto* p : saved.getParameters())
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (p);
        EXPECT_EQ (restored.parameters.getParameter (ranged->getParameterID())->getValue(), p->getValue()) << ranged->getParameterID();
    }

    for (int slot : { 0, 1 })
    {
        EXPECT_EQ (restored.getSlotPresetKey (slot), saved.getSlotPresetKey (slot));
        EXPECT_EQ (restored.isSlotDirty (slot), saved.isSlotDirty (slot));
        EXPECT_EQ (restored.getSlotDirtyMask (slot), saved.getSlotDirtyMask (slot));
        EXPECT_EQ (restored.getSlotBaselineValues (slot), saved.getSlotBaselineValues (slot));
        EXPECT_EQ (restored.getSlotBaselineBlob (slot), saved.getSlotBaselineBlob (slot));
    }

    restored.switchToSlotA();
    // After switching to A, the values come from slot A's stored state, while Bypass still reads
    // 1.
    EXPECT_FLOAT_EQ (real (restored, "InGain"), 6.0f);
    EXPECT_FLOAT_EQ (real (restored, "Attack"), 2.0f);
    EXPECT_FLOAT_EQ (real (restored, "Bypass"), 1.0f);
    EXPECT_EQ (saveState (restored).getSize() > 0, true);
}

// A hand-named preset file may put a control character, an encoded surrogate or a code point
// beyond U+10FFFF into a key; JUCE would write it as a character reference that XML 1.0 refuses,
// and the whole saved state would be lost. Such a key never reaches a slot, set directly (then no
// key) or through a slot state (then the default preset's); a key XML can carry reads back unchanged.
TEST (HostState, EverySavedKeyReadsBack)
{
    // "User/Odd" is eight characters, so the odd character sits at index 8, which the failure
    // messages print.
    const auto withChar = [] (juce::juce_wchar c) { return juce::String ("User/Odd") + c + "Name"; };

    // direct is the key expected after setSlotPresetKey; throughSlotState is the key expected
    // after setSlotPreset.
    struct Case { juce::String key; juce::String direct; juce::String throughSlotState; };
    std::vector<Case> cases { { keyWithBrokenSequence(), "", "Factory/Default" } };

    for (const auto c : charactersXmlRefuses)
        cases.push_back ({ withChar (c), "", "Factory/Default" });

    for (const auto c : charactersXmlCarries)
        cases.push_back ({ withChar (c), withChar (c), withChar (c) });

    for (const auto& c : cases)
    {
        KorvaAudioProcessor saved;
        // Writes a preset file named by the key under the library root, holding an empty
        // PARAMETERS_V2 tree.
        const auto file = saved.getPresetLibrary()->getRootFolder().getChildFile (c.key + ".tav");
        ASSERT_TRUE (file.replaceWithText ("<PARAMETERS_V2/>"));

        saved.setSlotPresetKey (0, c.key);
        saved.setSlotPreset (1, c.key, false, false, {});
        // Set after the keys, so reading it back after the restore shows the whole state was
        // accepted despite the keys.
        setReal (saved, "Drive", 0.25f);
        EXPECT_EQ (saved.getSlotPresetKey (0), c.direct) << (int) c.key[8];
        EXPECT_EQ (saved.getSlotPresetKey (1), c.throughSlotState) << (int) c.key[8];

        KorvaAudioProcessor restored;
        const auto bytes = saveState (saved);
        restored.setStateInformation (bytes.getData(), (int) bytes.getSize());
        EXPECT_FLOAT_EQ (real (restored, "Drive"), 0.25f) << (int) c.key[8];

        for (int slot : { 0, 1 })
            EXPECT_EQ (restored.getSlotPresetKey (slot), saved.getSlotPresetKey (slot)) << (int) c.key[8];

        file.deleteFile();
    }
}

// A host hears of an edit only when a value changes: restoring the state an instance already holds
// exactly tells it of nothing and opens no gesture. The same bytes in a fresh instance show it listens.
TEST (HostState, AnExactRestoreTellsTheHostNothing)
{
    // Counts value changes and gesture starts; other changes are ignored.
    struct HostEars final : juce::AudioProcessorListener
    {
        int values = 0, gestures = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++values; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    };

    // The listener is attached only around the restore, so earlier edits are not counted.
    const auto heardOnRestore = [] (KorvaAudioProcessor& p, const juce::MemoryBlock& bytes)
    {
        HostEars host;
        p.addListener (&host);
        p.setStateInformation (bytes.getData(), (int) bytes.getSize());
        p.removeListener (&host);
        return std::make_pair (host.values, host.gestures);
    };

    for (const bool bypassOn : { false, true })
    {
        KorvaAudioProcessor p;
        setReal (p, "Drive", 0.25f);
        p.switchToSlotB();
        setReal (p, "Mix", 0.5f);
        setReal (p, "Bypass", bypassOn ? 1.0f : 0.0f);
        const auto bytes = saveState (p);

        // A restore into the instance that produced the bytes reports nothing.
        EXPECT_EQ (heardOnRestore (p, bytes), std::make_pair (0, 0)) << "Bypass " << bypassOn;

        KorvaAudioProcessor fresh;
        EXPECT_GT (heardOnRestore (fresh, bytes).first, 0) << "Bypass " << bypassOn;
    }
}

TEST (HostState, SavedElementHasTheDocumentedLayout)
{
    KorvaAudioProcessor p;
    auto xml = savedXml (p);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KorvaState");

    const juce::StringArray expectedAttributes { "scFilterVersion", "isStateA", "globalBypassOn", "uiAdvPanelOpen",
                                                 "uiShortcutsEnabled", "presetAPath", "presetBPath", "presetKeyA",
                                                 "presetKeyB", "dirtyA", "dirtyB", "dirtyMaskA", "dirtyMaskB" };
    // Both the number and the order of the attributes are fixed.
    ASSERT_EQ (xml->getNumAttributes(), expectedAttributes.size());

    for (int i = 0; i < expectedAttributes.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedAttributes[i]);

    const char* children[] { "STATE_A", "STATE_B", "BASELINE_A", "BASELINE_B" };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), children[i]);

    EXPECT_TRUE (xml->getChildByName ("BASELINE_A")->getAllSubText().startsWith ("227."));
}

TEST (HostState, CorruptActiveSlotFallsBackToTheOther)
{
    KorvaAudioProcessor source;
    setReal (source, "Drive", 0.25f);
    auto xml = savedXml (source);
    // Marks B as active and breaks its text, so the restore has to fall back to A.
    xml->setAttribute ("isStateA", "0");
    setChildText (*xml, "STATE_B", "12.garbage");

    KorvaAudioProcessor p;
    restore (p, *xml);
    EXPECT_TRUE (p.isStateAActive());
    EXPECT_FLOAT_EQ (real (p, "Drive"), 0.25f);

    juce::MemoryBlock b;
    ASSERT_TRUE (p.getSlotState (1, b));
    // Slot B is rebuilt from A, so its blob carries A's Drive.
    EXPECT_FLOAT_EQ ((float) blobValue (b, "Drive"), 0.25f) << "B is a copy of A";
}

TEST (HostState, DirtyFlagsAndKeysFollowTheirAttributes)
{
    KorvaAudioProcessor source;
    auto xml = savedXml (source);

    struct Case { const char* dirty; const char* mask; bool dropBaseline; juce::uint32 expectedMask; };
    // Without dirtyMaskA, a true dirtyA ("1" or "yes") gives mask 1. With it, the mask's leading
    // number decides whatever dirtyA says: "0" with "4" gives 4, "1" with "12abc" gives 12, and "
    // -0" gives 0.
    const Case cases[] {
        { "1", nullptr, false, 1 },
        { "yes", nullptr, false, 1 },
        { "0", "4", false, 4 },
        { "0", "  -0", false, 0 },
        { "1", "12abc", false, 12 },
        { "1", "7", true, 0 },   // no baseline: clean, whatever the flags say
    };

    for (const auto& c : cases)
    {
        auto edited = std::make_unique<juce::XmlElement> (*xml);
        edited->setAttribute ("isStateA", "0");   // keep slot A inactive, so no refresh recomputes it
        edited->setAttribute ("dirtyA", c.dirty);
        // Removing the saved mask leaves the case's own mask as the only one.
        edited->removeAttribute ("dirtyMaskA");

        if (c.mask != nullptr)
            edited->setAttribute ("dirtyMaskA", c.mask);

        if (c.dropBaseline)
            edited->removeChildElement (edited->getChildByName ("BASELINE_A"), true);

        KorvaAudioProcessor p;
        restore (p, *edited);
        EXPECT_EQ (p.getSlotDirtyMask (0), c.expectedMask) << c.dirty << " " << (c.mask ? c.mask : "-");
        EXPECT_EQ (p.isSlotDirty (0), c.expectedMask != 0);
    }

    auto keys = std::make_unique<juce::XmlElement> (*xml);
    // An empty path beside a key clears slot A's key; a missing path leaves slot B's key as it is.
    keys->setAttribute ("presetAPath", "");
    keys->setAttribute ("presetKeyA", "Factory/Default");
    keys->removeAttribute ("presetBPath");
    keys->setAttribute ("presetKeyB", "User/Only Key");
    keys->setAttribute ("uiShortcutsEnabled", "0");

    KorvaAudioProcessor p;
    // The default is on, so reading off afterwards shows the attribute was applied.
    ASSERT_TRUE (p.getUiShortcutsEnabled());
    restore (p, *keys);
    EXPECT_EQ (p.getSlotPresetKey (0), "");
    EXPECT_EQ (p.getSlotPresetKey (1), "User/Only Key");
    EXPECT_FALSE (p.getUiShortcutsEnabled());
}

TEST (HostState, LegacyParameterTreeFillsBothSlots)
{
    KorvaAudioProcessor p;
    // The legacy tree has no keys, so this key has to be cleared by the restore.
    p.setSlotPresetKey (1, "User/Old");
    juce::XmlElement legacy ("PARAMETERS_V2");
    auto add = [&legacy] (const char* id, const char* value)
    {
        auto* e = legacy.createNewChildElement ("PARAM");
        e->setAttribute ("id", id);
        e->setAttribute ("value", value);
    };
    add ("InGain", "4.5");
    // In an unversioned tree these old values are migrated to the real values checked below.
    add ("HPF_SC", "1");
    add ("LPF_SC", "0");
    add ("Bypass", "1.0");

    restore (p, legacy);
    EXPECT_TRUE (p.isStateAActive());
    EXPECT_FLOAT_EQ (real (p, "InGain"), 4.5f);
    EXPECT_FLOAT_EQ (real (p, "HPF_SC"), 61.0f) << "the former switch is migrated";
    EXPECT_FLOAT_EQ (real (p, "LPF_SC"), 191.0f);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f);

    for (int slot : { 0, 1 })
    {
        EXPECT_EQ (p.getSlotPresetKey (slot), "");
        EXPECT_FALSE (p.isSlotDirty (slot));
        juce::MemoryBlock blob;
        ASSERT_TRUE (p.getSlotState (slot, blob));
        EXPECT_EQ (blobValue (blob, "InGain"), 4.5);
        EXPECT_EQ (blobValue (blob, "Attack"), 5.0) << "missing parameters take their defaults";
    }

    // A second restore with no Bypass and with scFilterVersion set, so the same filter values are
    // kept as they are.
    legacy.removeChildElement (legacy.getChildByAttribute ("id", "Bypass"), true);
    legacy.setAttribute ("scFilterVersion", 1);
    restore (p, legacy);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f) << "a tree without Bypass leaves it as it was";
    EXPECT_FLOAT_EQ (real (p, "HPF_SC"), 1.0f) << "a versioned tree keeps its indices";
    EXPECT_FLOAT_EQ (real (p, "LPF_SC"), 0.0f);
}

TEST (HostState, OldSlotTreesAndBaselinesAreMigrated)
{
    KorvaAudioProcessor source;
    auto xml = savedXml (source);
    xml->removeAttribute ("scFilterVersion");
    // Slot A's text has no filter version and is migrated; slot B's text keeps the version, so its
    // values stay 1 and 0.
    setChildText (*xml, "STATE_A", slotText (source, { { "HPF_SC", "1" }, { "LPF_SC", "0" } }, false));
    setChildText (*xml, "STATE_B", slotText (source, { { "HPF_SC", "1" }, { "LPF_SC", "0" } }, true));

    // The baseline is all zeros except the sidechain HPF entry, which is 1; after the restore that
    // entry holds the migrated value in normalised form.
    std::vector<float> baseline (TrackedParameters::count, 0.0f);
    baseline[(size_t) TrackedParameters::hpfSidechainIndex] = 1.0f;
    setChildText (*xml, "BASELINE_A", BaselineSnapshot::writeBaselineFromValues (baseline).toBase64Encoding());

    KorvaAudioProcessor p;
    restore (p, *xml);
    EXPECT_FLOAT_EQ (real (p, "HPF_SC"), 61.0f);
    EXPECT_FLOAT_EQ (real (p, "LPF_SC"), 191.0f);
    EXPECT_FLOAT_EQ (p.getSlotBaselineValues (0)[(size_t) TrackedParameters::hpfSidechainIndex], 61.0f / 241.0f);

    juce::MemoryBlock b;
    ASSERT_TRUE (p.getSlotState (1, b));
    EXPECT_EQ (blobValue (b, "HPF_SC"), 1.0);
    EXPECT_EQ (blobValue (b, "LPF_SC"), 0.0);
}

TEST (HostState, UnknownParametersRefuseTheirSlotButClipperIsAccepted)
{
    KorvaAudioProcessor source;
    auto xml = savedXml (source);
    // A carries an unknown id and B carries Clipper: A is refused, B becomes active, and slot A is
    // rebuilt from B without Clipper.
    setChildText (*xml, "STATE_A", slotText (source, { { "Mystery", "1" }, { "InGain", "9" } }));
    setChildText (*xml, "STATE_B", slotText (source, { { "Clipper", "1" }, { "InGain", "3" } }));

    KorvaAudioProcessor p;
    restore (p, *xml);
    EXPECT_FALSE (p.isStateAActive()) << "A was refused, so B is active";
    EXPECT_FLOAT_EQ (real (p, "InGain"), 3.0f);

    juce::MemoryBlock blob;
    ASSERT_TRUE (p.getSlotState (0, blob));
    EXPECT_EQ (blobXml (blob)->getChildByAttribute ("id", "Clipper"), nullptr) << "removed by the repair";
    EXPECT_EQ (blobValue (blob, "InGain"), 3.0);
}

TEST (HostState, UnusableStatesChangeNothing)
{
    KorvaAudioProcessor source;
    auto xml = savedXml (source);
    // Puts the same text into both slots, so no slot is left to fall back on.
    auto withBothSlots = [&] (const juce::String& text)
    {
        auto edited = std::make_unique<juce::XmlElement> (*xml);
        setChildText (*edited, "STATE_A", text);
        setChildText (*edited, "STATE_B", text);
        return blobOf (*edited);
    };
    juce::XmlElement otherRoot ("SomethingElse");
    const char randomBytes[] = "\x01\x02 definitely not a state \xff";

    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "empty", {} },
        { "random bytes", juce::MemoryBlock (randomBytes, sizeof (randomBytes)) },
        { "another root", blobOf (otherRoot) },
        { "negative byte count", withBothSlots ("-1.AAAA") },
        { "huge byte count", withBothSlots ("2000000000.AAAA") },
        { "slots that are not binary XML", withBothSlots (juce::MemoryBlock ("abcdefgh", 8).toBase64Encoding()) },
        { "slots with a non-numeric value", withBothSlots (slotText (source, { { "Mix", "loud" } })) },
        { "slots of another type", withBothSlots (blobOf (otherRoot).toBase64Encoding()) },
    };

    KorvaAudioProcessor p;
    // Non-default Release and a slot B key make any change show in the saved bytes.
    setReal (p, "Release", 40.0f);
    p.setSlotPresetKey (1, "User/Keep");
    const auto before = saveState (p);
    const auto counter = p.getStateChangeCounter();

    for (const auto& [name, blob] : cases)
    {
        EXPECT_NO_THROW (p.setStateInformation (blob.getData(), (int) blob.getSize())) << name;
        EXPECT_EQ (saveState (p), before) << name;
        EXPECT_EQ (p.getStateChangeCounter(), counter) << name;
    }

    // Null data with a positive size, and a negative size, must also leave the state untouched.
    EXPECT_NO_THROW (p.setStateInformation (nullptr, 100));
    EXPECT_NO_THROW (p.setStateInformation (before.getData(), -5));
    EXPECT_EQ (saveState (p), before);
}
} // namespace HostStateTest
