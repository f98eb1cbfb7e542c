/*
 * Tests how the editor, inside the rescaling wrapper, hands automation targets to a host. Under
 * AAX a GestureShield covers the editor and stays the front child, and each parameter-bound
 * control carries its parameter index in a component property. A click with chord() over an
 * enabled control then gives that index to the host rather than to the control. Under VST3 and
 * Undefined there is no shield or tag, and every index is -1. HostStandIn clicks through the
 * wrapper and records what it receives, and makeProcessor rebuilds the processor so each test
 * picks its wrapper type before construction.
 */
#include "EditorFixture.h"

#include "GestureRecorder.h"
#include "kit/AutomationHostStandIn.h"
#include "kit/KitTestSupport.h"
#include "kit/ProcessorTestSupport.h"
#include "kit/automation/ParameterTag.h"
#include "kit/rescale/Editor.h"
#include "processor/ParameterIds.h"

namespace EditorAutomationTest
{
using namespace tavAaxAutomation;
using namespace automationTest;

namespace
{
// The editor as the processor hands it to a host, inside the rescaling wrapper.
struct HostedEditor
{
    // Members initialise in declaration order: wrapper, then the editor found inside it, then
    // access, so the fields cannot be reordered. The reference dynamic_casts throw std::bad_cast
    // if the wrapping differs.
    explicit HostedEditor (KorvaAudioProcessor& processor)
        : wrapper (processor.createEditor()),
          editor (dynamic_cast<KorvaAudioProcessorEditor&> (dynamic_cast<tavRescale::Editor&> (*wrapper).getContentEditor())),
          access (editor)
    {
    }

    std::unique_ptr<juce::AudioProcessorEditor> wrapper;
    KorvaAudioProcessorEditor& editor;
    KorvaAudioProcessorEditorTestAccess access;
};

// Depth-first walk that includes the starting component itself.
void collectTagged (juce::Component& component, std::vector<juce::Component*>& tagged)
{
    if (component.getProperties().contains (parameterProperty))
        tagged.push_back (&component);

    for (auto* child : component.getChildren())
        collectTagged (*child, tagged);
}

bool containsShield (juce::Component& component)
{
    if (dynamic_cast<Editor::GestureShield*> (&component) != nullptr)
        return true;

    for (auto* child : component.getChildren())
        if (containsShield (*child))
            return true;

    return false;
}

juce::Point<int> centreIn (juce::Component& host, juce::Component& control)
{
    // Maps the control's centre into host coordinates, so the click lands on it however deeply it
    // is nested.
    return host.getLocalPoint (&control, control.getLocalBounds().getCentre());
}

struct TaggedControl { const char* name; juce::Component& control; int index; };

// Every control bound to a parameter, with the parameter's index in the processor's list.
std::vector<TaggedControl> taggedControls (KorvaAudioProcessorEditorTestAccess& a)
{
    // 18 entries whose index also equals their position in this list.
    return { { "In", a.inGainKnob(), 0 },            { "Out", a.outGainKnob(), 1 },
             { "Bypass", a.bypassButton(), 2 },      { "Attack", a.attackKnob(), 3 },
             { "Release", a.releaseKnob(), 4 },      { "Ratio", a.ratioSlider(), 5 },
             { "channel mode", a.channelModeButton(), 6 }, { "release shape", a.releaseShapeKnob(), 7 },
             { "limiter", a.limiterModeButton(), 8 }, { "Mix", a.mixKnob(), 9 },
             { "MOD", a.modButton(), 10 },           { "SC HPF", a.scHpfControl(), 11 },
             { "SC LPF", a.scLpfControl(), 12 },     { "Depth", a.depthKnob(), 13 },
             { "Detail", a.detailKnob(), 14 },       { "Drive", a.driveKnob(), 15 },
             { "TRAFO IN", a.trafoInButton(), 16 },  { "TRAFO OUT", a.trafoOutButton(), 17 } };
}

class EditorAutomation : public EditorFixture
{
protected:
    // A processor as the given plug-in client makes it, with the advanced panel open.
    void makeProcessor (juce::AudioProcessor::WrapperType type)
    {
        // The old editor is closed before the processor it was made from is replaced.
        closeEditor();
        // The processor is constructed while wrapper is alive, so it is made under type.
        const ScopedWrapperType wrapper (type);
        processor = std::make_unique<KorvaAudioProcessor>();
        processor->setUiAdvPanelOpen (true);
    }
};
} // namespace

TEST_F (EditorAutomation, OtherWrapperTypesHaveNoShieldNoTagsAndNoIndex)
{
    for (const auto type : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Undefined })
    {
        makeProcessor (type);
        HostedEditor hosted (*processor);
        HostStandIn host (*hosted.wrapper);

        EXPECT_FALSE (containsShield (*hosted.wrapper)) << type;

        std::vector<juce::Component*> tagged;
        collectTagged (*hosted.wrapper, tagged);
        EXPECT_TRUE (tagged.empty()) << type;

        for (const auto& c : taggedControls (hosted.access))
        {
            EXPECT_EQ (hosted.wrapper->getControlParameterIndex (c.control), -1) << type << " " << c.name;
            // Every control gets a chord click, yet the host must receive nothing.
            host.click (centreIn (host, c.control), chord());
        }

        EXPECT_TRUE (host.received.empty()) << type;
    }
}

