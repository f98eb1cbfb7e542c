#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// A Linux VST3 host finds a plug-in's factory and module hooks by these exported names.
TEST (HostedKorva, ExportsTheVst3ModuleEntryPoints)
{
    const auto library = HostedPlugin::library();
    ASSERT_TRUE (library.existsAsFile()) << library.getFullPathName();

    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    for (const auto* symbol : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_NE (dlsym (handle, symbol), nullptr) << symbol;

    dlclose (handle);
}

// The XML parser is linked in statically and kept private: a host that loads its own copy of the
// library neither sees ours nor lends us its own.
TEST (HostedKorva, KeepsItsXmlParserToItself)
{
    const auto library = HostedPlugin::library();
    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    // A dependency of the plug-in may export the names itself; none may come from the plug-in.
    for (const auto* symbol : { "XML_ParserCreate", "XML_Parse", "XML_ParserFree" })
    {
        Dl_info info {};

        if (auto* address = dlsym (handle, symbol); address != nullptr && dladdr (address, &info) != 0)
            EXPECT_NE (juce::File (info.dli_fname), library) << symbol;
    }

    dlclose (handle);
}
