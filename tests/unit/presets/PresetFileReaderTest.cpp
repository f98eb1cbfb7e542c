/*
 * Loads hand-written preset texts through the processor's preset library and checks the resulting
 * parameter values. The fixture writes each text to Preset.tav in a temporary folder and calls
 * loadPresetFile. realValue and setRealValue convert between a parameter's own range and its
 * normalised 0 to 1 value. allValues snapshots every normalised value, so a refused load can be
 * shown to change nothing. The cases cover refusals, tolerant layouts, migration of old sidechain
 * filter values and of Clipper, clamping, defaults, and a round trip of the shipped presets.
 */
#include "PresetTestSupport.h"
#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Maps the normalised value back to the parameter's own range, so tests compare against the
// numbers written in the preset texts.
float realValue (KorvaAudioProcessor& processor, const char* id)
{
    auto* parameter = processor.parameters.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

void setRealValue (KorvaAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Normalised values in the processor's parameter order, so two snapshots compare element by
// element.
std::vector<float> allValues (KorvaAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

struct PresetFileReader : ::testing::Test
{
    bool load (const std::string& text)
    {
        const auto file = folder / "Preset.tav";
        writeBytes (file, text);
        return processor.getPresetLibrary()->loadPresetFile (file);
    }

    TemporaryFolder folder;
    KorvaAudioProcessor processor;
};
} // namespace

TEST_F (PresetFileReader, RefusedFilesLeaveEveryValueAsItWas)
{
    // Non-default values are set first, so a load that fell back to defaults would show up as a
    // change.
    setRealValue (processor, "Attack", 2.0f);
    setRealValue (processor, "Mix", 0.3f);
    const auto before = allValues (processor);

    const auto valid = presetText (" scFilterVersion=\"1\"", param ("Attack", "7.0") + param ("Mix", "1.0"));
    // 50,000 nested opening tags with no closing ones.
    std::string deep = "<PARAMETERS_V2>";
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";

    // Each case must be refused as a whole, so even texts that carry a valid Attack change must
    // leave Attack as it was. The binary case passes an explicit length of 18 so the NUL and
    // control bytes stay in the string. The huge case pads one attribute with 300 KiB.
    const std::pair<const char*, std::string> cases[] {
        { "root of another type", "<OTHER><PARAM id=\"Attack\" value=\"7\"/></OTHER>" },
        { "root differing in case only", "<parameters_v2><PARAM id=\"Attack\" value=\"7\"/></parameters_v2>" },
        { "unknown identifier", presetText ("", param ("Attack", "7.0") + param ("Sparkle", "1.0")) },
        { "other element", presetText ("", param ("Attack", "7.0") + "  <GAIN id=\"Mix\" value=\"1\"/>\n") },
        { "repeated with another value", presetText ("", param ("Attack", "7.0") + param ("Attack", "8.0")) },
        { "value that is no number", presetText ("", param ("Attack", "seven")) },
        { "truncated", valid.substr (0, valid.size() / 2) },
        { "binary", std::string ("<PARAMETERS_V2>\0\x01\x02", 18) + "</PARAMETERS_V2>" },
        { "not UTF-8", presetText (" name=\"\xff\xfe\"", param ("Attack", "7.0")) },
        { "huge", presetText (" pad=\"" + std::string (300 * 1024, 'x') + "\"", param ("Attack", "7.0")) },
        { "deeply nested", deep },
        { "entity declarations", "<!DOCTYPE PARAMETERS_V2 [<!ENTITY a \"1\">]>"
                                 "<PARAMETERS_V2><PARAM id=\"Attack\" value=\"&a;\"/></PARAMETERS_V2>" },
        { "empty", "" },
    };

    for (const auto& [what, text] : cases)
    {
        EXPECT_FALSE (load (text)) << what;
        EXPECT_EQ (allValues (processor), before) << what;
    }

    // A missing path and a folder are refused too, and the values still match the snapshot.
    EXPECT_FALSE (processor.getPresetLibrary()->loadPresetFile (folder / "Missing.tav"));
    (folder / "Folder.tav").createDirectory();
    EXPECT_FALSE (processor.getPresetLibrary()->loadPresetFile (folder / "Folder.tav"));
    EXPECT_EQ (allValues (processor), before);
}

// A repeated parameter with an equal value is accepted, unlike the differing repeat refused above.
// Three leading bytes before the root, a comment, single quotes and swapped attribute order are
// accepted as well.
TEST_F (PresetFileReader, AnyLayoutTheParserAcceptsLoads)
{
    EXPECT_TRUE (load (presetText ("", param ("Attack", "7.0") + param ("Attack", "7"))));
    EXPECT_FLOAT_EQ (realValue (processor, "Attack"), 7.0f);

    EXPECT_TRUE (load ("\xef\xbb\xbf<PARAMETERS_V2><!-- edited by hand --><PARAM value='3' id='Attack'/></PARAMETERS_V2>"));
    EXPECT_FLOAT_EQ (realValue (processor, "Attack"), 3.0f);
}

// Without scFilterVersion, HPF_SC and LPF_SC are migrated: HPF 1.0 becomes 61 and LPF 0.0 becomes
// 191, and 1e0 counts as 1.0. Other values such as 100 and 50 pass through, and values just above
// a half land on the next whole number. With scFilterVersion="1" the values are taken as written.
TEST_F (PresetFileReader, OlderFilesGetTheirSidechainFiltersMigrated)
{
    struct Case { const char* rootAttributes; const char* hpf; const char* lpf; float expectedHpf, expectedLpf; };
    const Case cases[] {
        { "", "1.0", "0.0", 61.0f, 191.0f },
        { "", "0.0", "1.0", 0.0f, 1.0f },
        { "", "100", "50", 100.0f, 50.0f },
        { "", "1e0", "1.5e1", 61.0f, 15.0f },
        { "", "1.50000001", "0.50000001", 2.0f, 1.0f },
        { " scFilterVersion=\"1\"", "1.0", "0.0", 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (load (presetText (c.rootAttributes, param ("HPF_SC", c.hpf) + param ("LPF_SC", c.lpf))));
        EXPECT_FLOAT_EQ (realValue (processor, "HPF_SC"), c.expectedHpf) << c.hpf << c.rootAttributes;
        EXPECT_FLOAT_EQ (realValue (processor, "LPF_SC"), c.expectedLpf) << c.lpf << c.rootAttributes;
    }

    // After the loads, the state's root carries scFilterVersion "1".
    EXPECT_EQ (processor.parameters.state["scFilterVersion"].toString(), "1");
}

// A Clipper value decides SafeLimiterMode whatever mode the file stores: 0.7 gives 1 and 0.2 gives
// 0. Clipper itself is not kept in the state.
TEST_F (PresetFileReader, LegacyClipperDecidesTheLimiterMode)
{
    ASSERT_TRUE (load (presetText ("", param ("SafeLimiterMode", "0.0") + param ("Clipper", "0.7"))));
    EXPECT_FLOAT_EQ (realValue (processor, "SafeLimiterMode"), 1.0f);

    ASSERT_TRUE (load (presetText ("", param ("SafeLimiterMode", "2.0") + param ("Clipper", "0.2"))));
    EXPECT_FLOAT_EQ (realValue (processor, "SafeLimiterMode"), 0.0f);
    EXPECT_FALSE (processor.parameters.state.getChildWithProperty ("id", "Clipper").isValid());
}

// The file's Bypass is ignored and the current one kept. Out-of-range values clamp, so Attack 99
// gives 10 and InGain -50 gives -10. Parameters the file omits return to their defaults, so Drive
// 0.8 becomes 0. isStateA is dropped, while uiAdvPanelOpen is kept.
TEST_F (PresetFileReader, BypassIsKeptValuesClampedAndMissingOnesDefaulted)
{
    setRealValue (processor, "Drive", 0.8f);
    ASSERT_TRUE (load (presetText (" isStateA=\"1\" uiAdvPanelOpen=\"1\"",
                                   param ("Bypass", "1.0") + param ("Attack", "99") + param ("InGain", "-50"))));

    EXPECT_FLOAT_EQ (realValue (processor, "Bypass"), 0.0f);
    EXPECT_FLOAT_EQ (realValue (processor, "Attack"), 10.0f);
    EXPECT_FLOAT_EQ (realValue (processor, "InGain"), -10.0f);
    EXPECT_FLOAT_EQ (realValue (processor, "Drive"), 0.0f);
    EXPECT_FLOAT_EQ (realValue (processor, "LPF_SC"), 191.0f);
    EXPECT_FALSE (processor.parameters.state.hasProperty ("isStateA"));
    EXPECT_EQ (processor.parameters.state["uiAdvPanelOpen"].toString(), "1");

    setRealValue (processor, "Bypass", 1.0f);
    setRealValue (processor, "Mix", 0.2f);
    // An empty root is a valid preset: every parameter except Bypass goes back to its default, so
    // Mix 0.2 returns to 1 and Attack to 5.
    ASSERT_TRUE (load ("<PARAMETERS_V2/>"));
    EXPECT_FLOAT_EQ (realValue (processor, "Bypass"), 1.0f);
    EXPECT_FLOAT_EQ (realValue (processor, "Mix"), 1.0f);
    EXPECT_FLOAT_EQ (realValue (processor, "Attack"), 5.0f);
}

// Loads each installed factory file from the library root and compares every parameter with the
// value stored in the file.
TEST_F (PresetFileReader, EveryFactoryPresetLoadsItsValues)
{
    auto* library = processor.getPresetLibrary();

    for (const auto& preset : library->shippedPresetList())
    {
        const auto file = library->getRootFolder().getChildFile (preset.targetPath);
        ASSERT_TRUE (library->loadPresetFile (file)) << preset.embeddedFileName;

        const auto xml = juce::XmlDocument::parse (file);
        for (auto* child : xml->getChildIterator())
        {
            const auto id = child->getStringAttribute ("id");
            const auto expected = child->getDoubleAttribute ("value");
            // The tolerance scales with magnitude: for Release 76.85 it allows about 0.0078,
            // enough for float rounding of the stored decimals.
            EXPECT_NEAR (realValue (processor, id.toRawUTF8()), expected, 1.0e-4 * (1.0 + std::abs (expected)))
                << preset.embeddedFileName << " " << id;
        }
    }
}
