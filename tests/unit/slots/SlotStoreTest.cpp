/*
 * Tests the A/B slot store, where each slot holds an XML state blob, a baseline of tracked values,
 * a preset key, and a dirty mask and flag. The active slot's blob is applied to the live
 * parameters on a switch or when stored into, while Bypass and the isStateA attribute stay out of
 * every slot blob. A change counter is expected to move on switches, resets, and key, baseline and
 * dirty-flag changes, but not on reads or stores. The first tests drive a whole
 * KorvaAudioProcessor; the later ones use BareSlotStore and the ApplyGuard deadline check on a
 * wrapping 32-bit clock.
 */
#include "BareSlotStore.h"
#include "SlotTestHelpers.h"

#include "processor/slots/ApplyGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace SlotStoreTest
{
using namespace SlotTest;

namespace
{
void expectNoSlotIndependentState (const juce::MemoryBlock& blob, const char* what)
{
    auto xml = blobXml (blob);
    ASSERT_NE (xml, nullptr) << what;
    // Which slot is active and the Bypass value belong to the processor as a whole, so neither may
    // appear in a slot blob.
    EXPECT_FALSE (xml->hasAttribute ("isStateA")) << what;
    EXPECT_EQ (xml->getChildByAttribute ("id", "Bypass"), nullptr) << what;
    // The version 1 stamp keeps a stored blob from being migrated again, as the versioned
    // migration case shows.
    EXPECT_EQ (xml->getIntAttribute ("scFilterVersion"), 1) << what;
}

juce::MemoryBlock stateWith (KorvaAudioProcessor& p, std::initializer_list<std::pair<const char*, double>> values,
                             bool withFilterVersion = true)
{
    juce::MemoryBlock blob;
    // The blob starts as the active slot's state, so every parameter element exists and only the
    // named values differ.
    p.getSlotState (p.isStateAActive() ? 0 : 1, blob);
    auto xml = blobXml (blob);

    // Stripping the version makes the blob look like older state, which the store migrates when it
    // is stored.
    if (! withFilterVersion)
        xml->removeAttribute ("scFilterVersion");

    for (const auto& [id, value] : values)
        xml->getChildByAttribute ("id", id)->setAttribute ("value", value);

    return blobOf (*xml);
}
} // namespace

TEST (SlotStore, FreshProcessorHasTwoCleanDefaultSlotsWithAActive)
{
    KorvaAudioProcessor p;
    EXPECT_TRUE (p.isStateAActive());

    for (int slot : { 0, 1 })
    {
        EXPECT_FALSE (p.isSlotDirty (slot));
        EXPECT_EQ (p.getSlotDirtyMask (slot), 0u);
        EXPECT_TRUE (p.slotHasBaseline (slot));
        EXPECT_EQ (p.getSlotPresetKey (slot), "");

        juce::MemoryBlock blob;
        ASSERT_TRUE (p.getSlotState (slot, blob));
        expectNoSlotIndependentState (blob, "fresh slot");

        for (const auto* id : TrackedParameters::ids)
        {
            auto& parameter = param (p, id);
            // Blob values are in real units, so the normalised default is converted before
            // comparing, while the baseline holds normalised values.
            EXPECT_FLOAT_EQ ((float) blobValue (blob, id), parameter.convertFrom0to1 (parameter.getDefaultValue())) << id;
            EXPECT_EQ (p.getSlotBaselineValues (slot)[(size_t) TrackedParameters::indexOf (id)], parameter.getDefaultValue()) << id;
        }
    }
}

TEST (SlotStore, SwitchingSwapsSlotStatesAndKeepsBypass)
{
    KorvaAudioProcessor p;
    setReal (p, "InGain", 12.0f);
    setReal (p, "Attack", 2.5f);

    const auto before = p.getStateChangeCounter();
    p.switchToSlotB();
    EXPECT_FALSE (p.isStateAActive());
    // A switch moves the counter exactly once.
    EXPECT_EQ (p.getStateChangeCounter(), before + 1);
    EXPECT_FLOAT_EQ (real (p, "InGain"), 0.0f) << "B still holds the defaults";
    EXPECT_FLOAT_EQ (real (p, "Attack"), 5.0f);

    // Bypass is set while B is active, and switching back to A must not bring back a Bypass value
    // of A's own.
    setReal (p, "Bypass", 1.0f);
    setReal (p, "Mix", 0.5f);
    p.switchToSlotA();
    EXPECT_FLOAT_EQ (real (p, "InGain"), 12.0f);
    // Mix was edited on B only, so A still shows its default of 1.0.
    EXPECT_FLOAT_EQ (real (p, "Mix"), 1.0f);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f) << "Bypass belongs to no slot";

    p.switchToSlotB();
    EXPECT_FLOAT_EQ (real (p, "Mix"), 0.5f);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f);

    for (int slot : { 0, 1 })
    {
        juce::MemoryBlock blob;
        ASSERT_TRUE (p.getSlotState (slot, blob));
        expectNoSlotIndependentState (blob, slot == 0 ? "slot A" : "slot B");
    }

    const auto afterSwitches = p.getStateChangeCounter();
    p.switchToSlotB();
    EXPECT_EQ (p.getStateChangeCounter(), afterSwitches) << "switching to the active slot does nothing";
    EXPECT_FALSE (p.isStateAActive());
}

