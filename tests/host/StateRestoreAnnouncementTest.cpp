#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <atomic>
#include <cstring>
#include <dlfcn.h>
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
class LockingHostHandler final : public Steinberg::Vst::IComponentHandler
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

    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Vst::IComponentHandler::iid) || Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
        {
            *obj = this;
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
};

// The plug-in's module with one component and its controller, connected as a host connects them.
struct LoadedKorva
{
    void* handle = nullptr;
    bool (*exitModule)() = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;

    bool load()
    {
        handle = dlopen (HostedPlugin::library().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return false;

        auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
        exitModule = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit"));
        auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));

        if (entry == nullptr || exitModule == nullptr || getFactory == nullptr || ! entry (handle))
            return false;

        factory = getFactory();
        Steinberg::PClassInfo info;

        if (factory == nullptr || factory->getClassInfo (0, &info) != Steinberg::kResultOk
            || factory->createInstance (info.cid, Steinberg::Vst::IComponent::iid, (void**) &component) != Steinberg::kResultOk
            || component->initialize (nullptr) != Steinberg::kResultOk)
            return false;

        Steinberg::TUID controllerId;

        if (component->getControllerClassId (controllerId) != Steinberg::kResultOk
            || factory->createInstance (controllerId, Steinberg::Vst::IEditController::iid, (void**) &controller) != Steinberg::kResultOk
            || controller->initialize (nullptr) != Steinberg::kResultOk)
            return false;

        component->queryInterface (Steinberg::Vst::IConnectionPoint::iid, (void**) &componentPoint);
        controller->queryInterface (Steinberg::Vst::IConnectionPoint::iid, (void**) &controllerPoint);

        return componentPoint != nullptr && controllerPoint != nullptr
               && componentPoint->connect (controllerPoint) == Steinberg::kResultOk
               && controllerPoint->connect (componentPoint) == Steinberg::kResultOk;
    }

    Steinberg::Vst::ParamID parameterId (const juce::String& title) const
    {
        for (Steinberg::int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Steinberg::Vst::ParameterInfo info;

            if (controller->getParameterInfo (i, info) == Steinberg::kResultOk
                && juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)) == title)
                return info.id;
        }

        return Steinberg::Vst::kNoParamId;
    }

    ~LoadedKorva()
    {
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }

        for (auto* point : { componentPoint, controllerPoint })
            if (point != nullptr)
                point->release();

        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }

        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }

        if (factory != nullptr)
            factory->release();

        if (exitModule != nullptr)
            exitModule();

        if (handle != nullptr)
            dlclose (handle);
    }
};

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
    // of it only in ~LoadedKorva.
    LockingHostHandler handler;
    LoadedKorva korva;
    ASSERT_TRUE (korva.load());

    ASSERT_EQ (korva.controller->setComponentHandler (&handler), Steinberg::kResultOk);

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
    korva.controller->setComponentState (&saved); // JUCE's controller answers kNotImplemented, as its base does
    handler.threadInsideSetComponentState = std::thread::id();

    EXPECT_EQ (handler.restartsInside.load(), 0);
    EXPECT_TRUE (waitFor ([&handler] { return handler.valueRestartsAfter.load() > 0; }))
        << "the host was never told that the values changed";
    EXPECT_EQ (korva.controller->getParamNormalized (drive), 0.0);
}
