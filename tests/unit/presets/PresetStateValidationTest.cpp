/*
 * Checks the helpers that vet and repair a saved parameter tree before it is applied.
 * isDecimalNumber parses one number strictly, and validateStateXml accepts or refuses a whole XML
 * state element. conformParameterTree rewrites a ValueTree in place to match the processor's
 * parameters. Two smaller helpers set one PARAM element and bring one value into a parameter's
 * range. A real processor supplies the parameter set, the ranges and the defaults.
 */
#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/PresetStateValidation.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::XmlElement> xmlOf (const char* text)
{
    return juce::XmlDocument::parse (text);
}

// Reads the value attribute of the PARAM child with the given id; a missing child gives an invalid
// tree, whose value reads as 0.
double valueOf (const juce::ValueTree& tree, const char* id)
{
    return (double) tree.getChildWithProperty ("id", id)["value"];
}
} // namespace

TEST (PresetStateValidation, DecimalNumbersAreStrictAndFinite)
{
    // Signs, a leading or trailing dot, an exponent and spaces at either end are allowed. A lone
    // dot, an empty exponent, a comma, hex, words, an inner space and repeated signs or dots are
    // not. 1e999 overflows a double and 1e4294967297 has an exponent beyond 32 bits, so both are
    // refused, while 1e-400 underflows and is still accepted.
    const std::pair<const char*, bool> cases[] {
        { ".5", true }, { "5.", true }, { "-1.5e-3", true }, { " 2 ", true }, { "+7", true }, { "1E+2", true },
        { ".", false }, { "1e", false }, { "1,5", false }, { "0x10", false }, { "inf", false }, { "nan", false },
        { "1e999", false }, { "", false }, { "1 2", false }, { "--1", false }, { "1.2.3", false },
        { "1e4294967297", false }, { "1e-400", true },
    };

    for (const auto& [text, expected] : cases)
    {
        // Reset for each case, so a number left over from the previous case cannot pass.
        double number = 0.0;
        EXPECT_EQ (isDecimalNumber (text, number), expected) << text;
    }

    // Every digit counts, however many there are.
    const std::pair<const char*, double> values[] {
        { "-1.5e-3", -0.0015 },
        { "0.0000000000000000000125", 1.25e-20 },
        { "12345678901234567890123", 1.2345678901234567890123e22 },
        { "0.2999999821186066", 0.2999999821186066 },
    };

    for (const auto& [text, expected] : values)
    {
        double number = 0.0;
        ASSERT_TRUE (isDecimalNumber (text, number)) << text;
        EXPECT_DOUBLE_EQ (number, expected) << text;
    }
}

TEST (PresetStateValidation, ValidationAcceptsOnlyFlatParamTrees)
{
    KorvaAudioProcessor processor;
    // Ids in this list may appear in the tree even though they are not ordinary parameters; the
    // last check below shows that Clipper is refused without it.
    const juce::StringArray clipper { "Clipper" };

    // Root and PARAM names match ignoring case, and extra attributes are ignored. An id may repeat
    // only with a numerically equal value (3 and 3.0). Unknown or empty ids, a missing id or
    // value, a non-number, nested or foreign elements and stray text all fail.
    const std::pair<const char*, bool> cases[] {
        { "<PARAMETERS_V2/>", true },
        { "<parameters_v2><param id='Attack' value='3'/></parameters_v2>", true },
        { "<PARAMETERS_V2 any='x'><PARAM id='Clipper' value='0.7' extra='y'/></PARAMETERS_V2>", true },
        { "<PARAMETERS_V2><PARAM id='Attack' value='3'/><PARAM id='Attack' value='3.0'/></PARAMETERS_V2>", true },
        { "<PARAMETERS_V2><PARAM id='Attack' value='3'/><PARAM id='Attack' value='4'/></PARAMETERS_V2>", false },
        { "<OTHER><PARAM id='Attack' value='3'/></OTHER>", false },
        { "<PARAMETERS_V2><PARAM id='Nope' value='3'/></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2><PARAM id='' value='3'/></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2><PARAM id='Attack'/></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2><PARAM value='3'/></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2><PARAM id='Attack' value='fast'/></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2><PARAM id='Attack' value='3'><PARAM id='Mix' value='1'/></PARAM></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2><OTHER id='Attack' value='3'/></PARAMETERS_V2>", false },
        { "<PARAMETERS_V2>text<PARAM id='Attack' value='3'/></PARAMETERS_V2>", false },
    };

    for (const auto& [text, expected] : cases)
    {
        const auto xml = xmlOf (text);
        ASSERT_NE (xml, nullptr) << text;
        EXPECT_EQ (validateStateXml (*xml, processor.parameters, clipper), expected) << text;
    }

    const auto clipperOnly = xmlOf ("<PARAMETERS_V2><PARAM id='Clipper' value='1'/></PARAMETERS_V2>");
    EXPECT_FALSE (validateStateXml (*clipperOnly, processor.parameters, {}));
}

