/*
 * Checks OutsideXml::parse, which reads a byte range into a juce::XmlElement tree within a nesting
 * limit or returns nullptr, and checks StrictUtf8::isValid. Accepted input is judged against
 * juce::parseXML on the same text, through isEquivalentTo and through a single-line serialisation
 * of each tree. The refusal cases cover declarations, entities, damaged UTF-8, broken structure
 * and the nesting and attribute limits. The last test feeds deeply nested data through the
 * processor's state calls and expects its state unchanged.
 */
#include "slots/SlotTestHelpers.h"

#include "processor/OutsideXml.h"
#include "processor/presets/EmbeddedPresets.h"
#include "processor/StrictUtf8.h"

#include <gtest/gtest.h>

namespace
{
// Depth passed to every parse here: nested (32) is accepted and nested (33) refused.
constexpr int depthLimit = 32;

// `depth` nested elements with `inside` in each start tag's place before its first child.
std::string nested (int depth, const std::string& inside = {})
{
    // For example, nested (2, "x") gives <a>x<a>x</a></a>.
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += "<a>" + inside;

    for (int i = 0; i < depth; ++i)
        text += "</a>";

    return text;
}

std::unique_ptr<juce::XmlElement> parse (const std::string& text, int maxDepth = depthLimit)
{
    return OutsideXml::parse (text.data(), text.size(), maxDepth);
}

juce::String singleLine (const juce::XmlElement& xml)
{
    // Comparing this text as well as isEquivalentTo shows a differing tree as a readable string
    // when an expectation fails.
    return xml.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}
} // namespace

TEST (StrictUtf8, RefusesEveryFormTheStandardRefuses)
{
    struct Case { const char* name; std::string bytes; bool valid; };
    const Case cases[] {
        { "ASCII", "plain", true },
        { "two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", true },
        { "the last code point", "\xf4\x8f\xbf\xbf", true },
        { "overlong two bytes", "\xc0\xaf", false },
        { "overlong three bytes", "\xe0\x80\xaf", false },
        { "overlong four bytes", "\xf0\x80\x81\x81", false },
        { "a surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "a lead byte beyond F4", "\xf5\x80\x80\x80", false },
        { "a lone continuation byte", "a\x80", false },
        { "cut off at the end", "a\xe2\x82", false },
        { "a missing continuation", "\xe2\x28\xa1", false },
    };

    // isValid gets the byte count, so each case is checked on exactly its own bytes; the name in
    // the message tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ (StrictUtf8::isValid (c.bytes.data(), c.bytes.size()), c.valid) << c.name;
}

// What our own writer produces comes back as the same tree JUCE's parser gave.
TEST (OutsideXml, ReadsOurOwnDocumentsAsJuceDoes)
{
    juce::XmlElement root ("KorvaState");
    // Holds a tab, ampersand, quotes, angle brackets, a non-ASCII character and a newline, all of
    // which need escaping inside an attribute.
    root.setAttribute ("presetAPath", juce::String::fromUTF8 ("User/Tab\there & \"there\" <\xc3\xa9>\nline"));
    root.setAttribute ("empty", "");
    root.createNewChildElement ("STATE_A")->addTextElement ("12.abc+.");
    root.createNewChildElement ("PARAM")->setAttribute ("value", 0.29999998211860657);

    // Both the indented default format and the single-line one are read, so whitespace between
    // elements must not change the tree.
    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
    {
        const auto text = root.toString (format).toStdString();
        const auto ours = parse (text);
        const auto juces = juce::parseXML (juce::String (text));
        ASSERT_NE (ours, nullptr);
        EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false));
        EXPECT_EQ (singleLine (*ours), singleLine (*juces));
    }
}

