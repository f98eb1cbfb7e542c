#include "ComponentHandlerStandIn.h"
#include "HostedPlugin.h"
#include "RawKorvaModule.h"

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
// call and refuses it. A restart from the plug-in's own message thread meanwhile would only wait
// for that lock, so it counts as coming after.
class LockingHostHandler final : public ComponentHandlerStandIn
{
public:
    std::atomic<std::thread::id> threadInsideSetComponentState {};
    std::atomic<int> restartsInside { 0 }, valueRestartsAfter { 0 };

    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override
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

Steinberg::Vst::ParamID parameterId (Steinberg::Vst::IEditController& controller, const juce::String& title)
{
    for (Steinberg::int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        Steinberg::Vst::ParameterInfo info;

        if (controller.getParameterInfo (i, info) == Steinberg::kResultOk
            && juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)) == title)
            return info.id;
    }

    return Steinberg::Vst::kNoParamId;
}

bool waitFor (const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && ! condition(); ++i)
        juce::Thread::sleep (10);

    return condition();
}
} // namespace

// Ardour 7.3 loads a preset this way: it restores the component, then hands the same state to the
// controller while it holds a lock that its restartComponent takes again.
TEST (HostedKorva, AnnouncesRestoredValuesOnlyAfterTheStateCallHasReturned)
{
    // Declared first: the controller holds the handler until the module is unloaded, and lets go
    // of it only in ~RawKorvaModule.
    LockingHostHandler handler;
    RawKorvaModule korva;
    ASSERT_TRUE (korva.isLoaded());

    ASSERT_EQ (korva.controller->setComponentHandler (&handler), Steinberg::kResultOk);

    const auto drive = parameterId (*korva.controller, "Drive");
    ASSERT_NE (drive, Steinberg::Vst::kNoParamId);

    MemoryStateStream saved;
    ASSERT_EQ (korva.component->getState (&saved), Steinberg::kResultOk);

    ASSERT_EQ (korva.controller->setParamNormalized (drive, 0.75), Steinberg::kResultOk);
    ASSERT_EQ (korva.controller->getParamNormalized (drive), 0.75);

    saved.rewind();
    ASSERT_EQ (korva.component->setState (&saved), Steinberg::kResultOk);

    saved.rewind();
    handler.threadInsideSetComponentState = std::this_thread::get_id();
    korva.controller->setComponentState (&saved); // JUCE's controller answers kNotImplemented, as its base does
    handler.threadInsideSetComponentState = std::thread::id();

    EXPECT_EQ (handler.restartsInside.load(), 0);
    EXPECT_TRUE (waitFor ([&handler] { return handler.valueRestartsAfter.load() > 0; }))
        << "the host was never told that the values changed";
    EXPECT_EQ (korva.controller->getParamNormalized (drive), 0.0);
}
