/*
 * Checks how instances of one product share the shortcut flag through the registry. Subscriptions
 * are keyed by product name and a group, which is the plugin wrapper type. A broadcast sets every
 * other subscriber's word and calls it back before it returns. A toggle writes the flag file and
 * broadcasts. Binding an editor's word lets the file override state restored from a project.
 * Standalone instances never subscribe, and their toggles reach no one. Words use 3 for on and 2
 * for off, as in the flag file tests.
 */
#include "kit/shortcuts/ShortcutFlagFile.h"
#include "kit/shortcuts/ShortcutRegistry.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/MakerFolder.h"

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace ShortcutRegistryTest
{
using namespace tavUiShortcuts;

namespace
{
// Wrapper types used as plain int groups. VST3 and AAX instances of the same product therefore
// form separate groups.
constexpr int vst3 = juce::AudioProcessor::wrapperType_VST3;
constexpr int aax = juce::AudioProcessor::wrapperType_AAX;
constexpr int standalone = juce::AudioProcessor::wrapperType_Standalone;

// One instance's side: its flag word, its subscription and how often it was called back.
struct FlagInstance
{
    // The default word 1 is neither 2 nor 3, so a word that no broadcast touched is easy to spot.
    FlagInstance (const juce::String& key, int group, int initialWord = 1) : word (initialWord)
    {
        subscribeShortcutFlag (subscription, word, key, group, [this] { ++calls; });
    }

    std::atomic<int> word;
    int calls = 0;
    // This member is declared last, so it is destroyed first. The subscription therefore ends
    // before the word and counter that its callback uses are gone.
    Subscription subscription;
};
} // namespace

TEST (ShortcutRegistry, BroadcastReachesOnlyTheOtherInstancesOfTheSameKeyAndGroup)
{
    FlagInstance sender ("KORVA", vst3);
    FlagInstance sameFormat ("KORVA", vst3);
    FlagInstance secondSameFormat ("KORVA", vst3, 0);
    FlagInstance otherFormat ("KORVA", aax);
    FlagInstance otherProduct ("OTHER", vst3);
    FlagInstance app ("KORVA", standalone);

    // A standalone subscription keeps no target and an empty callback.
    EXPECT_EQ (app.subscription.target, nullptr) << "a standalone application never subscribes";
    EXPECT_FALSE (app.subscription.callback);

    Registry::instance().broadcastShortcutFlag (sender.word, "KORVA", vst3, false);

    // secondSameFormat started at 0 and also ends at 2, so a broadcast sets the value whatever the
    // word held.
    EXPECT_EQ (sameFormat.word.load(), 2);
    EXPECT_EQ (secondSameFormat.word.load(), 2);
    EXPECT_EQ (sameFormat.calls, 1);
    EXPECT_EQ (secondSameFormat.calls, 1);

    // The word passed as the sender's keeps 1; only the subscribers with that word are skipped.
    EXPECT_EQ (sender.word.load(), 1) << "the sender sets its own word";
    EXPECT_EQ (sender.calls, 0) << "and is not called back";

    for (auto* untouched : { &otherFormat, &otherProduct, &app })
    {
        EXPECT_EQ (untouched->word.load(), 1);
        EXPECT_EQ (untouched->calls, 0);
    }

    // A second broadcast with on gives 3 and a second call.
    Registry::instance().broadcastShortcutFlag (sender.word, "KORVA", vst3, true);
    EXPECT_EQ (sameFormat.word.load(), 3);
    EXPECT_EQ (sameFormat.calls, 2);
}

TEST (ShortcutRegistry, UnsubscribedAndDestroyedInstancesAreNoLongerReached)
{
    FlagInstance sender ("KORVA", vst3);
    FlagInstance leaving ("KORVA", vst3);
    auto destroyed = std::make_unique<FlagInstance> ("KORVA", vst3);

    // Unsubscribing clears both target and callback, which makes a second call a no-op.
    unsubscribeShortcutFlag (leaving.subscription);
    EXPECT_EQ (leaving.subscription.target, nullptr);
    EXPECT_FALSE (leaving.subscription.callback);
    unsubscribeShortcutFlag (leaving.subscription);   // twice is harmless

    // The instance is destroyed before the broadcast, and its subscription must not be visited
    // afterwards.
    destroyed.reset();
    Registry::instance().broadcastShortcutFlag (sender.word, "KORVA", vst3, false);

    EXPECT_EQ (leaving.word.load(), 1);
    EXPECT_EQ (leaving.calls, 0);
}

TEST (ShortcutRegistry, ACallbackMayEndSubscriptionsWhileTheBroadcastRuns)
{
    FlagInstance sender ("KORVA", vst3);
    std::atomic<int> firstWord { 1 }, secondWord { 1 };
    auto first = std::make_unique<Subscription>();
    auto second = std::make_unique<Subscription>();
    int secondCalls = 0;

    // An editor closing itself from its callback, and taking another one with it.
    subscribeShortcutFlag (*first, firstWord, "KORVA", vst3, [&] { first.reset(); second.reset(); });
    subscribeShortcutFlag (*second, secondWord, "KORVA", vst3, [&] { ++secondCalls; });

    Registry::instance().broadcastShortcutFlag (sender.word, "KORVA", vst3, false);

    EXPECT_EQ (first, nullptr);
    EXPECT_EQ (second, nullptr);
    // Whether the second callback runs depends on the order the registry visits subscribers, so
    // the test allows at most one call.
    EXPECT_LE (secondCalls, 1);
}

TEST (ShortcutRegistry, AToggleReachesTheOtherInstanceEvenWhenTheFileCannotBeWritten)
{
    FlagInstance clicked ("KORVA", vst3, 3);
    FlagInstance other ("KORVA", vst3, 3);

    // The return follows the new state, not whether the write worked. It is false after turning
    // off, and true after turning on even while the folder is blocked.
    EXPECT_FALSE (toggleShortcutFlag (clicked.word, vst3));
    EXPECT_EQ (clicked.word.load(), 2);
    EXPECT_EQ (other.word.load(), 2);
    EXPECT_EQ (other.calls, 1);
    EXPECT_EQ (clicked.calls, 0);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (shortcutFlagFile (productKey).loadFileAsData (bytes));
    // Turning off wrote the file as 0 followed by a line feed.
    EXPECT_EQ (bytes, juce::MemoryBlock ("0\n", 2));

    const ScopedBlockedMakerFolder blocked;
    ASSERT_TRUE (blocked.isBlocked());

    // With the maker's folder blocked, the write fails, yet the other instance still gets the new
    // word and its callback.
    EXPECT_TRUE (toggleShortcutFlag (clicked.word, vst3));
    EXPECT_EQ (clicked.word.load(), 3);
    EXPECT_EQ (other.word.load(), 3);
    EXPECT_EQ (other.calls, 2);
    EXPECT_TRUE (blocked.isBlocked());
}

TEST (ShortcutRegistry, AStandaloneToggleWritesTheFileButTellsNoOne)
{
    FlagInstance other ("KORVA", standalone);
    std::atomic<int> word { 1 };

    // Starting from 1, the toggle gives 2 and writes the file, but the standalone instance beside
    // it is not called.
    EXPECT_FALSE (toggleShortcutFlag (word, standalone));
    EXPECT_EQ (word.load(), 2);
    EXPECT_EQ (other.calls, 0);
    EXPECT_TRUE (shortcutFlagFile (productKey).existsAsFile());
}

TEST (ShortcutRegistry, TheSettingsFileOverridesTheRestoredStateWhenAnEditorBinds)
{
    // All three processors are built as VST3 instances, so their wrapperType gives the VST3 group
    // when they bind.
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_VST3);
    KorvaAudioProcessor saved, restored, other;

    juce::MemoryBlock state;
    saved.getStateInformation (state);
    restored.setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (restored.getUiShortcutsEnabled());

    std::atomic<int> scratch { 0 };
    // The file is written as off after the state was saved with shortcuts on, so the file and the
    // restored state disagree.
    ASSERT_TRUE (writeShortcutFlag (scratch, shortcutFlagFile (productKey), false));

    int restoredCalls = 0, otherCalls = 0;
    Subscription restoredSubscription, otherSubscription;
    // Binding reads the file and sets the restored word to 2 for off.
    bindShortcutFlag (restored.getShortcutFlagWord(), restored.wrapperType, restoredSubscription, [&] { ++restoredCalls; });
    EXPECT_FALSE (restored.getUiShortcutsEnabled()) << "the project opens with shortcuts off";
    EXPECT_EQ (restored.getShortcutFlagWord().load(), 2);

    // A later restore keeps what the user's file says.
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FALSE (restored.getUiShortcutsEnabled());

    // A click in the other instance's editor reaches this one.
    bindShortcutFlag (other.getShortcutFlagWord(), other.wrapperType, otherSubscription, [&] { ++otherCalls; });
    // The other instance turns shortcuts on, and the restored one follows through its
    // subscription. The toggling instance is not called back.
    EXPECT_TRUE (toggleShortcutFlag (other.getShortcutFlagWord(), other.wrapperType));
    EXPECT_TRUE (restored.getUiShortcutsEnabled());
    EXPECT_EQ (restoredCalls, 1);
    EXPECT_EQ (otherCalls, 0);
}
} // namespace ShortcutRegistryTest
