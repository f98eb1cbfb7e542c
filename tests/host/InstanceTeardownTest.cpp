#include "ComponentHandlerStandIn.h"
#include "HostedPlugin.h"
#include "RawKorvaModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

// While no window has been opened, the plug-in's own message thread runs beside the host's thread:
// it announces restored values, and it answers the message-manager locks that every teardown takes.
namespace
{
bool waitUntil (const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && ! condition(); ++i)
        juce::Thread::sleep (10);

    return condition();
}

// Stays inside restartComponent for a while, as a host busy with an announcement would.
class SlowHostHandler final : public ComponentHandlerStandIn
{
public:
    std::atomic<bool> inside { false };
    std::atomic<int> restarts { 0 };

    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override
    {
        inside = true;
        ++restarts;
        juce::Thread::sleep (300);
        inside = false;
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

// A host frees its handler once it has cleared it; the plug-in must not be inside it by then.
TEST (HostedKorva, NoAnnouncementIsInsideTheHostsHandlerOnceItIsCleared)
{
    for (const auto& clearing : handlerClearings)
    {
        RawKorvaModule korva;
        ASSERT_TRUE (korva.isLoaded());

        SlowHostHandler handler;
        ASSERT_EQ (korva.controller->setComponentHandler (&handler), Steinberg::kResultOk);

        // Disconnecting takes the message thread's lock, which would wait for the announcement.
        korva.disconnect();
        korva.controller->setComponentState (nullptr); // the values are announced from the message loop
        ASSERT_TRUE (waitUntil ([&handler] { return handler.restarts.load() > 0; })) << clearing.how;

        clearing.clear (korva);
        EXPECT_FALSE (handler.inside.load()) << clearing.how << " returned while the plug-in was still calling the handler";

        EXPECT_TRUE (waitUntil ([&handler] { return ! handler.inside.load(); })) << clearing.how;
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
