/*
 * These tests check that a newly opened editor shows the processor's stored UI flags and parameter
 * values. Each test sets state on the fixture's processor first, then calls openEditor, which
 * builds a new editor and returns a test access object for reading its controls. Loops set one
 * value per pass and open a new editor each time, so each pass checks only what the editor reads
 * when it is built. The last test checks that createEditor wraps the content editor in the
 * rescaling editor at its design size.
 */
#include "EditorFixture.h"

#include "kit/rescale/Editor.h"

#include "processor/ParameterIds.h"

#include <PrepareForPlayback.h>

using EditorOpening = EditorFixture;

TEST_F (EditorOpening, AdvancedPanelFollowsTheStoredFlag)
{
    // Both values are run, so a control stuck in one state fails. The panel must open at full or
    // zero alpha, with no cross-fade started by the opening itself.
    for (const auto open : { true, false })
    {
        processor->setUiAdvPanelOpen (open);
        auto access = openEditor();

        EXPECT_EQ (access.advancedPanel().isVisible(), open);
        EXPECT_FLOAT_EQ (access.advancedPanel().getAlpha(), open ? 1.0f : 0.0f);
        EXPECT_EQ (access.advancedToggleButton().getButtonText(), open ? "-" : "+");
        EXPECT_EQ (access.advancedToggleButton().getToggleState(), open);
        EXPECT_FALSE (access.advancedToggleButton().isCrossFadeActive());
    }
}

TEST_F (EditorOpening, BypassDimsEverythingBelowTheTopBarAtOnce)
{
    for (const auto bypassed : { true, false })
    {
        setParameter (ParameterIds::bypass, bypassed ? 1.0f : 0.0f);
        auto access = openEditor();

        EXPECT_EQ (access.bypassDim().isVisible(), bypassed);
        // The 1/255 tolerance allows for JUCE holding a component's alpha as an 8-bit level rather
        // than as the exact float.
        EXPECT_NEAR (access.bypassDim().getAlpha(), bypassed ? 0.8f : 0.0f, 1.0f / 255.0f);
        EXPECT_EQ (access.bypassButton().getToggleState(), bypassed);
    }
}

TEST_F (EditorOpening, LimiterButtonShowsTheStoredMode)
{
    // The float index values 0, 1 and 2 are matched against the button text and, cast to int,
    // against the button's "modeIndex" property.
    const std::pair<float, const char*> modes[] { { 0.0f, "OFF" }, { 1.0f, "SAFE" }, { 2.0f, "AGGRO" } };

    for (const auto& [index, text] : modes)
    {
        setParameter (ParameterIds::safeLimiterMode, index);
        auto access = openEditor();

        EXPECT_EQ (access.limiterModeButton().getButtonText(), text);
        EXPECT_EQ ((int) access.limiterModeButton().getProperties()["modeIndex"], (int) index);
        EXPECT_EQ (access.limiterModeButton().getProperties()["role"].toString(), "clip");
        // A click must not flip the button's toggle state on its own.
        EXPECT_FALSE (access.limiterModeButton().getClickingTogglesState());
    }
}

TEST_F (EditorOpening, VintageModeShowsItsTextAndBackground)
{
    for (const auto vintage : { true, false })
    {
        setParameter (ParameterIds::vintageMode, vintage ? 1.0f : 0.0f);
        auto access = openEditor();

        EXPECT_EQ (access.modButton().getButtonText(), vintage ? "VINTAGE" : "CLASSIC");
        EXPECT_EQ (access.modButton().getToggleState(), vintage);
        EXPECT_TRUE (access.modBackground().isVisible());
        // The background stays visible in both modes, and only its level changes (1 or 0). The
        // next check requires it to be the editor's first, back-most child.
        EXPECT_FLOAT_EQ (access.modBackground().getLevel(), vintage ? 1.0f : 0.0f);
        EXPECT_EQ (editor->getChildren().getFirst(), &access.modBackground());
    }
}

TEST_F (EditorOpening, ChannelModeFollowsDualMonoAndTheBuses)
{
    struct Case { int channels; float dualMono; const char* text; bool enabled; };
    // With two channels the text follows dualMono and the button stays enabled. With one channel
    // the text is "MONO" and the button is disabled whatever dualMono is.
    const Case cases[] { { 2, 1.0f, "DUAL MONO", true }, { 2, 0.0f, "STEREO", true }, { 1, 1.0f, "MONO", false }, { 1, 0.0f, "MONO", false } };

    for (const auto& c : cases)
    {
        // The processor is prepared with the case's channel count before the editor opens, so the
        // editor reads that bus layout when it is built.
        prepareForPlayback (*processor, 48000.0, 512, c.channels);
        setParameter (ParameterIds::dualMono, c.dualMono);
        auto access = openEditor();

        EXPECT_EQ (access.channelModeButton().getButtonText(), c.text) << c.channels << " " << c.dualMono;
        EXPECT_EQ (access.channelModeButton().isEnabled(), c.enabled) << c.channels;
        // Resources are released so the next case's prepareForPlayback starts from a released
        // processor.
        processor->releaseResources();
    }
}