// The eleven factory presets, a saved host state with keys in odd characters and the slot states
// inside it parse to the tree JUCE's parser gave them.
TEST (OutsideXml, OurFilesAndStatesParseToTheSameTreeAsBefore)
{
    // Both parsers must accept the text and build the same tree; the name tags each failure with
    // its source.
    const auto expectSameTree = [] (const char* text, size_t size, const juce::String& name)
    {
        const auto ours = OutsideXml::parse (text, size, depthLimit);
        const auto juces = juce::parseXML (juce::String::createStringFromData (text, (int) size));
        ASSERT_NE (ours, nullptr) << name;
        ASSERT_NE (juces, nullptr) << name;
        EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false)) << name;
        EXPECT_EQ (singleLine (*ours), singleLine (*juces)) << name;
    };

    for (const auto& preset : EmbeddedPresets::shippedPresetList())
    {
        const auto data = EmbeddedPresets::findByFileName (preset.embeddedFileName);
        ASSERT_TRUE (data.isValid()) << preset.embeddedFileName;
        expectSameTree (static_cast<const char*> (data.bytes), data.size, preset.embeddedFileName);
    }

    using namespace SlotTest;
    KorvaAudioProcessor p;
    setReal (p, "Attack", 7.25f);
    // A slot key with characters that need escaping puts them into the saved state's text.
    p.setSlotPresetKey (0, juce::String::fromUTF8 ("User/Tab\there & \"quotes\" <\xc3\xa9>\nline \xf0\x9f\x8e\xb5"));
    p.setSlotPresetKey (1, "Factory/Default");
    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    // The XML text starts eight bytes into the saved block, and strlen ends it at the first zero
    // byte after that.
    const auto* text = static_cast<const char*> (saved.getData()) + 8;
    expectSameTree (text, std::strlen (text), "host state");

    for (int slot = 0; slot < 2; ++slot)
    {
        juce::MemoryBlock blob;
        // Each slot must yield a blob before its text, found the same way, is compared.
        ASSERT_TRUE (p.getSlotState (slot, blob));
        const auto* slotText = static_cast<const char*> (blob.getData()) + 8;
        expectSameTree (slotText, std::strlen (slotText), "slot state " + juce::String (slot));
    }
}

TEST (OutsideXml, TextRunsCommentsAndCdataFormTheTreeJuceBuilds)
{
    // Whitespace-only runs between elements, a comment inside text, CDATA including an empty
    // section, character references, and a byte-order mark with a declaration and CRLF line ends.
    const std::string cases[] {
        "<r>\n  <a/>\n  <!-- note -->\n</r>",
        "<r> one <!-- c --> two <a/>three</r>",
        "<r><![CDATA[ <raw> ]]>after<![CDATA[]]></r>",
        "<r>&lt;&#65;&#x42;&amp;&quot;&apos;&gt;</r>",
        "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a='x\r\ny'>line\r\nend</r>",
    };

    for (const auto& text : cases)
    {
        const auto ours = parse (text);
        const auto juces = juce::parseXML (juce::String::createStringFromData (text.data(), (int) text.size()));
        ASSERT_NE (ours, nullptr) << text;
        ASSERT_NE (juces, nullptr) << text;
        // Only the child-element count and the gathered text are compared, and ours must hold a
        // plain LF wherever JUCE's text keeps a CRLF pair.
        EXPECT_EQ (ours->getNumChildElements(), juces->getNumChildElements()) << text;
        EXPECT_EQ (ours->getAllSubText(), juces->getAllSubText().replace ("\r\n", "\n")) << text;
    }
}

