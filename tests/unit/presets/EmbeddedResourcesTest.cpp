#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/EmbeddedPresets.h"
#include "processor/presets/PresetStateValidation.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
struct FactoryPresetExpectation
{
    const char* fileName;
    int size;
    const char* lineEnd;
};

const FactoryPresetExpectation factoryPresets[] {
    { "Default.tav", 760, "\n" },
    { "Drum Parallel.tav", 868, "\r\n" },
    { "Large Kick.tav", 867, "\r\n" },
    { "Overhead Heaven.tav", 835, "\r\n" },
    { "Pump That Room.tav", 836, "\r\n" },
    { "That Bass Juice.tav", 833, "\r\n" },
    { "Vintage Bass Tone.tav", 879, "\r\n" },
    { "Vintage Overheads.tav", 852, "\r\n" },
    { "Vintage Snare.tav", 866, "\r\n" },
    { "Vintage Vox.tav", 882, "\r\n" },
    { "Vox Push.tav", 869, "\r\n" },
};

juce::String embeddedText (const EmbeddedPresets::Data& data)
{
    return juce::String::fromUTF8 (static_cast<const char*> (data.bytes), (int) data.size);
}
} // namespace

TEST (EmbeddedResources, NameListsHoldTheTwentyOneFilesInTableOrder)
{
    const char* expectedFiles[] {
        "Default.tav", "Drum Parallel.tav", "Large Kick.tav", "Overhead Heaven.tav", "Pump That Room.tav",
        "That Bass Juice.tav", "Vintage Bass Tone.tav", "Vintage Overheads.tav", "Vintage Snare.tav",
        "Vintage Vox.tav", "Vox Push.tav", "KORVA_BG.png", "Korva_BG_MOD.png", "KORVA_KNOB_BLACK.png",
        "KORVA_KNOB_ORANGE.png", "KORVA_KNOB_RED.png", "KORVA_SLIDER.png", "JostBlack.ttf",
        "MontserratBold.ttf", "MontserratLight.ttf", "MontserratMedium.ttf"
    };

    ASSERT_EQ (BinaryData::namedResourceListSize, 21);

    for (int i = 0; i < 21; ++i)
    {
        EXPECT_STREQ (BinaryData::originalFilenames[i], expectedFiles[i]);
        EXPECT_EQ (juce::String (BinaryData::namedResourceList[i]),
                   EmbeddedPresets::embeddedResourceName (expectedFiles[i]));
    }
}

TEST (EmbeddedResources, LookupFindsEntriesByResourceNameOnly)
{
    int size = -1;
    const auto* preset = BinaryData::getNamedResource ("Default_tav", size);
    ASSERT_NE (preset, nullptr);
    EXPECT_EQ (size, 760);
    EXPECT_EQ (std::string (preset, 5), "<?xml");

    for (const char* missing : { "Default.tav", "", static_cast<const char*> (nullptr) })
    {
        size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (missing, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

// Bytes from 0x80 count negative in the hash, so this name collides with "Default_tav" (read
// unsigned it would not), and the hash alone selects the entry.
TEST (EmbeddedResources, HashReadsHighBytesAsSignedAndSelectsByHashAlone)
{
    int size = 0;
    const auto* collision = BinaryData::getNamedResource ("Q\xC3" "cagXdX`", size);
    EXPECT_EQ (collision, BinaryData::Default_tav);
    EXPECT_EQ (size, 760);
}

TEST (EmbeddedResources, ImagesHaveTheirSizesAndFontsLoad)
{
    struct ImageExpectation { const char* name; int width, height; };
    const ImageExpectation images[] {
        { "KORVA_BG_png", 1792, 768 }, { "Korva_BG_MOD_png", 1792, 768 },
        { "KORVA_KNOB_BLACK_png", 128, 128 }, { "KORVA_KNOB_ORANGE_png", 128, 128 },
        { "KORVA_KNOB_RED_png", 256, 256 }, { "KORVA_SLIDER_png", 80, 48 },
    };

    for (const auto& expected : images)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (expected.name, size);
        ASSERT_NE (data, nullptr) << expected.name;

        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        EXPECT_EQ (image.getWidth(), expected.width) << expected.name;
        EXPECT_EQ (image.getHeight(), expected.height) << expected.name;
        EXPECT_TRUE (image.hasAlphaChannel()) << expected.name;
    }

    EXPECT_EQ (BinaryData::JostBlack_ttfSize, 61692);
    EXPECT_EQ (BinaryData::MontserratBold_ttfSize, 335788);
    EXPECT_EQ (BinaryData::MontserratLight_ttfSize, 330888);
    EXPECT_EQ (BinaryData::MontserratMedium_ttfSize, 330872);
    EXPECT_NE (juce::Typeface::createSystemTypefaceFor (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttfSize), nullptr);
}

TEST (EmbeddedResources, EveryFactoryPresetHasItsExactSizeLineEndsAndPassesValidation)
{
    KorvaAudioProcessor processor;

    for (const auto& expected : factoryPresets)
    {
        const auto data = EmbeddedPresets::findByFileName (expected.fileName);
        ASSERT_TRUE (data.isValid()) << expected.fileName;
        EXPECT_EQ ((int) data.size, expected.size) << expected.fileName;

        const auto text = embeddedText (data);
        EXPECT_TRUE (text.endsWith (juce::String ("</PARAMETERS_V2>") + expected.lineEnd)) << expected.fileName;
        EXPECT_EQ (text.contains ("\r"), juce::String (expected.lineEnd) == "\r\n") << expected.fileName;

        const auto xml = juce::XmlDocument::parse (text);
        ASSERT_NE (xml, nullptr) << expected.fileName;
        EXPECT_TRUE (validateStateXml (*xml, processor.parameters, { "Clipper" })) << expected.fileName;
        EXPECT_EQ (xml->getNumChildElements(), 18) << expected.fileName;
    }
}

TEST (EmbeddedResources, ResourceNamesReplaceEverythingButLettersAndDigits)
{
    EXPECT_EQ (EmbeddedPresets::embeddedResourceName ("Drum Parallel.tav"), "Drum_Parallel_tav");
    EXPECT_EQ (EmbeddedPresets::embeddedResourceName ("9 Lives.tav"), "_9_Lives_tav");
    EXPECT_EQ (EmbeddedPresets::embeddedResourceName ("KORVA_BG.png"), "KORVA_BG_png");
}