TEST (SlotStore, StoringIntoTheInactiveSlotChangesNoParameterAndNoCounter)
{
    KorvaAudioProcessor p;
    const auto blob = stateWith (p, { { "InGain", 20.0 }, { "Drive", 0.5 } });
    // The live InGain changes after the blob was taken, so the 3 on A can be told apart from the
    // 20 stored into B.
    setReal (p, "InGain", 3.0f);

    const auto counter = p.getStateChangeCounter();
    ASSERT_TRUE (p.storeSlotState (1, blob));
    // Storing into the inactive slot only replaces that slot's blob; the live InGain stays at 3.
    EXPECT_FLOAT_EQ (real (p, "InGain"), 3.0f);
    EXPECT_EQ (p.getStateChangeCounter(), counter);

    juce::MemoryBlock stored;
    ASSERT_TRUE (p.getSlotState (1, stored));
    EXPECT_EQ (blobValue (stored, "InGain"), 20.0);

    p.switchToSlotB();
    EXPECT_FLOAT_EQ (real (p, "InGain"), 20.0f);
    EXPECT_FLOAT_EQ (real (p, "Drive"), 0.5f);
}

TEST (SlotStore, StoringIntoTheActiveSlotAppliesItButKeepsBypass)
{
    KorvaAudioProcessor p;
    setReal (p, "Bypass", 1.0f);
    auto xml = blobXml (stateWith (p, { { "OutGain", -6.0 } }));
    // The blob gains a Bypass element and an isStateA attribute, and storing into the active slot
    // must neither keep nor apply either of them.
    auto* bypass = xml->createNewChildElement ("PARAM");
    bypass->setAttribute ("id", "Bypass");
    bypass->setAttribute ("value", 0.0);
    xml->setAttribute ("isStateA", 1);

    const auto counter = p.getStateChangeCounter();
    ASSERT_TRUE (p.storeSlotState (0, blobOf (*xml)));
    EXPECT_FLOAT_EQ (real (p, "OutGain"), -6.0f);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f);
    EXPECT_EQ (p.getStateChangeCounter(), counter) << "the dirty flag is left to the refresh";

    juce::MemoryBlock stored;
    ASSERT_TRUE (p.getSlotState (0, stored));
    expectNoSlotIndependentState (stored, "stored into the active slot");
}

