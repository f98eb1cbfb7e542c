/*
 * Checks the resources compiled into BinaryData: the order and names of all 21 entries, lookup by
 * resource name, the sizes of the images and fonts, and the exact bytes of the eleven factory
 * presets. The factoryPresets table gives each preset's byte count and final line ending.
 * embeddedText turns an EmbeddedPresets::Data into a string, so the tests can compare endings and
 * parse the XML. The presets are also run through validateStateXml against a live processor's
 * parameters. Each test builds its own expectations and shares no state with the others.
 */
#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/EmbeddedPresets.h"
#include "processor/presets/PresetStateValidation.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// One row of the factory preset table: the file name passed to EmbeddedPresets::findByFileName,
// its exact byte count, and the line ending its text ends with.
struct FactoryPresetExpectation
{
    const char* fileName;
    int size;
    // Either "\n" or "\r\n". Only Default.tav uses the bare newline, and the exact-text test below
    // assumes the same for its first column.
    const char* lineEnd;
};

// Eleven entries, in the same order as the first eleven names in the resource list. Sizes are byte
// counts, so switching a single line between LF and CRLF changes the size by one.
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

// Decodes the embedded bytes as UTF-8 using the stored size, so the data needs no terminating
// zero.
juce::String embeddedText (const EmbeddedPresets::Data& data)
{
    return juce::String::fromUTF8 (static_cast<const char*> (data.bytes), (int) data.size);
}
} // namespace

// Fixes both the original file names and the generated identifiers in table order: presets first,
// then images, then fonts. Each generated identifier must equal what
// EmbeddedPresets::embeddedResourceName derives from the file name, so lookups by derived name
// stay in step with BinaryData.
TEST (EmbeddedResources, NameListsHoldTheTwentyOneFilesInTableOrder)
{
    const char* expectedFiles[] {
        "Default.tav", "Drum Parallel.tav", "Large Kick.tav", "Overhead Heaven.tav", "Pump That Room.tav",
        "That Bass Juice.tav", "Vintage Bass Tone.tav", "Vintage Overheads.tav", "Vintage Snare.tav",
        "Vintage Vox.tav", "Vox Push.tav", "KORVA_BG.png", "Korva_BG_MOD.png", "KORVA_KNOB_BLACK.png",
        "KORVA_KNOB_ORANGE.png", "KORVA_KNOB_RED.png", "KORVA_SLIDER.png", "JostBlack.ttf",
        "MontserratBold.ttf", "MontserratLight.ttf", "MontserratMedium.ttf"
    };

    // ASSERT rather than EXPECT, because the loop below indexes all 21 slots of both lists and
    // must not run on a shorter list.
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
    // The first five bytes are the opening of the XML declaration, which shows the lookup returned
    // the preset text.
    EXPECT_EQ (std::string (preset, 5), "<?xml");

    // The file name with its dot, the empty string and a null pointer must all miss. Each miss
    // must set the size to 0 rather than leave the -1 written before.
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
    // The literal is split in two so the hex escape ends after one byte; written as one literal,
    // the following "c" would be read as another hex digit of the escape.
    const auto* collision = BinaryData::getNamedResource ("Q\xC3" "cagXdX`", size);
    // Pointer equality proves the lookup returned the Default_tav entry itself, even though the
    // name asked for differs.
    EXPECT_EQ (collision, BinaryData::Default_tav);
    EXPECT_EQ (size, 760);
}

TEST (EmbeddedResources, ImagesHaveTheirSizesAndFontsLoad)
{
    // Every image must decode to the listed width and height and carry an alpha channel. The fonts
    // are checked by byte size, and one of them is also loaded as a typeface.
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

        // loadFrom picks the decoder from the bytes. A failed decode gives a null image with width
        // and height 0, so the size checks also catch data that cannot be decoded.
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        EXPECT_EQ (image.getWidth(), expected.width) << expected.name;
        EXPECT_EQ (image.getHeight(), expected.height) << expected.name;
        EXPECT_TRUE (image.hasAlphaChannel()) << expected.name;
    }

    EXPECT_EQ (BinaryData::JostBlack_ttfSize, 61692);
    EXPECT_EQ (BinaryData::MontserratBold_ttfSize, 335788);
    EXPECT_EQ (BinaryData::MontserratLight_ttfSize, 330888);
    EXPECT_EQ (BinaryData::MontserratMedium_ttfSize, 330872);
    // Only JostBlack is turned into a typeface; a null result means JUCE could not read the font
    // data.
    EXPECT_NE (juce::Typeface::createSystemTypefaceFor (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttfSize), nullptr);
}

