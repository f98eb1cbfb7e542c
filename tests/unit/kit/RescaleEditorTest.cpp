/*
 * Tests tavRescale::Editor, which shows a DesignEditor at its design size of 896 by 384 and scales
 * it on a Surface to a stored percentage. Each test starts and ends with no settings file.
 * FakeHost either follows the editor's size requests or refuses them. The tests stop the surface's
 * timer and tick it by hand to count steps. A picked size becomes the chosen percent, and is
 * written, only after the host has shown it on two ticks. A refused request is dropped after
 * requestTimeoutMs and the host's size is asked back.
 */
#include "RescaleFixtures.h"

#include "kit/rescale/Editor.h"

#include <gtest/gtest.h>

namespace RescaleEditorTest
{
using namespace RescaleFixtures;
using tavRescale::Surface;

namespace
{
class RescaleEditor : public testing::Test
{
protected:
    void SetUp() override { settingsFile().deleteFile(); }
    void TearDown() override { settingsFile().deleteFile(); }

    std::unique_ptr<tavRescale::Editor> makeEditor()
    {
        return std::make_unique<tavRescale::Editor> (processor, std::make_unique<DesignEditor> (processor),
                                                     productName, juce::Font (18.0f));
    }

    // One tick of the surface, as its timer would run it; the tests stop the timer to count ticks.
    static void tick (Surface& surface) { surface.timerCallback(); }

    // Shows the editor in a host and lets the first size request be confirmed.
    static void confirmFirstSize (Surface& surface)
    {
        // With the timer stopped, only the hand-made ticks advance the size logic.
        surface.stopTimer();
        tick (surface);
        tick (surface);
        // After two ticks the first size is confirmed: a current percent is set and nothing is
        // pending.
        ASSERT_NE (surface.getSizeLogic().getCurrentPercent(), 0);
        ASSERT_EQ (surface.getSizeLogic().getPendingPercent(), 0);
    }

    static int storedPercent() { return tavRescale::readStoredPercent (settingsName); }