TEST_F (EditorAutomation, UnderAaxTheShieldCoversTheEditorAndStaysInFront)
{
    makeProcessor (juce::AudioProcessor::wrapperType_AAX);
    HostedEditor hosted (*processor);
    auto& content = hosted.editor;

    auto* shield = findShield (content);
    ASSERT_NE (shield, nullptr);
    // In JUCE the last child is painted on top and hit-tested first, so this shows the shield is
    // frontmost.
    EXPECT_EQ (content.getChildren().getLast(), shield);
    EXPECT_EQ (shield->getBounds(), content.getLocalBounds());
    EXPECT_EQ (shield->getBounds(), juce::Rectangle<int> (0, 0, 896, 384));

    // Children raised, added and re-ordered later: the InfoPanel, a dialog host, the overlay order.
    hosted.access.infoPanel().setVisible (true);
    // toFront(false) raises the InfoPanel without taking focus; the shield must still end up last.
    hosted.access.infoPanel().toFront (false);
    EXPECT_EQ (content.getChildren().getLast(), shield);

    // showOverlay adds a new child, which must not go in front of the shield.
    content.showOverlay (std::make_unique<juce::Component>());
    EXPECT_EQ (content.getChildren().getLast(), shield);

    content.layoutOverlays();
    EXPECT_EQ (content.getChildren().getLast(), shield);
    EXPECT_EQ (hosted.wrapper->getControlParameterIndex (*shield), -1) << "nothing recorded yet";
}

TEST_F (EditorAutomation, UnderAaxTheControlsAreTaggedWithTheirParameterIndices)
{
    makeProcessor (juce::AudioProcessor::wrapperType_AAX);
    HostedEditor hosted (*processor);

    const auto controls = taggedControls (hosted.access);

    for (const auto& c : controls)
    {
        ASSERT_TRUE (c.control.getProperties().contains (parameterProperty)) << c.name;
        // The property holds the index as a var, cast to int for comparison.
        EXPECT_EQ ((int) c.control.getProperties()[parameterProperty], c.index) << c.name;
    }

    std::vector<juce::Component*> tagged;
    collectTagged (hosted.editor, tagged);
    // Together with the loop above, equal counts mean no other component carries the property.
    EXPECT_EQ (tagged.size(), controls.size()) << "no other control carries a tag";
}

