#pragma once

#include "presets/PresetTestSupport.h"
#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>

// A preset library on a fresh root under the temporary HOME. The root always holds the shipped
// factory presets, which the library installs when it is built.
struct PresetFolderFixture : ::testing::Test
{
    juce::File addPreset (const char* relativePath)
    {
        const auto file = root.getChildFile (relativePath);
        writeBytes (file, presetText ("", param ("Release", "60")));
        return file;
    }

    TemporaryFolder folder;
    juce::File root = folder / "Presets";
    KorvaAudioProcessor processor;
    PresetLibrary library { processor.parameters, "KORVA", root };
};