TEST (SlotStore, UnusableBlobsAreRefusedWithNothingChanged)
{
    KorvaAudioProcessor p;
    setReal (p, "InGain", 7.0f);
    juce::MemoryBlock before;
    ASSERT_TRUE (p.getSlotState (1, before));

    juce::XmlElement otherType ("SOMETHING");
    const char garbage[] = "VC2!\x10\x00\x00\x00 not xml at all";
    // Three inputs: no bytes at all, bytes that do not form a state tree, and a tree whose root
    // tag is not the state type.
    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "empty", {} },
        { "random bytes", juce::MemoryBlock (garbage, sizeof (garbage)) },
        { "another tree type", blobOf (otherType) },
    };

    for (const auto& [name, blob] : cases)
    {
        for (int slot : { 0, 1 })
            EXPECT_FALSE (p.storeSlotState (slot, blob)) << name;

        // The same blobs are refused by applyStateBlob and reported invalid by isValidStateBlob.
        EXPECT_FALSE (p.applyStateBlob (blob)) << name;
        EXPECT_FALSE (p.isValidStateBlob (blob)) << name;
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (p.getSlotState (1, after));
    // Slot B's blob must be byte for byte what it was before the refused stores.
    EXPECT_EQ (after, before);
    EXPECT_FLOAT_EQ (real (p, "InGain"), 7.0f);
}

