/*
 * Tests how slots carry preset keys and baselines, and the one-time load of a default preset.
 * Helpers write minimal preset files under the preset library's root folder. The tests call
 * setSlotPreset and copySlotState directly, then read back keys, dirty state and baselines, and
 * for the default load also the live values of both slots. The default load is expected to run
 * once per processor, from prepareToPlay or loadDefaultPresetOnce, and not at all after a host
 * state was restored.
 */
#include "SlotTestHelpers.h"

#include <gtest/gtest.h>

namespace SlotPresetTest
{
using namespace SlotTest;

namespace
{
juce::File presetRoot (KorvaAudioProcessor& p)
{
    return p.getPresetLibrary()->getRootFolder();
}

// A preset file with one value changed from the defaults.
void writePreset (const juce::File& file, const char* id, double value)
{
    juce::XmlElement xml ("PARAMETERS_V2");
    // The tree is stamped with filter version 1, so its sidechain values are stored as written, as
    // the versioned migration case in the store tests shows.
    xml.setAttribute ("scFilterVersion", 1);
    auto* element = xml.createNewChildElement ("PARAM");
    element->setAttribute ("id", id);
    element->setAttribute ("value", value);
    // The parent folder is created first so that writeTo has a folder to write into, e.g. a User
    // subfolder that does not exist yet.
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (xml.writeTo (file));
}
} // namespace

TEST (SlotPresets, CopyOfADirtySlotCarriesItsBaselineAndMarksBitZero)
{
    KorvaAudioProcessor p;
    p.setSlotPresetKey (0, "Factory/Large Kick");
    setReal (p, "Release", 60.0f);
    ASSERT_TRUE (p.isSlotDirty (0));

    ASSERT_TRUE (p.copySlotState (0, 1));
    // Copying into slot B does not switch slots; A stays active.
    EXPECT_TRUE (p.isStateAActive());
    EXPECT_EQ (p.getSlotPresetKey (1), "Factory/Large Kick");
    // The copy is marked with the single bit 1 rather than a per-parameter result; the real mask
    // only appears once a recompute runs on the active slot.
    EXPECT_EQ (p.getSlotDirtyMask (1), 1u);
    EXPECT_EQ (p.getSlotBaselineValues (1), p.getSlotBaselineValues (0));

    juce::MemoryBlock copied;
    ASSERT_TRUE (p.getSlotState (1, copied));
    EXPECT_FLOAT_EQ ((float) blobValue (copied, "Release"), 60.0f);

    p.switchToSlotB();
    ASSERT_TRUE (waitForRefresh (p));
    // The Release bit alone remains, since Release is the only edit against the baseline the copy
    // carried over.
    EXPECT_EQ (p.getSlotDirtyMask (1), 1u << TrackedParameters::indexOf ("Release")) << "recomputed after the switch";
}

TEST (SlotPresets, CopyOntoItselfChangesNothing)
{
    KorvaAudioProcessor p;
    p.setSlotPresetKey (1, "User/Nothing");
    const auto counter = p.getStateChangeCounter();
    EXPECT_TRUE (p.copySlotState (1, 1));
    // Source 5 clamps to 1, which makes this another copy onto itself, so neither the counter nor
    // the key may change.
    EXPECT_TRUE (p.copySlotState (5, 1)) << "indices are clamped first";
    EXPECT_EQ (p.getStateChangeCounter(), counter);
    EXPECT_EQ (p.getSlotPresetKey (1), "User/Nothing");
}

TEST (SlotPresets, KeysAreNormalisedAndFallBackToTheDefaultPreset)
{
    KorvaAudioProcessor p;
    const auto root = presetRoot (p);
    writePreset (root.getChildFile ("User/My Preset.tav"), "Mix", 0.5);
    const auto values = std::vector<float> (TrackedParameters::count, 0.5f);

    // The key is trimmed, backslashes become slashes, and the extension is dropped whatever its
    // case.
    p.setSlotPreset (1, " User\\My Preset.TAV ", false, true, values);
    EXPECT_EQ (p.getSlotPresetKey (1), "User/My Preset");
    EXPECT_FALSE (p.isSlotDirty (1));
    // The values passed in become the baseline, so element 0 reads 0.5.
    EXPECT_EQ (p.getSlotBaselineValues (1)[0], 0.5f);

    // A key with no file on disk falls back to Factory/Default; with these flags no baseline is
    // kept, and the slot stays clean.
    p.setSlotPreset (1, "User/Missing", true, false, values);
    EXPECT_EQ (p.getSlotPresetKey (1), "Factory/Default");
    EXPECT_FALSE (p.slotHasBaseline (1));
    EXPECT_FALSE (p.isSlotDirty (1)) << "without a baseline a slot cannot be dirty";

    ASSERT_TRUE (root.getChildFile ("Factory/Default.tav").deleteFile());
    // With the factory default file deleted, an empty key falls back to plain "Default", and these
    // flags leave the slot dirty with the single bit 1.
    p.setSlotPreset (1, "", true, true, values);
    EXPECT_EQ (p.getSlotPresetKey (1), "Default");
    EXPECT_TRUE (p.isSlotDirty (1));
    EXPECT_EQ (p.getSlotDirtyMask (1), 1u);

    // The preset written above is removed so that it does not stay in the library.
    root.getChildFile ("User/My Preset.tav").deleteFile();
}

TEST (DefaultPreset, LoadsOnceIntoBothSlots)
{
    KorvaAudioProcessor p;
    writePreset (presetRoot (p).getChildFile ("Factory/Default.tav"), "InGain", 7.5);
    p.switchToSlotB();
    // Bypass is set while B is active to show that the load keeps Bypass and still ends with slot
    // A active.
    setReal (p, "Bypass", 1.0f);
    const auto counter = p.getStateChangeCounter();

    p.loadDefaultPresetOnce();
    EXPECT_GT (p.getStateChangeCounter(), counter);
    EXPECT_TRUE (p.isStateAActive());
    EXPECT_FLOAT_EQ (real (p, "InGain"), 7.5f);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f);

