#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// A Linux VST3 host finds a plug-in's factory and module hooks by these exported names.
TEST (HostedKorva, ExportsTheVst3ModuleEntryPoints)
{
    const auto library = HostedPlugin::bundle().getChildFile ("Contents/x86_64-linux/KORVA.so");
    ASSERT_TRUE (library.existsAsFile()) << library.getFullPathName();

    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    for (const auto* symbol : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_NE (dlsym (handle, symbol), nullptr) << symbol;

    dlclose (handle);
}