// For each factory preset, checks that it is found by file name, has its exact size, ends with the
// closing root tag plus its line ending, contains carriage returns only when the table says CRLF,
// parses as XML, passes validateStateXml, and holds 18 children.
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
        // Compares two booleans. A file with LF endings must contain no carriage return anywhere,
        // and a CRLF file must contain at least one.
        EXPECT_EQ (text.contains ("\r"), juce::String (expected.lineEnd) == "\r\n") << expected.fileName;

        const auto xml = juce::XmlDocument::parse (text);
        ASSERT_NE (xml, nullptr) << expected.fileName;
        EXPECT_TRUE (validateStateXml (*xml, processor.parameters, { "Clipper" })) << expected.fileName;
        // 18 is the eleven per-preset parameters plus the seven shared ones listed in the
        // exact-text test below.
        EXPECT_EQ (xml->getNumChildElements(), 18) << expected.fileName;
    }
}

// Each factory text is laid out by fixed rules from its root attributes and parameter values, so
// a value changed in the data (even one of the same length, such as a switch turned on) shows.
TEST (EmbeddedResources, EveryFactoryPresetIsExactlyItsShippedText)
{
    // Root attributes are written exactly as they appear in the file, including the leading space.
    // They differ per preset: some lack uiAdvPanelOpen, and two add isStateA.
    struct Preset { const char* name; const char* rootAttributes; };
    const Preset presets[] {
        { "Default", " scFilterVersion=\"1\" uiAdvPanelOpen=\"0\"" },
        { "Drum Parallel", " scFilterVersion=\"1\" uiAdvPanelOpen=\"0\"" },
        { "Large Kick", " scFilterVersion=\"1\" uiAdvPanelOpen=\"0\"" },
        { "Overhead Heaven", " scFilterVersion=\"1\"" },
        { "Pump That Room", " scFilterVersion=\"1\"" },
        { "That Bass Juice", " scFilterVersion=\"1\" isStateA=\"1\"" },
        { "Vintage Bass Tone", " scFilterVersion=\"1\" isStateA=\"1\" uiAdvPanelOpen=\"0\"" },
        { "Vintage Overheads", " scFilterVersion=\"1\"" },
        { "Vintage Snare", " scFilterVersion=\"1\" uiAdvPanelOpen=\"0\"" },
        { "Vintage Vox", " scFilterVersion=\"1\" uiAdvPanelOpen=\"0\"" },
        { "Vox Push", " scFilterVersion=\"1\" uiAdvPanelOpen=\"0\"" },
    };

    // One row per parameter, one column per preset in the order above.
    const std::vector<std::vector<std::string>> values {
        { "Attack", "5.0", "7.829999923706055", "6.789999961853027", "1.839999914169312", "2.980000019073486", "5.0",
          "2.069999933242798", "0.01999999955296516", "2.009999990463257", "5.0", "5.0" },
        { "Depth", "0.0", "2.189999341964722", "4.139999389648438", "1.769999384880066", "12.98999881744385",
          "4.569999217987061", "13.53999900817871", "7.969999313354492", "5.029999256134033", "-1.570000529289246",
          "-1.570000529289246" },
        { "Detail", "0.0", "1.480000019073486", "0.0", "0.0", "0.0", "0.0", "0.0", "0.7899999618530273", "0.0",
          "2.379999876022339", "2.379999876022339" },
        { "Drive", "0.0", "0.199999988079071", "0.3700000047683716", "0.3100000023841858", "0.6100000143051147",
          "0.2999999821186066", "0.4099999964237213", "0.1899999976158142", "0.699999988079071", "0.05999999865889549",
          "0.05999999865889549" },
        { "InGain", "0.0", "12.83999919891357", "7.519999504089355", "11.0", "5.859999656677246", "14.95999908447266",
          "7.619999408721924", "5.959999561309814", "4.899999618530273", "10.27999973297119", "10.27999973297119" },
        { "LPF_SC", "191.0", "191.0", "191.0", "191.0", "191.0", "191.0", "191.0", "191.0", "191.0", "1.0", "191.0" },
        { "MOD", "0.0", "0.0", "1.0", "0.0", "0.0", "0.0", "1.0", "1.0", "1.0", "1.0", "0.0" },
        { "OutGain", "0.0", "-8.960000038146973", "-3.210000514984131", "-5.750000476837158", "-4.350000381469727",
          "-3.40000057220459", "-3.40000057220459", "-5.590000629425049", "-4.610000610351562", "-2.600000619888306",
          "-2.600000619888306" },
        { "RatioFloat", "4.0", "51.0", "4.0", "3.0", "51.0", "4.0", "4.0", "4.0", "4.0", "4.0", "4.0" },
        { "Release", "10.0", "20.0", "35.79999923706055", "40.16999816894531", "20.0", "20.0", "76.84999847412109",
          "20.0", "38.79000091552734", "42.47999954223633", "42.47999954223633" },
        { "ReleaseShape", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5", "0.2999999821186066", "0.5" },
    };

    // Parameters with the same value in every preset. The map built from them is then overwritten
    // by the per-preset rows, so an identifier present in both would take the row's value.
    const std::pair<std::string, std::string> sameInEvery[] {
        { "Bypass", "0.0" }, { "DualMono", "0.0" }, { "HPF_SC", "0.0" }, { "Mix", "1.0" },
        { "SafeLimiterMode", "1.0" }, { "TRAFO1", "1.0" }, { "TRAFO2", "1.0" },
    };

    for (size_t column = 0; column < std::size (presets); ++column)
    {
        // std::map keeps its keys in ascending byte order, matching the order of the PARAM lines.
        // For example, "Detail" comes before "Drive", which comes before "DualMono", and "Release"
        // comes before "ReleaseShape" because a prefix sorts first.
        std::map<std::string, std::string> byId (std::begin (sameInEvery), std::end (sameInEvery));
        for (const auto& row : values)
            byId[row[0]] = row[column + 1];

        // Column 0 is Default, the one preset with bare newlines, as in the factoryPresets table.
        const std::string lineEnd = column == 0 ? "\n" : "\r\n";
        // The declaration is followed by two line endings, which leaves one empty line before the
        // root element.
        std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + lineEnd + lineEnd
                               + "<PARAMETERS_V2" + presets[column].rootAttributes + ">" + lineEnd;

        for (const auto& [id, value] : byId)   // ascending byte order of the identifiers
            expected += "  <PARAM id=\"" + id + "\" value=\"" + value + "\"/>" + lineEnd;

        expected += "</PARAMETERS_V2>" + lineEnd;

        // findByFileName expects the file name with its extension, so ".tav" is appended to the
        // display name.
        const auto data = EmbeddedPresets::findByFileName (juce::String (presets[column].name) + ".tav");
        // The std::string is built with the stored size, so the comparison covers every byte,
        // including the final line ending.
        EXPECT_EQ (std::string (static_cast<const char*> (data.bytes), data.size), expected) << presets[column].name;
    }
}

// A leading digit gets an underscore prefix, and spaces and dots each become an underscore.
// Existing underscores and letter case are kept.
TEST (EmbeddedResources, ResourceNamesReplaceEverythingButLettersAndDigits)
{
    EXPECT_EQ (EmbeddedPresets::embeddedResourceName ("Drum Parallel.tav"), "Drum_Parallel_tav");
    EXPECT_EQ (EmbeddedPresets::embeddedResourceName ("9 Lives.tav"), "_9_Lives_tav");
    EXPECT_EQ (EmbeddedPresets::embeddedResourceName ("KORVA_BG.png"), "KORVA_BG_png");
}
