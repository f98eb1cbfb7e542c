// Hostile bytes met on every road outside data takes into the processor: each one is refused
// within a bounded time and changes nothing (under the sanitizer build, with no report either).
#include "presets/PresetTestSupport.h"
#include "slots/SlotTestHelpers.h"

#include "processor/ValueTexts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace HostileInputTest
{
using namespace SlotTest;

namespace
{
// Runs the call on its own thread; a call that does not return in time ends the test program,
// since a hung thread cannot be taken back.
template <typename Call>
void withinBoundedTime (const std::string& name, Call&& call)
{
    auto task = std::async (std::launch::async, std::forward<Call> (call));

    if (task.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
    {
        std::fprintf (stderr, "%s did not return\n", name.c_str());
        std::_Exit (EXIT_FAILURE);
    }

    task.get();
}

std::string base64 (const juce::MemoryBlock& blob)
{
    return blob.toBase64Encoding().toStdString();
}

// A host state whose two slots both hold the text as their state.
std::string stateWithSlots (const std::string& slotText)
{
    const auto slot = base64 (binaryXml (slotText));
    return "<KorvaState scFilterVersion=\"1\"><STATE_A>" + slot + "</STATE_A><STATE_B>" + slot + "</STATE_B></KorvaState>";
}

struct Observed
{
    std::vector<float> values;
    juce::String tree;
    juce::MemoryBlock state;

    bool operator== (const Observed& other) const
    {
        return values == other.values && tree == other.tree && state == other.state;
    }
};

struct HostileInput : ::testing::Test
{
    HostileInput()
    {
        setReal (processor, "Attack", 2.0f);
        setReal (processor, "Mix", 0.3f);
    }

    Observed observe()
    {
        Observed observed { {}, processor.parameters.copyState().toXmlString(), {} };

        for (auto* parameter : processor.getParameters())
            observed.values.push_back (parameter->getValue());

        processor.getStateInformation (observed.state);
        return observed;
    }

    void expectPresetRefused (const std::string& name, const std::string& bytes)
    {
        const auto file = folder / "Hostile.tav";
        ASSERT_TRUE (writeBytes (file, bytes));
        const auto before = observe();

        withinBoundedTime (name, [&] { EXPECT_FALSE (processor.getPresetLibrary()->loadPresetFile (file)) << name; });
        EXPECT_TRUE (observe() == before) << name;
    }

    void expectStateRefused (const std::string& name, const juce::MemoryBlock& blob)
    {
        const auto before = observe();
        const auto counter = processor.getStateChangeCounter();

        withinBoundedTime (name, [&] { processor.setStateInformation (blob.getData(), (int) blob.getSize()); });
        EXPECT_TRUE (observe() == before) << name;
        EXPECT_EQ (processor.getStateChangeCounter(), counter) << name;
    }

    // The text as a preset file, as a host state and as the state of both slots in a host state.
    void expectRefusedEverywhere (const std::string& name, const std::string& text)
    {
        expectPresetRefused (name + " (preset file)", text);
        expectStateRefused (name + " (host state)", binaryXml (text));
        expectStateRefused (name + " (slot state)", binaryXml (stateWithSlots (text)));
    }

    TemporaryFolder folder;
    KorvaAudioProcessor processor;
};
} // namespace

TEST_F (HostileInput, HostileDocumentsAreRefusedQuicklyWithNothingChanged)
{
    std::string attributes = "<PARAMETERS_V2";

    for (int i = 0; i < 5000; ++i)
        attributes += " a" + std::to_string (i) + "=\"\"";

    const std::pair<const char*, std::string> cases[] {
        { "an empty processing instruction (endless loop)", "<a><?" "?>b" },
        { "a processing instruction in the tree", "<PARAMETERS_V2><?x?></PARAMETERS_V2>" },
        { "a numeric entity cut off by the end (over-read)", "<a>&#xe" },
        { "a byte-order mark alone (over-read)", "\xef\xbb\xbf" },
        { "an unterminated root", "<PARAMETERS_V2" },
        { "overlong UTF-8 in a value", "<PARAMETERS_V2><PARAM id=\"Mix\" value=\"\xf0\x80\x81\x81\"/></PARAMETERS_V2>" },
        { "a surrogate in an attribute", "<PARAMETERS_V2 x=\"\xed\xa0\x80\"/>" },
        { "a document type declaring entities", "<!DOCTYPE PARAMETERS_V2 [<!ENTITY v \"1\">]>"
                                                "<PARAMETERS_V2><PARAM id=\"Mix\" value=\"&v;\"/></PARAMETERS_V2>" },
        { "an undeclared entity", "<PARAMETERS_V2><PARAM id=\"Mix\" value=\"&one;\"/></PARAMETERS_V2>" },
        { "a \"base64:\" attribute claiming any size", "<PARAMETERS_V2 base64:x=\"-1.AAAA\"/>" },
        { "thousands of attributes", attributes + "/>" },
    };

    for (const auto& [name, text] : cases)
        expectRefusedEverywhere (name, text);
}

TEST_F (HostileInput, OverlongUtf8InARestoredKeyRefusesTheState)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    auto text = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize())
                    ->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
    const auto key = text.find ("presetAPath=\"") + 13;
    text.insert (key, "\xf0\x80\x81\x81");

    expectStateRefused ("overlong UTF-8 in a preset key", binaryXml (text));
}

