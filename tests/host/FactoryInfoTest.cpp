/*
 * Loads the bundle's shared object with dlopen and goes through the VST3 module calls by hand, as
 * a host's scanner does: ModuleEntry, then GetPluginFactory, then ModuleExit. Between them it
 * reads the vendor and URL fields of the factory information.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

// Hosts show the maker's address from the factory information.
TEST (HostedKorva, FactoryInformationCarriesTheMakersWebsite)
{
    const auto library = HostedPlugin::bundle().getChildFile ("Contents/x86_64-linux/KORVA.so");
    // RTLD_NOW resolves every symbol now, so a missing dependency fails here and dlerror gives the
    // reason.
    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    using ModuleEntry = bool (*) (void*);
    using ModuleExit = bool (*)();
    using GetFactory = Steinberg::IPluginFactory* (*)();
    auto entry = reinterpret_cast<ModuleEntry> (dlsym (handle, "ModuleEntry"));
    auto exit = reinterpret_cast<ModuleExit> (dlsym (handle, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
    ASSERT_TRUE (entry != nullptr && exit != nullptr && getFactory != nullptr);
    // The module must be entered before its factory is asked for.
    ASSERT_TRUE (entry (handle));

    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);
    Steinberg::PFactoryInfo info;
    EXPECT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Tavrix");
    EXPECT_STREQ (info.url, KORVA_COMPANY_WEBSITE);
    EXPECT_TRUE (juce::String (info.url).startsWith ("https://tavrix.com/"));
    factory->release();

    // Exit comes before dlclose, so the module shuts down while its code is still mapped.
    exit();
    dlclose (handle);
}