    TestProcessor processor;
};
} // namespace

TEST_F (RescaleEditor, TheSettingsFileLiesInTheMakersFolderOfTheApplicationData)
{
    // The file name joins the product name with "Rescale-" inside the Tavrix folder.
    const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Tavrix").getChildFile ("Rescale-KORVA.settings");
    EXPECT_EQ (settingsFile(), expected);
    EXPECT_TRUE (expected.isAChildOf (juce::File ("~"))) << "the tests' temporary home";

    writeStoredPercent (150);
    const auto text = settingsFile().loadFileAsString();
    EXPECT_TRUE (text.contains ("<PROPERTIES>")) << text;
    EXPECT_TRUE (text.contains ("name=\"percent\" val=\"150\"")) << text;
}

TEST_F (RescaleEditor, TheStoredChoiceGivesTheFirstSize)
{
    // "abc", 120 and no value all fall back to 100 %. Valid picks scale both sides: at 75 % that
    // is 896 × 0.75 = 672 and 384 × 0.75 = 288.
    const std::vector<std::pair<juce::var, juce::Point<int>>> cases {
        { juce::var ("abc"), { 896, 384 } },
        { juce::var (120), { 896, 384 } },
        { juce::var(), { 896, 384 } },
        { juce::var (75), { 672, 288 } },
        { juce::var (150), { 1344, 576 } },
        { juce::var (200), { 1792, 768 } },
    };

    for (const auto& [stored, size] : cases)
    {
        writeStoredPercent (stored);
        const auto editor = makeEditor();
        EXPECT_EQ (juce::Point<int> (editor->getWidth(), editor->getHeight()), size) << stored.toString();
        EXPECT_EQ (editor->getContentEditor().getWidth(), 896) << "the content keeps its design size";
    }
}

TEST_F (RescaleEditor, APickIsSavedOnlyAfterTheHostShowedItOnTwoTicks)
{
    const auto editor = makeEditor();
    FakeHost host (*editor, FakeHost::Mode::follows);
    auto& surface = editor->getSurface();
    confirmFirstSize (surface);
    EXPECT_FALSE (settingsFile().existsAsFile()) << "the first size is not a pick";

    // A following host takes the new size at once; 896 × 2 = 1792.
    surface.applyScalePercent (200, true);
    EXPECT_EQ (host.getBounds().getWidth(), 1792);
    EXPECT_EQ (host.getBounds().getHeight(), 768);

    // One tick is not enough: nothing is written and the chosen percent stays 100.
    tick (surface);
    EXPECT_FALSE (settingsFile().existsAsFile());
    EXPECT_EQ (surface.getSizeLogic().getChosenPercent(), 100);

    // The second tick both writes 200 and makes it the chosen percent.
    tick (surface);
    EXPECT_EQ (storedPercent(), 200);
    EXPECT_EQ (surface.getSizeLogic().getChosenPercent(), 200);
}

TEST_F (RescaleEditor, ARefusingHostIsAskedBackAfterOneAndAHalfSecondsWithTheFileUnchanged)
{
    writeStoredPercent (100);
    const auto before = settingsFile().loadFileAsString();

    const auto editor = makeEditor();
    FakeHost host (*editor, FakeHost::Mode::refuses);
    auto& surface = editor->getSurface();
    confirmFirstSize (surface);

    surface.applyScalePercent (150, true);
    EXPECT_EQ (editor->getWidth(), 1344);
    tick (surface);
    EXPECT_EQ (surface.getSizeLogic().getPendingPercent(), 150) << "still waiting for the host";

    // The sleep outlasts the request timeout by 50 ms, so the next tick gives up on the request.
    juce::Thread::sleep ((int) tavRescale::SizeLogic::requestTimeoutMs + 50);
    tick (surface);

    EXPECT_EQ (editor->getWidth(), 896) << "asked back to the size the host shows";
    EXPECT_EQ (editor->getHeight(), 384);
    EXPECT_EQ (surface.getSizeLogic().getPendingPercent(), 0);
    EXPECT_EQ (surface.getSizeLogic().getChosenPercent(), 100);
    // A refused pick leaves the settings file byte for byte as it was.
    EXPECT_EQ (settingsFile().loadFileAsString(), before);
}

TEST_F (RescaleEditor, TheCornerButtonSitsInTheContentsCornerScaledWithIt)
{
    writeStoredPercent (150);
    const auto editor = makeEditor();
    auto& surface = editor->getSurface();
    auto& button = surface.getResizeButton();

    // At 150 % the content's 860, 350, 28 become 1290, 525, 42 on the surface.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (860, 350, 28, 28)) << "in content pixels";
    EXPECT_EQ (surface.getLocalArea (&button, button.getLocalBounds()), juce::Rectangle<int> (1290, 525, 42, 42));
    EXPECT_EQ (surface.getLocalArea (&editor->getContentEditor(), editor->getContentEditor().getLocalBounds()),
               juce::Rectangle<int> (0, 0, 1344, 576));
    EXPECT_EQ (button.getName(), "Interface size");
    EXPECT_EQ (button.getTooltip(), "Interface size");
    EXPECT_FALSE (button.getWantsKeyboardFocus());
}

TEST_F (RescaleEditor, AContentThatResizesItselfBecomesTheNewDesign)
{
    writeStoredPercent (150);
    const auto editor = makeEditor();
    FakeHost host (*editor, FakeHost::Mode::follows);
    auto& surface = editor->getSurface();
    confirmFirstSize (surface);

    surface.showSizeMenu();
    ASSERT_NE (surface.getMenuBox(), nullptr);

    // Resizing the content while the size menu is open takes it as the new design.
    editor->getContentEditor().setSize (1000, 400);

    EXPECT_EQ (surface.getDesignSize(), juce::Point<int> (1000, 400));
    EXPECT_EQ (surface.getMenuBox(), nullptr) << "the menu closes at once";
    EXPECT_EQ (surface.getMenuState(), Surface::MenuState::closed);
    // The stored 150 % applies to the new design: 1000 × 1.5 = 1500 and 400 × 1.5 = 600.
    EXPECT_EQ (juce::Point<int> (editor->getWidth(), editor->getHeight()), juce::Point<int> (1500, 600));
    // The button keeps its distance from the content's corner: 1000 - 36 = 964 and 400 - 34 = 366,
    // as 860 and 350 were for 896 by 384.
    EXPECT_EQ (surface.getResizeButton().getBounds(), juce::Rectangle<int> (964, 366, 28, 28));

    surface.stopTimer();
    // Two more hand ticks confirm the new size with the host.
    tick (surface);
    tick (surface);
    EXPECT_EQ (surface.getSizeLogic().getCurrentPercent(), 150) << "the host shows the new design at 150 %";
}

TEST_F (RescaleEditor, TheHostsQuestionsAndContextReachTheRealEditor)
{
    const auto editor = makeEditor();
    auto& content = dynamic_cast<DesignEditor&> (editor->getContentEditor());

    // Asked about the content, the editor gives the content's answer of 7; asked about itself, it
    // gives -1.
    EXPECT_EQ (editor->getControlParameterIndex (content), 7);
    EXPECT_EQ (editor->getControlParameterIndex (*editor), -1);
    EXPECT_FALSE (editor->supportsHostMIDIControllerPresence (true));
    // The highlight goes on to the content, which records parameter 3.
    editor->setControlHighlight ({ 3, true, juce::Colours::red });
    EXPECT_EQ (content.highlighted, 3);

    struct Context : juce::AudioProcessorEditorHostContext
    {
        std::unique_ptr<juce::HostProvidedContextMenu> getContextMenuForParameter (const juce::AudioProcessorParameter*) const override
        {
            return {};
        }
    } context;

    editor->setHostContext (&context);
    // The content has the context once the editor's timer has run, called here by hand.
    editor->timerCallback();
    EXPECT_EQ (content.getHostContext(), &context);
}
} // namespace RescaleEditorTest