TEST_F (HostileInput, TypedTextIsCheckedBeforeAnyNumberIsRead)
{
    const std::pair<const char*, float> cases[] {
        { "1e9999999999khz", 0.0f },   // JUCE's reader overflows on the exponent
        { "5abc kHz", 0.0f },          // JUCE's reader takes the 5
        { "1e2khz", 0.0f },
        { "0.5 kHz", 500.0f },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (ValueTexts::parseParameterText (text), expected) << text;

    EXPECT_EQ (ValueTexts::parseLpfText ("1e9999999999khz"), 0.0f);
    EXPECT_EQ (ValueTexts::parseHpfText ("5abc kHz"), 0.0f);
}

// A child accepted as "PARAM" in another letter case is a "PARAM": its value applies and it is
// saved back under its proper name.
TEST_F (HostileInput, ParamTagsInAnyCaseApplyAndAreSavedAsParam)
{
    const auto file = folder / "Cased.tav";
    ASSERT_TRUE (writeBytes (file, presetText (" scFilterVersion=\"1\"", "  <PARaM id=\"Attack\" value=\"7.0\"/>\n")));
    ASSERT_TRUE (processor.getPresetLibrary()->loadPresetFile (file));
    EXPECT_FLOAT_EQ (real (processor, "Attack"), 7.0f);

    const auto tree = processor.parameters.copyState();
    EXPECT_EQ (tree.getNumChildren(), 18);

    for (const auto& child : tree)
        EXPECT_EQ (child.getType().toString(), "PARAM");

    setReal (processor, "Attack", 1.0f);
    const auto legacy = binaryXml ("<PARAMETERS_V2 scFilterVersion=\"1\"><param id=\"Attack\" value=\"3.0\"/></PARAMETERS_V2>");
    processor.setStateInformation (legacy.getData(), (int) legacy.getSize());
    EXPECT_FLOAT_EQ (real (processor, "Attack"), 3.0f);

    juce::MemoryBlock slot;
    ASSERT_TRUE (processor.getSlotState (1, slot));
    const auto xml = juce::AudioProcessor::getXmlFromBinary (slot.getData(), (int) slot.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_NE (xml->getChildByAttribute ("id", "Attack"), nullptr);

    for (const auto* child : xml->getChildIterator())
        EXPECT_EQ (child->getTagName(), "PARAM");
}

// Repeated elements with equal values are valid; a slot state made of sixty thousand of
// them is still restored in bounded time.
TEST_F (HostileInput, ManyRepeatedElementsRestoreInBoundedTime)
{
    std::string slot = "<PARAMETERS_V2 scFilterVersion=\"1\">";

    for (int i = 0; i < 60000; ++i)
        slot += "<PARAM id=\"Attack\" value=\"7\"/>";

    const auto blob = binaryXml (stateWithSlots (slot + "</PARAMETERS_V2>"));
    withinBoundedTime ("repeated elements", [&] { processor.setStateInformation (blob.getData(), (int) blob.getSize()); });
    EXPECT_FLOAT_EQ (real (processor, "Attack"), 7.0f);
}
} // namespace HostileInputTest