TEST (PresetStateValidation, ConformClampsDropsAndFillsDefaults)
{
    KorvaAudioProcessor processor;
    // Attack appears twice (99, then 2), Clipper and Bypass are present, HPF_SC lies between whole
    // indices, and a foreign OTHER element and a root attribute come along.
    auto tree = juce::ValueTree::fromXml (*xmlOf (
        "<PARAMETERS_V2 uiAdvPanelOpen='1'><PARAM id='Attack' value='99'/><PARAM id='Attack' value='2'/>"
        "<PARAM id='Clipper' value='1'/><PARAM id='HPF_SC' value='12.4'/><PARAM id='Bypass' value='1'/>"
        "<OTHER/></PARAMETERS_V2>"));

    // Bypass is passed as an id to leave out, so its element is removed.
    ASSERT_TRUE (conformParameterTree (tree, processor.parameters, { "Bypass" }));

    EXPECT_DOUBLE_EQ (valueOf (tree, "Attack"), 10.0);      // clamped to the range end
    EXPECT_DOUBLE_EQ (valueOf (tree, "HPF_SC"), 12.0);      // snapped to whole indices
    EXPECT_DOUBLE_EQ (valueOf (tree, "LPF_SC"), 191.0);     // missing: its default
    // Release is also absent from the input and comes back as 10.
    EXPECT_DOUBLE_EQ (valueOf (tree, "Release"), 10.0);
    // Clipper is not a processor parameter, so it is removed rather than failing the call.
    EXPECT_FALSE (tree.getChildWithProperty ("id", "Clipper").isValid());
    EXPECT_FALSE (tree.getChildWithProperty ("id", "Bypass").isValid());
    // Unknown elements and root attributes are kept as they were.
    EXPECT_TRUE (tree.getChildWithName ("OTHER").isValid());
    EXPECT_EQ (tree["uiAdvPanelOpen"].toString(), "1");
    // 17 PARAM elements, one for each kept parameter with the second Attack gone, plus OTHER.
    EXPECT_EQ (tree.getNumChildren(), 17 + 1);
}

TEST (PresetStateValidation, ConformFailsWithoutTouchingTheTree)
{
    KorvaAudioProcessor processor;

    // A lower-case root name, which validateStateXml accepts, and a bad value that follows a good
    // one both make conform fail.
    for (const char* text : { "<parameters_v2><PARAM id='Attack' value='3'/></parameters_v2>",
                              "<PARAMETERS_V2><PARAM id='Mix' value='0.5'/><PARAM id='Attack' value='x'/></PARAMETERS_V2>" })
    {
        auto tree = juce::ValueTree::fromXml (*xmlOf (text));
        // Snapshot taken so that any partial edit made before the failure would show.
        const auto before = tree.toXmlString();
        EXPECT_FALSE (conformParameterTree (tree, processor.parameters, {})) << text;
        EXPECT_EQ (tree.toXmlString(), before) << text;
    }
}

TEST (PresetStateValidation, SetParamElementValueReplacesOrAppends)
{
    juce::ValueTree tree ("PARAMETERS_V2");
    // The second call replaces the value of the existing Mix element instead of adding another.
    setParamElementValue (tree, "Mix", 0.25);
    setParamElementValue (tree, "Mix", 0.5);
    setParamElementValue (tree, "Drive", 1.0);

    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getChild (0)["id"].toString(), "Mix");
    EXPECT_DOUBLE_EQ ((double) tree.getChild (0)["value"], 0.5);
    EXPECT_EQ (tree.getChild (1).getType().toString(), "PARAM");
}

TEST (PresetStateValidation, NormaliseParameterValueClampsAndSnaps)
{
    KorvaAudioProcessor processor;
    auto& bypass = *processor.parameters.getParameter ("Bypass");
    auto& hpf = *processor.parameters.getParameter ("HPF_SC");

    // Bypass is clamped to the ends of its range; the HPF_SC value 60.6 rounds to the nearest
    // whole index, 61.
    EXPECT_EQ (normaliseParameterValue (bypass, 7.0), 1.0f);
    EXPECT_EQ (normaliseParameterValue (bypass, -2.0), 0.0f);
    EXPECT_EQ (normaliseParameterValue (hpf, 60.6), 61.0f);
}
