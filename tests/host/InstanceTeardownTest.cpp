#include "ComponentHandlerStandIn.h"
#include "HostedPlugin.h"
#include "HandledKorva.h"

#include <gtest/gtest.h>

#include <atomic>

// While no window has been opened, the plug-in's own message thread runs beside the host's thread:
// it answers the message-manager locks that every teardown takes, and must never call the host.
namespace
{
// Counts the restarts that reach it.
class CountingHostHandler final : public ComponentHandlerStandIn
{
public:
    std::atomic<int> restarts { 0 };

protected:
    Steinberg::tresult restarted (Steinberg::int32) override
    {
        ++restarts;
        return Steinberg::kResultOk;
    }
};

struct HandlerClearing
{
    const char* how;
    void (*clear) (RawKorvaModule&);
};

const HandlerClearing handlerClearings[] {
    { "setComponentHandler (nullptr)", [] (RawKorvaModule& korva) { korva.controller->setComponentHandler (nullptr); } },
    { "terminate", [] (RawKorvaModule& korva) { korva.controller->terminate(); } },
};
} // namespace

// A host frees its handler once it has cleared it. An announcement still waiting then, for the
// host's run loop or on the plug-in's own thread, never reaches it.
TEST (HostedKorva, NoAnnouncementReachesTheHostsHandlerOnceItIsCleared)
{
    for (const auto& clearing : handlerClearings)
    {
        for (const bool withRunLoop : { false, true })
        {
            SCOPED_TRACE (juce::String (clearing.how) + (withRunLoop ? ", with the host's run loop" : ", without a run loop"));

            HandledKorva<CountingHostHandler> host;
            ASSERT_TRUE (host.open (withRunLoop));

            host.korva.disconnect();
            host.korva.controller->setComponentState (nullptr); // would announce the values after the call
            clearing.clear (host.korva);

            if (withRunLoop)
                host.view->serveFor (300);
            else
                juce::Thread::sleep (300);

            EXPECT_EQ (host.handler.restarts.load(), 0);
            EXPECT_EQ (host.handler.callsOffOwnerThread.load(), 0);
        }
    }
}

// Each round restores a state, which has the values announced from the plug-in's message thread,
// and ends the instance at once, which takes message-manager locks from this thread meanwhile: the
// rounds to run under ThreadSanitizer, which reports a race between the two sides.
TEST (HostedKorva, SurvivesManyRestoreAndTeardownRoundsWithoutItsWindow)
{
    juce::OwnedArray<juce::PluginDescription> found;
    juce::VST3PluginFormat vst3;
    vst3.findAllTypesForFile (found, HostedPlugin::bundle().getFullPathName());
    ASSERT_EQ (found.size(), 1);

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());

    // This instance stays, as another in the same session would: the plug-in's message thread then
    // runs throughout, where it would otherwise start anew for every round and cost most of its time.
    juce::String error;
    auto neighbour = formats.createPluginInstance (*found[0], 48000.0, 512, error);
    ASSERT_NE (neighbour, nullptr) << error;

    auto* drive = HostedPlugin::findParameter (*neighbour, "Drive");
    ASSERT_NE (drive, nullptr);
    drive->setValueNotifyingHost (0.75f);
    const auto savedDrive = drive->getValue();

    juce::MemoryBlock saved;
    neighbour->getStateInformation (saved);

    for (int round = 0; round < 300; ++round)
    {
        auto plugin = formats.createPluginInstance (*found[0], 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << "round " << round << ": " << error;

        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        ASSERT_EQ (HostedPlugin::findParameter (*plugin, "Drive")->getValue(), savedDrive) << "round " << round;
    }
}