TEST_F (EditorAutomation, TheChordOverAControlGivesItsIndexToTheHost)
{
    makeProcessor (juce::AudioProcessor::wrapperType_AAX);
    HostedEditor hosted (*processor);
    HostStandIn host (*hosted.wrapper);
    auto& a = hosted.access;

    // Records inGain's gesture events as a string; an empty string means no gesture began.
    GestureRecorder inGain (parameter (ParameterIds::inGain));

    for (const auto& c : taggedControls (a))
    {
        // The open advanced panel lies over the knobs of the right half.
        a.advancedPanel().setVisible (c.control.getParentComponent() == &a.advancedPanel());
        host.received.clear();
        host.click (centreIn (host, c.control), chord());
        EXPECT_EQ (host.received, wholeGesture (c.index)) << c.name;
    }

    EXPECT_EQ (inGain.events, "") << "the gesture click does not reach the knob";

    // Without the chord the click goes to the control as always.
    host.received.clear();
    host.click (centreIn (host, a.inGainKnob()), KeyStates());
    EXPECT_TRUE (host.received.empty());
    // A plain click now reaches the knob, so the recorder's first event appears.
    EXPECT_EQ (inGain.events.substr (0, 1), "(");
}

TEST_F (EditorAutomation, RefusedGesturesGiveTheHostNoIndex)
{
    makeProcessor (juce::AudioProcessor::wrapperType_AAX);
    HostedEditor hosted (*processor);
    HostStandIn host (*hosted.wrapper);
    auto& a = hosted.access;
    auto* shield = findShield (hosted.editor);
    ASSERT_NE (shield, nullptr);

    // The chord with Shift added no longer counts as the chord.
    auto withShift = chord();
    withShift.shift = true;

    // Each refusal clears the log, clicks, and requires nothing received and the shield still
    // reporting -1.
    const auto refused = [&] (const char* name, juce::Component& control, const KeyStates& held,
                              juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        host.received.clear();
        host.click (centreIn (host, control), held, button);
        EXPECT_TRUE (host.received.empty()) << name;
        EXPECT_EQ (hosted.wrapper->getControlParameterIndex (*shield), -1) << name;
    };

    refused ("Shift", a.attackKnob(), withShift);
    refused ("right button", a.attackKnob(), chord(), juce::ModifierKeys::rightButtonModifier);

    a.limiterModeButton().setEnabled (false);
    refused ("disabled control", a.limiterModeButton(), chord());
    a.limiterModeButton().setEnabled (true);

    a.advancedPanel().setEnabled (false);
    refused ("control in a disabled panel", a.trafoOutButton(), chord());
    a.advancedPanel().setEnabled (true);

    // 18 is one past the last index, 17.
    a.outGainKnob().getProperties().set (parameterProperty, 18);
    refused ("tag past the last parameter", a.outGainKnob(), chord());
    a.outGainKnob().getProperties().set (parameterProperty, -1);
    refused ("negative tag", a.outGainKnob(), chord());

    // The typed-value field that a double-click opens over a knob.
    a.driveKnob().mouseDoubleClick (kitTest::mouseEvent (a.driveKnob(), kitTest::leftButton,
                                                         a.driveKnob().getLocalBounds().getCentre().toFloat(), 2));
    ASSERT_TRUE (a.driveKnob().isInlineEditing());
    refused ("text field", a.driveKnob(), chord());
    a.driveKnob().closeInlineEditor();

    juce::Component callout;
    hosted.editor.addAndMakeVisible (callout);
    callout.setBounds (0, 0, 10, 10);
    // enterModalState(false) makes the callout modal without taking focus; while it is modal,
    // chord clicks are refused.
    callout.enterModalState (false);
    refused ("modal component", a.trafoInButton(), chord());
    callout.exitModalState (0);
    hosted.editor.removeChildComponent (&callout);

    host.received.clear();
    host.click (centreIn (host, a.trafoInButton()), chord());
    // 16 is TRAFO IN's index; the refusals above leave no lasting state.
    EXPECT_EQ (host.received, wholeGesture (16)) << "gestures work again afterwards";
}
} // namespace EditorAutomationTest