TEST_F (EditorOpening, SlotButtonsFollowTheActiveSlot)
{
    auto access = openEditor();
    EXPECT_TRUE (access.slotAButton().isHighlighted());
    EXPECT_FALSE (access.slotBButton().isHighlighted());

    // The slot is switched before a second editor is opened, so the highlight is checked as read
    // at construction.
    processor->switchToSlotB();
    auto reopened = openEditor();
    EXPECT_FALSE (reopened.slotAButton().isHighlighted());
    EXPECT_TRUE (reopened.slotBButton().isHighlighted());
}

TEST_F (EditorOpening, DeveloperPanelStartsAfresh)
{
    // With the V3 flag set before opening, all three developer knobs still start at 50 and show
    // "50%". The release-mode button starts off and disabled.
    processor->setDevV3 (true);
    auto access = openEditor();

    for (auto* knob : { &access.devSpeedKnob(), &access.devTailKnob(), &access.devDcKnob() })
    {
        EXPECT_EQ (knob->getValue(), 50.0);
        EXPECT_EQ (knob->getTextFromValue (knob->getValue()), "50%");
    }

    EXPECT_FALSE (access.devReleaseModeButton().getToggleState());
    EXPECT_FALSE (access.devReleaseModeButton().isEnabled());
    EXPECT_TRUE (access.devV3Button().getToggleState());
    EXPECT_TRUE (access.devV3Button().isEnabled());
    // The developer panel takes the advanced panel's exact bounds, so the two occupy the same
    // place. Both it and the info panel start hidden.
    EXPECT_EQ (access.devPanel().getBounds(), access.advancedPanel().getBounds());
    EXPECT_FALSE (access.devPanel().isVisible());
    EXPECT_FALSE (access.infoPanel().isVisible());
}

TEST_F (EditorOpening, ShowsTheVersionAndTheFixedTexts)
{
    auto access = openEditor();

    EXPECT_EQ (access.versionLabel().getText(), "KORVA v1.5.4");
    EXPECT_EQ (access.ratioValueLabel().getText(), "ratio");
    EXPECT_EQ (access.presetDisplay().getButtonText(), " Default ");
    EXPECT_EQ (access.trafoInButton().getButtonText(), "TRAFO IN");
    EXPECT_EQ (access.trafoOutButton().getButtonText(), "TRAFO OUT");
    EXPECT_EQ (access.releaseShapeLabel().getText(), "dc");
    EXPECT_EQ (access.mixLabel().getText(), "mix");
    // The side-chain filter's text for a value of 0 reads "SC HPF: OFF".
    EXPECT_EQ (access.scHpfControl().valueText (0.0f), "SC HPF: OFF");

    // Each knob's "knob_type" property names its look. The developer speed knob is included, so
    // knobs on the hidden panel carry the property too.
    const std::pair<InteractiveSlider*, const char*> knobTypes[] {
        { &access.inGainKnob(), "red" }, { &access.outGainKnob(), "red" }, { &access.attackKnob(), "black" },
        { &access.releaseKnob(), "black" }, { &access.ratioSlider(), "slider" }, { &access.driveKnob(), "orange" },
        { &access.detailKnob(), "orange" }, { &access.depthKnob(), "orange" }, { &access.releaseShapeKnob(), "black" },
        { &access.mixKnob(), "black" }, { &access.devSpeedKnob(), "black" },
    };
    for (const auto& [knob, type] : knobTypes)
        EXPECT_EQ (knob->getProperties()["knob_type"].toString(), type);
}

TEST_F (EditorOpening, CreateEditorWrapsTheEditorForRescalingAtItsDesignSize)
{
    // createEditor hands over ownership, and the unique_ptr deletes the wrapper, and with it the
    // content, at the end of the test.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
    // ASSERT_NE stops the test here if the cast fails, before the wrapper is dereferenced.
    auto* rescaling = dynamic_cast<tavRescale::Editor*> (created.get());
    ASSERT_NE (rescaling, nullptr);
    EXPECT_NE (dynamic_cast<KorvaAudioProcessorEditor*> (&rescaling->getContentEditor()), nullptr);
    // The created editor reports 896 x 384, the design size.
    EXPECT_EQ (created->getWidth(), 896);
    EXPECT_EQ (created->getHeight(), 384);
}
