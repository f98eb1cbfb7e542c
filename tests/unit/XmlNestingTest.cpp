/*
 * Checks XmlNesting::isWithinDepth against hand-built texts, then checks that the processor
 * refuses deeply nested host and slot states. The first test pairs each text with its expected
 * verdict and also has juce::parseXML accept it where it can, so a false verdict comes from depth
 * alone. The second test wraps nested text with binaryXml and requires the saved state, the change
 * counter and a parameter to be unchanged afterwards.
 */
#include "slots/SlotTestHelpers.h"

#include "processor/XmlNesting.h"

#include <gtest/gtest.h>

namespace
{
// `depth` nested elements with `inside` in each start tag's place before its first child.
std::string nested (int depth, const std::string& inside = {})
{
    // All openings come first and all closings after them, so nested (2, "<b/>") gives
    // "<a><b/><a><b/></a></a>" and the depth equals `depth`.
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += "<a>" + inside;

    for (int i = 0; i < depth; ++i)
        text += "</a>";

    return text;
}

juce::MemoryBlock binaryXml (const std::string& text)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.writeInt (0x21324356);   // JUCE's binary XML magic
    // The length counts the trailing NUL written last, so "<r/>" is stored as length 5 followed by
    // five bytes.
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return blob;
}
} // namespace

TEST (XmlNesting, CountsOnlyWhatTheParserWouldNest)
{
    std::string flat = "<PARAMETERS_V2>";

    // 5000 siblings sit at depth two, so a count that added up elements instead of nesting would
    // fail this case.
    for (int i = 0; i < 5000; ++i)
        flat += "<PARAM id=\"Mix\" value=\"1\"/>";

    flat += "</PARAMETERS_V2>";

    struct Case { const char* name; std::string text; bool within; };
    const Case cases[] {
        { "many siblings", flat, true },
        { "at the limit", nested (XmlNesting::maxDepth), true },
        { "one level more", nested (XmlNesting::maxDepth + 1), false },
        { "quoted closers hide nothing", nested (40, "<b x=\"/>\" y='</a>'/>"), false },
        { "commented closers hide nothing", nested (40, "<!-- </a></a></a> -->"), false },
        { "CDATA closers hide nothing", nested (40, "<![CDATA[</a></a>]]>"), false },
        { "skipped sections open nothing", "<r><!-- <a><a><a> --><![CDATA[<a><a>]]><?pi <a>?></r>", true },
        { "a declaration with an internal subset", "<!DOCTYPE r [<!ELEMENT r ANY>]>" + nested (XmlNesting::maxDepth), true },
        { "a NUL ends the text", nested (3) + '\0' + nested (100), true },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (XmlNesting::isWithinDepth (c.text.data(), c.text.size()), c.within) << c.name;

        // Only the NUL case has a second root after its NUL, so texts holding a NUL skip the
        // parser check.
        if (c.text.find ('\0') == std::string::npos)
        {
            EXPECT_NE (juce::parseXML (juce::String::fromUTF8 (c.text.data(), (int) c.text.size())), nullptr)
                << c.name << ": the case itself must be well-formed";
        }
    }
}

// A saved state or a pasted slot state nested far deeper than the parser's recursion can follow
// on a host's thread is refused like any other damaged data, instead of crashing the host.
TEST (XmlNesting, DeeplyNestedStatesAreRefusedWithNothingChanged)
{
    using namespace SlotTest;
    KorvaAudioProcessor p;
    setReal (p, "Mix", 0.4f);
    juce::MemoryBlock before, after;
    p.getStateInformation (before);
    // Read before the bad data goes in, so the equality at the end shows that nothing counted as a
    // state change.
    const auto counter = p.getStateChangeCounter();

    // 200000 levels, far past XmlNesting::maxDepth, inside an otherwise ordinary root element.
    const auto hostState = binaryXml ("<KorvaState>" + nested (200000) + "</KorvaState>");
    p.setStateInformation (hostState.getData(), (int) hostState.getSize());

    const auto slotState = binaryXml ("<PARAMETERS_V2>" + nested (200000) + "</PARAMETERS_V2>");
    EXPECT_FALSE (p.storeSlotState (1, slotState));
    EXPECT_FALSE (p.applyStateBlob (slotState));

    p.getStateInformation (after);
    EXPECT_EQ (after, before);
    EXPECT_EQ (p.getStateChangeCounter(), counter);
    EXPECT_FLOAT_EQ (real (p, "Mix"), 0.4f);
}
