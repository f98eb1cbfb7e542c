#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <thread>

// A host's component handler that accepts every edit and counts the calls it gets, and those made on
// a thread other than the one that owns the controller: the thread that builds the stand-in, as the
// tests build it where they build the controller. A test overrides restarted() to see how and when
// the plug-in announces. It lives on the test's stack, so counting references is moot.
class ComponentHandlerStandIn : public Steinberg::Vst::IComponentHandler
{
public:
    virtual ~ComponentHandlerStandIn() = default;

    const std::thread::id ownerThread = std::this_thread::get_id();
    std::atomic<int> calls { 0 }, callsOffOwnerThread { 0 };

    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override { return noteCall(); }
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override { return noteCall(); }
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override { return noteCall(); }

    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) final
    {
        noteCall();
        return restarted (flags);
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Vst::IComponentHandler::iid)
            || Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
        {
            *obj = this;
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

protected:
    virtual Steinberg::tresult restarted (Steinberg::int32) { return Steinberg::kResultOk; }

private:
    Steinberg::tresult noteCall()
    {
        ++calls;

        if (std::this_thread::get_id() != ownerThread)
            ++callsOffOwnerThread;

        return Steinberg::kResultOk;
    }
};