    for (int slot : { 0, 1 })
    {
        EXPECT_EQ (p.getSlotPresetKey (slot), "Factory/Default");
        EXPECT_FALSE (p.isSlotDirty (slot));
        juce::MemoryBlock blob;
        ASSERT_TRUE (p.getSlotState (slot, blob));
        EXPECT_EQ (blobValue (blob, "InGain"), 7.5);
    }

    ASSERT_TRUE (waitForRefresh (p));
    EXPECT_FALSE (p.isSlotDirty (0)) << "the refresh after the load agrees with the new baseline";

    setReal (p, "InGain", 1.0f);
    p.loadDefaultPresetOnce();
    // A second call changes nothing even after an edit, so the load is tried only once per
    // processor.
    EXPECT_FLOAT_EQ (real (p, "InGain"), 1.0f) << "the attempt is used up";
}

TEST (DefaultPreset, PicksTheFirstFactoryPresetWhenNoDefaultExists)
{
    KorvaAudioProcessor p;
    const auto root = presetRoot (p);
    ASSERT_TRUE (root.getChildFile ("Factory/Default.tav").deleteFile());
    root.getChildFile ("Default.tav").deleteFile();
    // The name sorts first among the factory presets, and its Drive value shows which file was
    // loaded.
    writePreset (root.getChildFile ("Factory/AAA First.tav"), "Drive", 0.5);

    p.loadDefaultPresetOnce();
    EXPECT_EQ (p.getSlotPresetKey (0), "Factory/AAA First");
    EXPECT_FLOAT_EQ (real (p, "Drive"), 0.5f);

    root.getChildFile ("Factory/AAA First.tav").deleteFile();
}

TEST (DefaultPreset, NeverLoadsAfterARestoredHostState)
{
    KorvaAudioProcessor source;
    setReal (source, "OutGain", -12.0f);
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    KorvaAudioProcessor p;
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    p.prepareToPlay (48000.0, 512);
    pumpMessages (50);   // the load must not come, so there is no condition to wait for
    // Creating an editor must not start the load either.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());

    EXPECT_FLOAT_EQ (real (p, "OutGain"), -12.0f);
    // The empty key shows that no preset was ever applied.
    EXPECT_EQ (p.getSlotPresetKey (0), "");
    p.releaseResources();
}

TEST (DefaultPreset, PrepareToPlayStartsTheLoad)
{
    KorvaAudioProcessor p;
    setReal (p, "OutGain", -12.0f);
    p.prepareToPlay (48000.0, 512);
    // The load may finish after prepareToPlay returns, so the test waits for slot B's key, which
    // is set when both slots are loaded.
    ASSERT_TRUE (waitUntil ([&p] { return p.getSlotPresetKey (1) == "Factory/Default"; }));
    // The earlier OutGain edit is replaced by the preset's value.
    EXPECT_FLOAT_EQ (real (p, "OutGain"), 0.0f);
    EXPECT_EQ (p.getSlotPresetKey (1), "Factory/Default");
    p.releaseResources();
}
} // namespace SlotPresetTest