TEST (SlotStore, OldSidechainValuesAreMigratedWhenStored)
{
    KorvaAudioProcessor p;
    struct Case { double hpf, lpf; bool versioned; double expectedHpf, expectedLpf; };
    // In an unversioned tree HPF_SC 1 is expected as 61 and LPF_SC 0 as 191, while LPF_SC 1 and
    // the pair 100/150 stay as they are; a versioned tree keeps 1 and 0 as written.
    const Case cases[] {
        { 1.0, 0.0, false, 61.0, 191.0 },
        { 1.0, 1.0, false, 61.0, 1.0 },
        { 100.0, 150.0, false, 100.0, 150.0 },
        { 1.0, 0.0, true, 1.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        // stateWith reads the active slot A, not B, so each case starts from the same tree and no
        // earlier result feeds into a later one.
        ASSERT_TRUE (p.storeSlotState (1, stateWith (p, { { "HPF_SC", c.hpf }, { "LPF_SC", c.lpf } }, c.versioned)));
        juce::MemoryBlock stored;
        ASSERT_TRUE (p.getSlotState (1, stored));
        EXPECT_EQ (blobValue (stored, "HPF_SC"), c.expectedHpf) << c.hpf << " " << c.lpf << " " << c.versioned;
        EXPECT_EQ (blobValue (stored, "LPF_SC"), c.expectedLpf) << c.hpf << " " << c.lpf << " " << c.versioned;
    }
}

TEST (SlotStore, ResetOfTheInactiveSlotLeavesItCleanWithoutBaseline)
{
    KorvaAudioProcessor p;
    ASSERT_TRUE (p.storeSlotState (1, stateWith (p, { { "Mix", 0.3 } })));
    // B is given a dirty mask by hand so that the reset has something to clear.
    p.setSlotDirtyMask (1, 4);
    setReal (p, "InGain", 9.0f);

    const auto counter = p.getStateChangeCounter();
    ASSERT_TRUE (p.resetSlotToDefault (1));
    EXPECT_GT (p.getStateChangeCounter(), counter);
    EXPECT_FALSE (p.isSlotDirty (1));
    EXPECT_EQ (p.getSlotDirtyMask (1), 0u);
    EXPECT_FALSE (p.slotHasBaseline (1));
    EXPECT_EQ (p.getSlotPresetKey (1), "Factory/Default");
    EXPECT_FLOAT_EQ (real (p, "InGain"), 9.0f) << "the live parameters belong to slot A";

    juce::MemoryBlock stored;
    ASSERT_TRUE (p.getSlotState (1, stored));
    // Mix is back at its default of 1.0 although 0.3 was stored.
    EXPECT_EQ (blobValue (stored, "Mix"), 1.0);
    expectNoSlotIndependentState (stored, "reset slot");
}

TEST (SlotStore, ResetOfTheActiveSlotRebasesItOnTheDefaults)
{
    KorvaAudioProcessor p;
    setReal (p, "Bypass", 1.0f);
    setReal (p, "Release", 80.0f);
    // The refresh confirms that the Release edit left slot A dirty before the reset.
    ASSERT_TRUE (waitForRefresh (p));
    ASSERT_TRUE (p.isSlotDirty (0));

    ASSERT_TRUE (p.resetSlotToDefault (0));
    // Release returns to its default of 10 while Bypass keeps the 1 set above.
    EXPECT_FLOAT_EQ (real (p, "Release"), 10.0f);
    EXPECT_FLOAT_EQ (real (p, "Bypass"), 1.0f);
    EXPECT_TRUE (p.slotHasBaseline (0));
    EXPECT_FALSE (p.isSlotDirty (0));
    ASSERT_TRUE (waitForRefresh (p));
    EXPECT_FALSE (p.isSlotDirty (0)) << "the refresh agrees with the new baseline";
}

// The tests below need no whole processor: a bare store over the parameter state.
TEST (SlotStore, CounterMovesOnlyWhenKeysBaselinesOrFlagsChange)
{
    BareSlotStore s;
    auto& store = s.store;
    auto counter = store.getStateChangeCounter();
    // The check compares how far the counter moved since the last check, then makes the current
    // value the new reference.
    auto expectBumps = [&] (int bumps, const char* what)
    {
        EXPECT_EQ (store.getStateChangeCounter() - counter, bumps) << what;
        counter = store.getStateChangeCounter();
    };

    store.setSlotPresetKey (1, "User/X");
    expectBumps (1, "new key");
    store.setSlotPresetKey (1, "User/X");
    expectBumps (0, "same key");
    store.setSlotPresetKey (1, {});
    expectBumps (1, "cleared key");

    // A mask of 6 sets two bits and takes the slot from clean to dirty.
    store.setSlotDirtyMask (1, 6);
    expectBumps (1, "clean to dirty");
    EXPECT_TRUE (store.isSlotDirty (1));
    // Narrowing 6 to 2 keeps the slot dirty, so the flag and the counter stay as they are.
    store.setSlotDirtyMask (1, 2);
    expectBumps (0, "still dirty");
    EXPECT_EQ (store.getSlotDirtyMask (1), 2u);

    // Re-basing a dirty slot moves the counter once for the baseline and once more as the flag
    // drops to clean; on a clean slot only the baseline move remains.
    store.captureSlotBaseline (1);
    expectBumps (2, "re-base of a dirty slot: once, and once for the flag");
    store.captureSlotBaseline (1);
    expectBumps (1, "re-base of a clean slot");

    // Installing a baseline blob copied from slot A counts as a baseline change.
    store.setSlotBaselineBlob (1, store.getSlotBaselineBlob (0));
    expectBumps (1, "baseline installed");

    // Reading, storing and capturing state touch no key, baseline or flag, so none of them moves
    // the counter.
    juce::MemoryBlock blob;
    ASSERT_TRUE (store.getSlotState (0, blob));
    expectBumps (0, "reading a slot");
    ASSERT_TRUE (store.storeSlotState (1, blob));
    expectBumps (0, "storing a slot");
    store.captureCurrentState (blob);
    expectBumps (0, "capturing");
}

TEST (SlotStore, SlotIndicesAreClamped)
{
    BareSlotStore s;
    auto& store = s.store;
    // Index 7 clamps to slot 1 and -3 clamps to slot 0.
    store.setSlotPresetKey (7, "User/High");
    store.setSlotPresetKey (-3, "User/Low");
    EXPECT_EQ (store.getSlotPresetKey (1), "User/High");
    EXPECT_EQ (store.getSlotPresetKey (0), "User/Low");
    // Index 5 clamps to slot 1, and -1 clamps to slot 0, which stays clean.
    store.setSlotDirtyMask (5, 1);
    EXPECT_TRUE (store.isSlotDirty (1));
    EXPECT_FALSE (store.isSlotDirty (-1));
}

TEST (SlotStore, InstalledBaselineIsReadLeniently)
{
    BareSlotStore s;
    auto& store = s.store;
    // An empty blob leaves the slot without a baseline, and reading its values then gives zeros.
    store.setSlotBaselineBlob (1, {});
    EXPECT_FALSE (store.slotHasBaseline (1));

    for (auto value : store.getSlotBaselineValues (1))
        EXPECT_EQ (value, 0.0f);

    // Installing slot A's baseline blob gives identical values.
    store.setSlotBaselineBlob (1, store.getSlotBaselineBlob (0));
    EXPECT_EQ (store.getSlotBaselineValues (1), store.getSlotBaselineValues (0));
}

// An edit marks only the active slot at once and asks for the full recompute, which agrees; an
// edit made while a slot is applied is left to that recompute.
TEST (SlotStore, EditsMarkTheActiveSlotAndAskForARefresh)
{
    BareSlotStore s;
    auto& store = s.store;
    const auto release = 1u << TrackedParameters::indexOf ("Release");

    // refreshRequests counts how often the store asked for a full recompute.
    auto requests = s.refreshRequests;
    s.set ("Release", 80.0f);
    EXPECT_GT (s.refreshRequests, requests);
    EXPECT_EQ (store.getSlotDirtyMask (0), release);
    EXPECT_TRUE (store.isSlotDirty (0));
    EXPECT_FALSE (store.isSlotDirty (1));
    // A recompute run by hand agrees with the bit the edit set.
    store.refreshDirtyMask();
    EXPECT_EQ (store.getSlotDirtyMask (0), release);

    // Release's default of 10 matches the baseline, so its bit clears and the slot is clean again.
    s.set ("Release", 10.0f);
    EXPECT_FALSE (store.isSlotDirty (0));

    // Switching applies slot B; the guard is closed again afterwards, so edits count at once.
    store.switchToSlot (1);
    s.set ("Mix", 0.5f);
    // The edit marks slot B, now active, while slot A stays clean.
    EXPECT_EQ (store.getSlotDirtyMask (1), 1u << TrackedParameters::indexOf ("Mix"));
    EXPECT_FALSE (store.isSlotDirty (0));
}

TEST (ApplyGuard, DeadlineIsWrapSafe)
{
    // The value lies 256 below the point where the clock wraps.
    constexpr std::uint32_t nearWrap = 0xFFFFFF00u;
    ApplyGuard guard;

    // A fresh guard has no deadline and is closed at every clock value, including both ends of the
    // range.
    for (std::uint32_t now : { 0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu })
        EXPECT_FALSE (guard.isOpenAt (now)) << "no deadline holds nothing back, now = " << now;

    // 0xFFFFFF00 is 2^32 minus 256, so adding 300 wraps to 44, which is 0x2C.
    guard.openAt (nearWrap, 300);   // deadline 0x2C after the wrap
    EXPECT_TRUE (guard.isOpenAt (nearWrap));
    EXPECT_TRUE (guard.isOpenAt (0xFFFFFFFFu));
    // The guard is still open one tick before the deadline.
    EXPECT_TRUE (guard.isOpenAt (0x2Bu));
    EXPECT_FALSE (guard.isOpenAt (0x2Cu)) << "ends at its deadline, past the wrap";
    EXPECT_FALSE (guard.isOpenAt (0x1000u));

    // 0xFFFFFFFF minus 299 plus 300 wraps to exactly 0, yet the guard must still open before it
    // and close after it.
    guard.openAt (0xFFFFFFFFu - 299u, 300);   // would land exactly on the "no guard" value
    EXPECT_TRUE (guard.isOpenAt (0xFFFFFFFFu));
    EXPECT_FALSE (guard.isOpenAt (1u));

    guard.openAt (1000u, 0);
    EXPECT_FALSE (guard.isOpenAt (1000u)) << "a zero-length guard is already over";

    guard.openAt (1000u, 300);
    // clear() ends an open guard early: 1100 lies inside the 300-tick window but reads as closed.
    guard.clear();
    EXPECT_FALSE (guard.isOpenAt (1100u));
}
} // namespace SlotStoreTest