TEST (OutsideXml, RefusesWhatNoneOfOurDocumentsHold)
{
    struct Case { const char* name; std::string text; };
    const Case cases[] {
        { "a document type", "<!DOCTYPE r><r/>" },
        { "an entity declaration", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>" },
        { "a processing instruction", "<r><?pi x?></r>" },
        { "a processing instruction before the root", "<?xml-stylesheet href='a'?><r/>" },
        { "an undeclared entity", "<r>&nbsp;</r>" },
        { "a numeric entity cut off by the end", "<a>&#xe" },
        { "a numeric entity for no character", "<r>&#0;</r>" },
        { "a numeric entity beyond Unicode", "<r>&#x110000;</r>" },
        { "a \"base64:\" attribute", "<r base64:x=\"-1.AAAA\"/>" },
        { "an unterminated root", "<PARAMETERS_V2" },
        { "an unclosed root", "<PARAMETERS_V2>" },
        { "a byte-order mark alone", "\xef\xbb\xbf" },
        { "nothing", "" },
        { "overlong UTF-8 in an attribute", "<r a=\"\xf0\x80\x81\x81\"/>" },
        { "overlong UTF-8 in text", "<r>\xc0\xaf</r>" },
        { "a repeated attribute", "<r a=\"1\" a=\"2\"/>" },
        { "a second root", "<r/><r/>" },
        { "an empty processing instruction", "<a><?" "?>b" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parse (c.text), nullptr) << c.name;

    // The XML declaration, unlike the processing instructions above, must still be accepted.
    EXPECT_NE (parse ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>"), nullptr) << "the XML declaration";
}

TEST (OutsideXml, NestingAndAttributeCountAreBounded)
{
    // Five thousand sibling PARAM elements stay at depth two, so breadth is not limited the way
    // nesting is.
    std::string flat = "<PARAMETERS_V2>";

    for (int i = 0; i < 5000; ++i)
        flat += "<PARAM id=\"Mix\" value=\"1\"/>";

    flat += "</PARAMETERS_V2>";

    // Builds an empty element with count attributes; for example, attributes (2) gives <r a0=""
    // a1=""/>.
    const auto attributes = [] (int count)
    {
        std::string text = "<r";

        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string (i) + "=\"\"";

        return text + "/>";
    };

    struct Case { const char* name; std::string text; bool accepted; };
    // The case with closers hidden in attribute values, a comment and CDATA must be refused, since
    // those closers end nothing and leave its 40 levels above the limit of 32.
    const Case cases[] {
        { "many siblings", flat, true },
        { "at the depth limit", nested (depthLimit), true },
        { "one level more", nested (depthLimit + 1), false },
        { "closers inside quotes, comments and CDATA close nothing", nested (40, "<b x=\"/>\" y='</a>'/><!-- </a> --><![CDATA[</a>]]>"), false },
        { "at the attribute limit", attributes (OutsideXml::maxAttributesPerElement), true },
        { "one attribute more", attributes (OutsideXml::maxAttributesPerElement + 1), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parse (c.text) != nullptr, c.accepted) << c.name;

    // The accepted flat tree keeps every sibling, not just a prefix.
    const auto tree = parse (flat);
    ASSERT_NE (tree, nullptr);
    EXPECT_EQ (tree->getNumChildElements(), 5000);
}

// A saved state or a pasted slot state nested far deeper than the code that copies and frees the
// tree can follow on a host's thread is refused like any other damaged data.
TEST (OutsideXml, DeeplyNestedStatesAreRefusedWithNothingChanged)
{
    using namespace SlotTest;
    KorvaAudioProcessor p;
    setReal (p, "Mix", 0.4f);
    juce::MemoryBlock before, after;
    // The state and the change counter are taken before the bad data, so any partial load shows up
    // as a difference afterwards.
    p.getStateInformation (before);
    const auto counter = p.getStateChangeCounter();

    // 200000 levels of <a>, far past the limit, inside an otherwise valid host state root.
    const auto hostState = binaryXml ("<KorvaState>" + nested (200000) + "</KorvaState>");
    // setStateInformation returns nothing, so its refusal is checked only through the unchanged
    // state below.
    p.setStateInformation (hostState.getData(), (int) hostState.getSize());

    const auto slotState = binaryXml ("<PARAMETERS_V2>" + nested (200000) + "</PARAMETERS_V2>");
    EXPECT_FALSE (p.storeSlotState (1, slotState));
    EXPECT_FALSE (p.applyStateBlob (slotState));

    p.getStateInformation (after);
    // Equal saved blocks, an unchanged counter and the same Mix value show that none of the three
    // calls touched the processor.
    EXPECT_EQ (after, before);
    EXPECT_EQ (p.getStateChangeCounter(), counter);
    EXPECT_FLOAT_EQ (real (p, "Mix"), 0.4f);
}
