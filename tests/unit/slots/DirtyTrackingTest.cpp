/*
 * Tests the per-slot dirty mask, in which each tracked parameter owns bit i, its position in
 * TrackedParameters::ids, and a slot is dirty while its mask is non-zero. Edits update the active
 * slot's bit at once through parameterChanged. A full recompute, awaited with waitForRefresh,
 * compares every tracked value against the slot's baseline through parameterValuesMatch at display
 * precision. Values applied from a stored slot are held back from the incremental path and left to
 * that recompute, and Bypass never marks a slot.
 */
#include "SlotTestHelpers.h"
#include "AllocationCounter.h"

#include "processor/slots/DirtyCompare.h"

#include <gtest/gtest.h>

namespace DirtyTrackingTest
{
using namespace SlotTest;

namespace
{
// A normalised value far enough from the default to show differently for every parameter.
float changedValue (juce::RangedAudioParameter& parameter)
{
    // A default below the midpoint moves to 1 and any other default moves to 0, so the change is
    // at least 0.5 in normalised terms; a default of 0.2 gives 1.0.
    const auto defaultValue = parameter.getDefaultValue();
    return defaultValue < 0.5f ? 1.0f : 0.0f;
}
} // namespace

TEST (DirtyTracking, EachTrackedParameterSetsAndClearsItsOwnBit)
{
    KorvaAudioProcessor p;

    for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
    {
        auto& parameter = param (p, TrackedParameters::ids[i]);
        const auto original = parameter.getValue();

        parameter.setValueNotifyingHost (changedValue (parameter));
        // Only the bit at the parameter's index may be set, so index 3 must give a mask of exactly
        // 8.
        EXPECT_EQ (p.getSlotDirtyMask (0), 1u << i) << TrackedParameters::ids[i];
        EXPECT_TRUE (p.isSlotDirty (0));

        // Restoring the exact original value must clear the bit before the next parameter is
        // tried, so each check sees a mask with a single bit.
        parameter.setValueNotifyingHost (original);
        EXPECT_EQ (p.getSlotDirtyMask (0), 0u) << TrackedParameters::ids[i];
        EXPECT_FALSE (p.isSlotDirty (0));
    }

    // Edits land in slot 0 because A is the active slot on a fresh processor.
    EXPECT_EQ (p.getSlotDirtyMask (1), 0u) << "only the active slot is tracked";
}

TEST (DirtyTracking, ComparesAtDisplayPrecision)
{
    KorvaAudioProcessor p;
    // The baseline and changed values are in real units; they are converted to normalised form
    // below because parameterValuesMatch takes normalised values.
    struct Case { const char* id; float baseline, changed; bool matches; };
    const Case cases[] {
        { "Attack", 5.0f, 5.04f, true },
        { "Attack", 5.0f, 5.06f, false },
        { "Mix", 1.0f, 0.996f, true },
        { "Mix", 1.0f, 0.994f, false },
        { "RatioFloat", 8.0f, 20.0f, true },
        { "RatioFloat", 6.5f, 51.0f, true },
        { "RatioFloat", 4.0f, 5.0f, false },
        { "HPF_SC", 0.0f, 1.0f, false },
        { "LPF_SC", 191.0f, 190.0f, false },
        { "LPF_SC", 150.0f, 150.4f, true },
        { "InGain", 1.0f, 1.004f, true },
        { "InGain", 1.0f, 1.006f, false },
        { "Detail", 6.0f, 6.05f, true },
        { "Detail", 6.0f, 6.07f, false },
        { "Release", 100.0f, 100.4f, true },
    };

    for (const auto& c : cases)
    {
        auto& parameter = param (p, c.id);
        EXPECT_EQ (p.parameterValuesMatch (c.id, parameter.convertTo0to1 (c.baseline), parameter.convertTo0to1 (c.changed)), c.matches)
            << c.id << " " << c.baseline << " against " << c.changed;
    }

    // A NaN on either side never matches, so a corrupt value reads as a difference.
    EXPECT_FALSE (p.parameterValuesMatch ("Mix", std::numeric_limits<float>::quiet_NaN(), 0.5f));
    // An id with no display rule still matches within a small raw tolerance: a gap of 5e-7 counts
    // as equal, but 1e-5 does not.
    EXPECT_TRUE (p.parameterValuesMatch ("NotAParameter", 0.5f, 0.5000005f));
    EXPECT_FALSE (p.parameterValuesMatch ("NotAParameter", 0.5f, 0.50001f));
}

TEST (DirtyTracking, ChangesInsideAnApplyAreLeftToThePollersRecompute)
{
    KorvaAudioProcessor p;
    juce::MemoryBlock blob;
    ASSERT_TRUE (p.getSlotState (0, blob));
    auto xml = blobXml (blob);
    // Only OutGain differs from the live state when the edited blob is stored back into the active
    // slot.
    xml->getChildByAttribute ("id", "OutGain")->setAttribute ("value", 4.0);

    ASSERT_TRUE (p.storeSlotState (0, blobOf (*xml)));
    EXPECT_FLOAT_EQ (real (p, "OutGain"), 4.0f);
    // Storing into the active slot applies the values, but the listener holds back the incremental
    // mark while the apply is in progress.
    EXPECT_FALSE (p.isSlotDirty (0)) << "the guard held the incremental update back";

    ASSERT_TRUE (waitForRefresh (p));
    EXPECT_TRUE (p.isSlotDirty (0));
    // Only OutGain's bit is expected, since every other value in the blob equals the baseline.
    EXPECT_EQ (p.getSlotDirtyMask (0), 1u << TrackedParameters::indexOf ("OutGain"));
}

TEST (DirtyTracking, SwitchedToSlotGetsItsMaskRecomputed)
{
    KorvaAudioProcessor p;
    p.switchToSlotB();
    setReal (p, "Drive", 0.4f);
    p.switchToSlotA();
    // Zeroing B's mask while A is active means no new edit exists afterwards, so only the switch
    // itself can lead to a recompute.
    p.setSlotDirtyMask (1, 0);   // pretend the flag was lost; the refresh after the switch restores it

    p.switchToSlotB();
    ASSERT_TRUE (waitForRefresh (p));
    EXPECT_EQ (p.getSlotDirtyMask (1), 1u << TrackedParameters::indexOf ("Drive"));
}

TEST (DirtyTracking, AwayAndBackWithinOneTickEndsClean)
{
    KorvaAudioProcessor p;
    setReal (p, "Depth", 6.0f);
    setReal (p, "Depth", 0.0f);
    setReal (p, "InGain", 6.0f);
    // The mask now claims Depth differs although Depth is back at its baseline, so only a full
    // recompute can clear it.
    p.setSlotDirtyMask (0, 1u << TrackedParameters::indexOf ("Depth"));   // a stale incremental result
    setReal (p, "InGain", 0.0f);

    ASSERT_TRUE (waitForRefresh (p));
    EXPECT_FALSE (p.isSlotDirty (0));
    EXPECT_EQ (p.getSlotDirtyMask (0), 0u);
}

TEST (DirtyTracking, BypassNeverMarksASlot)
{
    KorvaAudioProcessor p;
    ASSERT_TRUE (waitForRefresh (p));
    // The counter is read after an initial refresh, so the recompute that follows has nothing of
    // its own left to change.
    const auto counter = p.getStateChangeCounter();

    setReal (p, "Bypass", 1.0f);
    p.requestDirtyRefresh();   // Bypass is not tracked: only the test asks for the full recompute
    ASSERT_TRUE (waitForRefresh (p));
    EXPECT_FALSE (p.isSlotDirty (0));
    EXPECT_EQ (p.getStateChangeCounter(), counter);
}

TEST (DirtyTracking, RebaseMakesTheCurrentValuesClean)
{
    KorvaAudioProcessor p;
    setReal (p, "Attack", 1.0f);
    ASSERT_TRUE (p.isSlotDirty (0));

    p.captureSlotBaseline (0);
    EXPECT_FALSE (p.isSlotDirty (0));
    setReal (p, "Attack", 1.02f);
    EXPECT_FALSE (p.isSlotDirty (0)) << "1.02 shows as 1.0";
    setReal (p, "Attack", 5.0f);
    EXPECT_TRUE (p.isSlotDirty (0));
}

// Host automation calls the listener on the audio thread: whether it sets or clears a bit or flips
// the dirty flag, it must not touch the heap.
TEST (DirtyTracking, ListenerNeverAllocates)
{
    KorvaAudioProcessor p;
    // The vector is built before counting starts, so its own allocations are not counted; Bypass
    // is added to cover the untracked branch of the listener as well.
    std::vector<juce::String> ids (TrackedParameters::ids.begin(), TrackedParameters::ids.end());
    ids.emplace_back ("Bypass");

    const auto countAllocations = [&]
    {
        AllocationCounter::Scope counting;

        for (const auto& id : ids)
            p.parameterChanged (id, 0.0f);

        return AllocationCounter::count();
    };

    // setValue notifies no listener, so only the calls under count reach the dirty tracking.
    for (const auto* id : TrackedParameters::ids)
        param (p, id).setValue (changedValue (param (p, id)));

    EXPECT_EQ (countAllocations(), 0u) << "bits set, clean to dirty";
    // Every tracked bit is set: with n tracked parameters the mask is 2^n minus 1, e.g. 0b111 for
    // three.
    ASSERT_EQ (p.getSlotDirtyMask (0), (1u << TrackedParameters::count) - 1);

    for (const auto* id : TrackedParameters::ids)
        param (p, id).setValue (param (p, id).getDefaultValue());

    EXPECT_EQ (countAllocations(), 0u) << "bits cleared, dirty to clean";
    EXPECT_FALSE (p.isSlotDirty (0));
}
} // namespace DirtyTrackingTest
