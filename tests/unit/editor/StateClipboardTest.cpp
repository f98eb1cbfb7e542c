/*
 * Tests StateClipboard, which copies a slot's state blob, preset key, dirty flag and baseline out
 * of a KorvaAudioProcessor and pastes them into a slot of the same or another processor. A paste
 * into the active slot takes effect at once. A paste into the inactive slot shows once that slot
 * is switched in. Bypass is never carried. Its contents are read under its own lock, which it
 * releases before waiting for the processor's slot lock.
 */
#include "editor/presets/StateClipboard.h"
#include "slots/SlotTestHelpers.h"

#include <gtest/gtest.h>

#include <thread>

namespace StateClipboardTest
{
using namespace SlotTest;

TEST (StateClipboard, EmptyClipboardPastesNothing)
{
    KorvaAudioProcessor p;
    StateClipboard clipboard;
    p.setSlotPresetKey (1, "Factory/Vox Push");
    // The counter is captured to show that a refused paste leaves the state-change counter alone.
    const auto counter = p.getStateChangeCounter();

    EXPECT_FALSE (clipboard.holdsValidState (p));
    EXPECT_FALSE (clipboard.pasteIntoSlot (p, 1));
    EXPECT_EQ (p.getSlotPresetKey (1), "Factory/Vox Push");
    EXPECT_EQ (p.getStateChangeCounter(), counter);
}

TEST (StateClipboard, ABlobOfAnotherKindIsNoValidState)
{
    KorvaAudioProcessor p;
    StateClipboard clipboard;
    // The fields are the blob, key, dirty flag, has-baseline flag and baseline values. A blob with
    // any other root element is refused even though it carries a key.
    clipboard.setContents ({ blobOf (juce::XmlElement ("SOMETHING_ELSE")), "User/X", true, false, {} });
    const auto before = p.getSlotPresetKey (0);

    EXPECT_FALSE (clipboard.holdsValidState (p));
    EXPECT_FALSE (clipboard.pasteIntoSlot (p, 0));
    EXPECT_EQ (p.getSlotPresetKey (0), before);
}

TEST (StateClipboard, CopyOfTheActiveSlotTakesItsLiveValuesAndKey)
{
    KorvaAudioProcessor p;
    StateClipboard clipboard;
    p.setSlotPresetKey (0, " Factory/Vox Push ");
    // The baseline is captured before Release changes, so the slot is dirty and the copy must
    // carry the live value of 60.
    p.captureSlotBaseline (0);
    setReal (p, "Release", 60.0f);
    ASSERT_TRUE (p.isSlotDirty (0));

    ASSERT_TRUE (clipboard.copyFromSlot (p, 0));
    const auto copied = clipboard.contents();

    EXPECT_TRUE (clipboard.holdsValidState (p));
    EXPECT_FLOAT_EQ ((float) blobValue (copied.stateBlob, "Release"), 60.0f);
    // The key set with surrounding spaces comes back trimmed.
    EXPECT_EQ (copied.presetKey, "Factory/Vox Push");
    EXPECT_TRUE (copied.dirty);
    EXPECT_EQ (copied.hasBaseline, p.slotHasBaseline (0));
    const auto baseline = p.getSlotBaselineValues (0);
    EXPECT_EQ (copied.baselineValues, std::vector<float> (baseline.begin(), baseline.end()));
}

TEST (StateClipboard, CopyOfASlotWithoutKeyNamesTheDefaultPreset)
{
    KorvaAudioProcessor p;
    StateClipboard clipboard;
    // A slot with its key cleared is copied under the Factory/Default key.
    p.clearSlotPresetKey (1);

    ASSERT_TRUE (clipboard.copyFromSlot (p, 1));
    EXPECT_EQ (clipboard.contents().presetKey, "Factory/Default");
}

TEST (StateClipboard, PasteIntoAnotherInstanceCarriesStateKeyDirtyFlagAndBaseline)
{
    KorvaAudioProcessor source, target;
    StateClipboard clipboard;
    source.setSlotPresetKey (0, "Factory/Vox Push");
    source.captureSlotBaseline (0);
    setReal (source, "Release", 60.0f);
    // Bypass is set on the target so the test can check that the paste leaves it alone.
    setReal (target, "Bypass", 1.0f);
    ASSERT_TRUE (clipboard.copyFromSlot (source, 0));

    ASSERT_TRUE (clipboard.pasteIntoSlot (target, 1));
    EXPECT_EQ (target.getSlotPresetKey (1), "Factory/Vox Push");
    EXPECT_TRUE (target.isSlotDirty (1));
    EXPECT_EQ (target.getSlotBaselineValues (1), source.getSlotBaselineValues (0));

    target.switchToSlotB();
    // The pasted values of slot B are read only once the target has refreshed after the switch.
    ASSERT_TRUE (waitForRefresh (target));
    EXPECT_FLOAT_EQ (real (target, "Release"), 60.0f);
    EXPECT_FLOAT_EQ (real (target, "Bypass"), 1.0f) << "a paste never changes Bypass";
    EXPECT_TRUE (target.isSlotDirty (1));

    // After the switch, A is the inactive slot, and pasting into it works as well.
    ASSERT_TRUE (clipboard.pasteIntoSlot (target, 0)) << "the inactive slot A of the target";
    EXPECT_EQ (target.getSlotPresetKey (0), "Factory/Vox Push");
}

TEST (StateClipboard, PasteIntoTheActiveSlotTakesTheValuesAtOnce)
{
    KorvaAudioProcessor source, target;
    StateClipboard clipboard;
    setReal (source, "Release", 60.0f);
    setReal (target, "Bypass", 1.0f);
    ASSERT_TRUE (clipboard.copyFromSlot (source, 0));

    // Pasting into the active slot 0 applies Release without any slot switch.
    ASSERT_TRUE (clipboard.pasteIntoSlot (target, 0));
    EXPECT_FLOAT_EQ (real (target, "Release"), 60.0f);
    EXPECT_FLOAT_EQ (real (target, "Bypass"), 1.0f);
}

TEST (StateClipboard, ItsLockIsFreeWhileAPasteWaitsForTheProcessor)
{
    KorvaAudioProcessor p;
    StateClipboard clipboard;
    ASSERT_TRUE (clipboard.copyFromSlot (p, 0));

    const auto& slotLock = p.getSlotLock();
    // The test holds the slot lock, so the paste thread blocks on it. The reader must still get
    // the contents within 2 s, which is only possible if the clipboard's lock is not held
    // meanwhile.
    slotLock.enter();
    std::thread paster ([&] { clipboard.pasteIntoSlot (p, 1); });
    juce::Thread::sleep (50);   // the paste now waits for the slot lock

    juce::WaitableEvent read;
    std::thread reader ([&] { clipboard.contents(); read.signal(); });
    EXPECT_TRUE (read.wait (2000)) << "the clipboard's lock was held while waiting";
    slotLock.exit();
    reader.join();
    paster.join();
}

TEST (StateClipboard, OneInstanceForTheProcess)
{
    // Every call returns the same object, so all editors in the process share one clipboard.
    EXPECT_EQ (&StateClipboard::instance(), &StateClipboard::instance());
}
} // namespace StateClipboardTest
