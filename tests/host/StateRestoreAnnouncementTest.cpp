#include "ComponentHandlerStandIn.h"
#include "HostedPlugin.h"
#include "HandledKorva.h"

#include <gtest/gtest.h>

#include <pluginterfaces/base/ibstream.h>

#include <atomic>
#include <cstring>
#include <thread>

// The raw VST3 calls a host makes, without JUCE's hosting in between, so that the test decides
// what the host's component handler does.
namespace
{
// An Steinberg::IBStream over memory, as a host keeps a saved state.
class MemoryStateStream final : public Steinberg::IBStream
{
public:
    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        const auto available = (Steinberg::int32) juce::jmin ((Steinberg::int64) numBytes, (Steinberg::int64) data.getSize() - position);
        std::memcpy (buffer, static_cast<const char*> (data.getData()) + position, (size_t) available);
        position += available;

        if (numBytesRead != nullptr)
            *numBytesRead = available;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
    {
        data.removeSection ((size_t) position, data.getSize() - (size_t) position);
        data.append (buffer, (size_t) numBytes);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        const auto base = mode == Steinberg::IBStream::kIBSeekSet ? 0 : mode == Steinberg::IBStream::kIBSeekCur ? position : (Steinberg::int64) data.getSize();
        position = juce::jlimit ((Steinberg::int64) 0, (Steinberg::int64) data.getSize(), base + pos);

        if (result != nullptr)
            *result = position;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
    {
        *pos = position;
        return Steinberg::kResultOk;
    }

    void rewind() noexcept { position = 0; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override { *obj = nullptr; return Steinberg::kNoInterface; }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    juce::MemoryBlock data;
    Steinberg::int64 position = 0;
};

// A host that holds a lock around setComponentState and takes it again in restartComponent hangs
// when the plug-in announces from inside the call, on the calling thread; this one counts such a
// call and refuses it.
class LockingHostHandler final : public ComponentHandlerStandIn
{
public:
    std::atomic<std::thread::id> threadInsideSetComponentState {};
    std::atomic<int> restartsInside { 0 }, valueRestartsAfter { 0 };

protected:
    Steinberg::tresult restarted (Steinberg::int32 flags) override
    {
        if (threadInsideSetComponentState.load() == std::this_thread::get_id())
        {
            ++restartsInside;
            return Steinberg::kResultFalse;
        }

        if ((flags & Steinberg::Vst::kParamValuesChanged) != 0)
            ++valueRestartsAfter;

        return Steinberg::kResultOk;
    }
};
} // namespace

// Ardour 7.3 loads a preset this way: it restores the component, then hands the same state to the
// controller while it holds a lock that its restartComponent takes again. The values are announced
// after the call has returned, through the host's run loop, on the host's thread; without a run
// loop (no editor open) they are not announced at all, and the host reads them back.
TEST (HostedKorva, AnnouncesRestoredValuesOnlyAfterTheStateCallHasReturned)
{
    for (const bool withRunLoop : { false, true })
    {
        SCOPED_TRACE (withRunLoop ? "with the host's run loop attached" : "without a host run loop");

        HandledKorva<LockingHostHandler> host;
        ASSERT_TRUE (host.open (withRunLoop));
        auto& handler = host.handler;
        auto& korva = host.korva;
        auto& view = host.view;

        const auto drive = korva.parameterId ("Drive");
        ASSERT_NE (drive, Steinberg::Vst::kNoParamId);

        MemoryStateStream saved;
        ASSERT_EQ (korva.component->getState (&saved), Steinberg::kResultOk);

        ASSERT_EQ (korva.controller->setParamNormalized (drive, 0.75), Steinberg::kResultOk);
        ASSERT_EQ (korva.controller->getParamNormalized (drive), 0.75);

        saved.rewind();
        ASSERT_EQ (korva.component->setState (&saved), Steinberg::kResultOk);

        saved.rewind();
        handler.threadInsideSetComponentState = std::this_thread::get_id();
        const auto answer = korva.controller->setComponentState (&saved);
        handler.threadInsideSetComponentState = std::thread::id();

        EXPECT_EQ (answer, Steinberg::kResultOk) << "Ardour 7.3 reads the values back after the call only when it succeeded";
        EXPECT_EQ (handler.restartsInside.load(), 0);

        if (withRunLoop)
        {
            EXPECT_TRUE (view->serveUntil ([&handler] { return handler.valueRestartsAfter.load() > 0; }))
                << "the host was never told that the values changed";
        }
        else
        {
            juce::Thread::sleep (300); // time enough for the plug-in's own message thread to call
            EXPECT_EQ (handler.valueRestartsAfter.load(), 0);
        }

        EXPECT_EQ (handler.callsOffOwnerThread.load(), 0);
        EXPECT_EQ (korva.controller->getParamNormalized (drive), 0.0);
    }
}

// A value that a host sets from a thread of its own just after restoring a state (as a validator's
// state test does) stays set. An announcement of the restored values that reached JUCE's host late,
// from the plug-in's own thread, made it read the old values back over the new one before it had
// passed that on: the host then showed one value and the plug-in held another.
TEST (HostedKorva, AValueSetJustAfterARestoreIsKeptByTheHost)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    auto* drive = HostedPlugin::findParameter (*plugin, "Drive");
    ASSERT_NE (drive, nullptr);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);

    // Rounds, as whether a late announcement overtakes the host's hand-over depends on timing.
    int roundsLost = 0;

    for (int round = 0; round < 20; ++round)
    {
        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        juce::Thread::sleep (50); // time for a late announcement to reach the host's queue

        const auto wanted = round % 2 == 0 ? 0.75f : 0.25f;
        std::thread ([drive, wanted] { drive->setValue (wanted); }).join();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

        if (drive->getValue() != wanted)
            ++roundsLost;
    }

    EXPECT_EQ (roundsLost, 0);
}
