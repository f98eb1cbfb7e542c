/*
 * Opens the plug-in's shared library with dlopen, calls ModuleEntry, creates the factory's first
 * class as a component and the controller class it names, initializes both without a host context,
 * and connects their connection points in both directions. The destructor undoes this in reverse:
 * disconnect, clear the handler and terminate the controller, release it, terminate and release
 * the component, release the factory, call ModuleExit and close the library. A test may call
 * disconnect and terminateController earlier; each does its work once, so the destructor's repeat
 * calls do nothing.
 */
#pragma once

#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <dlfcn.h>

// The built module opened as a host opens it, with one component and its controller connected:
// the raw VST3 calls, without JUCE's hosting in between, so that a test decides what the host does.
class RawKorvaModule
{
public:
    // A failed load leaves whatever pointers it had set; the destructor checks each one for null,
    // so a partly built module is still torn down.
    RawKorvaModule() { loaded = load(); }

    ~RawKorvaModule()
    {
        disconnect();
        terminateController();

        if (controller != nullptr)
            controller->release();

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

    bool isLoaded() const noexcept { return loaded; }

    // As a host ends an instance, first the component and its controller are disconnected, once.
    void disconnect()
    {
        // Both sides are disconnected only while both points exist; whichever point is set is then
        // released and nulled, so a second call finds nothing to do.
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }

        for (auto** point : { &componentPoint, &controllerPoint })
        {
            if (*point != nullptr)
                (*point)->release();

            *point = nullptr;
        }
    }

    // Then the handler is cleared and the controller terminated, once.
    void terminateController()
    {
        // The flag keeps the handler from being cleared, and the controller from being terminated,
        // a second time.
        if (controller == nullptr || controllerTerminated)
            return;

        controller->setComponentHandler (nullptr);
        controller->terminate();
        controllerTerminated = true;
    }

    // The controller's parameter of that title; kNoParamId where there is none.
    Steinberg::Vst::ParamID parameterId (const juce::String& title) const
    {
        // Goes through every parameter and returns the first whose UTF-16 title matches exactly;
        // if two share a title, the later one is never found.
        for (Steinberg::int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Steinberg::Vst::ParameterInfo info;

            if (controller->getParameterInfo (i, info) == Steinberg::kResultOk
                && juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)) == title)
                return info.id;
        }

        return Steinberg::Vst::kNoParamId;
    }

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;

private:
    bool load()
    {
        // RTLD_NOW makes dlopen fail at once if any symbol cannot be resolved; RTLD_LOCAL keeps
        // the module's symbols out of the global namespace.
        handle = dlopen (HostedPlugin::library().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return false;

        auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
        exitModule = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit"));
        auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*)()> (dlsym (handle, "GetPluginFactory"));

        // All three symbols must be found before ModuleEntry is called with the dlopen handle.
        if (entry == nullptr || exitModule == nullptr || getFactory == nullptr || ! entry (handle))
            return false;

        factory = getFactory();
        Steinberg::PClassInfo info;
        Steinberg::TUID controllerId;

        // Class 0 is taken to be the component. The chain stops at the first failure, and objects
        // created before it are left for the destructor to release.
        if (factory == nullptr || factory->getClassInfo (0, &info) != Steinberg::kResultOk
            || factory->createInstance (info.cid, Steinberg::Vst::IComponent::iid, (void**) &component) != Steinberg::kResultOk
            || component->initialize (nullptr) != Steinberg::kResultOk
            || component->getControllerClassId (controllerId) != Steinberg::kResultOk
            || factory->createInstance (controllerId, Steinberg::Vst::IEditController::iid, (void**) &controller) != Steinberg::kResultOk
            || controller->initialize (nullptr) != Steinberg::kResultOk)
            return false;

        // Failures here are not checked one by one: a point that stays null makes the return below
        // false.
        component->queryInterface (Steinberg::Vst::IConnectionPoint::iid, (void**) &componentPoint);
        controller->queryInterface (Steinberg::Vst::IConnectionPoint::iid, (void**) &controllerPoint);

        return componentPoint != nullptr && controllerPoint != nullptr
               && componentPoint->connect (controllerPoint) == Steinberg::kResultOk
               && controllerPoint->connect (componentPoint) == Steinberg::kResultOk;
    }

    void* handle = nullptr;
    bool (*exitModule)() = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;
    bool loaded = false, controllerTerminated = false;
};
