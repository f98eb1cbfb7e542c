#include "SlotTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace SlotConcurrencyTest
{
using namespace SlotTest;

// A host's audio thread automates tracked parameters while the message thread switches, stores,
// copies and re-bases slots, saves and restores the host state, and the poller refreshes. Nothing may deadlock or crash, and once the
// automation stops the active slot's mask must be the true one.
TEST (SlotConcurrency, AutomationDuringSlotOperationsEndsConsistent)
{
    KorvaAudioProcessor p;
    std::atomic<bool> running { true };
    const char* automated[] { "InGain", "Attack", "Mix", "HPF_SC", "MOD" };

    std::thread automation ([&]
    {
        juce::Random random (1234);

        while (running.load())
            for (const auto* id : automated)
                param (p, id).setValueNotifyingHost (random.nextFloat());
    });

    juce::MemoryBlock blob, saved;
    const auto end = juce::Time::getMillisecondCounter() + 2000;

    for (int round = 0; juce::Time::getMillisecondCounter() < end; ++round)
    {
        switch (round % 8)
        {
            case 0:  p.switchToSlotB(); break;
            case 1:  p.switchToSlotA(); break;
            case 2:  if (p.getSlotState (round % 4 == 0 ? 0 : 1, blob)) p.storeSlotState (1, blob); break;
            case 3:  p.captureSlotBaseline (p.isStateAActive() ? 0 : 1); break;
            case 4:  p.resetSlotToDefault (round % 2); break;
            case 5:  p.copySlotState (round % 2, 1 - round % 2); break;
            case 6:  p.getStateInformation (saved); p.setStateInformation (saved.getData(), (int) saved.getSize()); break;
            default: pumpMessages (5); break;
        }
    }

    running = false;
    automation.join();
    p.requestDirtyRefresh();
    ASSERT_TRUE (waitForRefresh (p));

    const auto slot = p.isStateAActive() ? 0 : 1;
    const auto baseline = p.getSlotBaselineValues (slot);
    juce::uint32 expected = 0;

    for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
        if (! p.parameterValuesMatch (TrackedParameters::ids[i], param (p, TrackedParameters::ids[i]).getValue(), baseline[i]))
            expected |= 1u << i;

    EXPECT_EQ (p.getSlotDirtyMask (slot), expected);
    EXPECT_EQ (p.isSlotDirty (slot), expected != 0);

    for (int s : { 0, 1 })
    {
        ASSERT_TRUE (p.getSlotState (s, blob));
        EXPECT_EQ (blobXml (blob)->getChildByAttribute ("id", "Bypass"), nullptr);
    }
}
} // namespace SlotConcurrencyTest
