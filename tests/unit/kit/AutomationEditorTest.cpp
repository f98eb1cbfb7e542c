/*
 * Tests the automation editor base under different wrapper types. Under the AAX wrapper type it
 * adds a gesture shield child that covers the editor and stays in front of every other child. When
 * a click is made over a tagged control while the chord is held, the shield takes the click and
 * reports that control's parameter index. HostStandIn listens to every mouse event inside the
 * editor and asks getControlParameterIndex for each, so a successful gesture arrives as a down,
 * drag and up with the same index. TestEditor lays out eleven 50 px cells, one for each kind of
 * control, and key states are injected with setKeyStatesForTests and cleared after each use.
 */
#include "kit/automation/AutomationEditor.h"
#include "kit/automation/AutomationGesture.h"
#include "kit/automation/ParameterHitTest.h"
#include "kit/automation/ParameterTag.h"
#include "processor/KorvaAudioProcessor.h"

#include "AutomationHostStandIn.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace AutomationEditorTest
{
using namespace tavAaxAutomation;
using namespace automationTest;

namespace
{
// A control that counts the clicks it receives.
struct ClickCountingControl : juce::Component
{
    // Counting mouseDown shows whether a click reached the control or the shield swallowed it.
    void mouseDown (const juce::MouseEvent&) override { ++clicks; }
    int clicks = 0;
};

// Names "gain" on its left half and "mode" on its right half.
struct SplitControl final : ClickCountingControl, ParameterHitTest
{
    // Local x below 25 names index 0; the test clicks 10 px either side of the centre, at x 15 and
    // 35.
    int parameterIndexAt (juce::Point<int> point) override { return point.x < getWidth() / 2 ? 0 : 1; }
};

// An editor with one control of each kind, side by side in 50 x 50 cells.
class TestEditor final : public Editor
{
public:
    explicit TestEditor (TestProcessor& p) : Editor (p)
    {
        // Cell k spans x from 50 k to 50 k + 49 over the full 50 px height.
        place (knob, 0);
        place (toggle, 1);
        place (disabled, 2);
        place (disabledParent, 3);
        place (textField, 4);
        place (outOfRange, 5);
        place (negative, 6);
        place (notAutomatable, 7);
        place (untagged, 8);
        place (split, 9);
        place (nestedParent, 10);

        // Tags by parameter ID; the later checks show that "gain" becomes index 0 and "mode" index
        // 1.
        tagParameterControl (knob, p.state, "gain");
        tagParameterControl (toggle, p.state, "mode");
        tagParameterControl (disabled, p.state, "gain");
        tagParameterControl (disabledParent, p.state, "gain");
        tagParameterControl (textField, p.state, "gain");
        tagParameterControl (nestedParent, p.state, "mode");
        // The disabled controls stay tagged, so a refusal can only come from their disabled state.
        disabled.setEnabled (false);
        disabledParent.setEnabled (false);

        // Each child fills its parent, so a click lands on the child, and the parent's tag or
        // enabled state has to be found from there.
        inside (disabledParent, disabledChild);
        inside (textField, textEditor);
        inside (nestedParent, nestedChild);

        // These set the raw property directly, bypassing tagParameterControl: 3 is past the test
        // processor's parameters, -1 is negative, and 2 names a parameter that the refusal test
        // expects to be refused as not automatable.
        outOfRange.getProperties().set (parameterProperty, 3);
        negative.getProperties().set (parameterProperty, -1);
        notAutomatable.getProperties().set (parameterProperty, 2);

        // Eleven cells side by side.
        setSize (11 * 50, 50);
    }

    static juce::Point<int> centreOf (int cell) { return { cell * 50 + 25, 25 }; }

    ClickCountingControl knob, toggle, disabled, disabledParent, disabledChild, textField, outOfRange, negative,
            notAutomatable, untagged, nestedParent, nestedChild;
    SplitControl split;
    juce::TextEditor textEditor;

private:
    void place (juce::Component& c, int cell)
    {
        addAndMakeVisible (c);
        c.setBounds (cell * 50, 0, 50, 50);
    }

    static void inside (juce::Component& parent, juce::Component& child)
    {
        parent.addAndMakeVisible (child);
        child.setBounds (0, 0, 50, 50);
    }
};
} // namespace

// Under any other wrapper type, tagParameterControl leaves no property and
// getControlParameterIndex reports -1 for every child and for the editor itself.
TEST (AutomationEditor, OtherWrapperTypesHaveNoShieldNoTagsAndNoIndex)
{
    for (const auto type : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Undefined })
    {
        const ScopedWrapperType wrapper (type);
        TestProcessor processor;
        TestEditor editor (processor);
        HostStandIn host (editor);

        EXPECT_EQ (findShield (editor), nullptr) << type;
        // Only the eleven placed controls, with no extra shield child.
        EXPECT_EQ (editor.getNumChildComponents(), 11) << type;

        for (auto* tagged : { &editor.knob, &editor.toggle, &editor.nestedParent })
            EXPECT_FALSE (tagged->getProperties().contains (parameterProperty)) << type;

        for (auto* child : editor.getChildren())
            EXPECT_EQ (editor.getControlParameterIndex (*child), -1) << type;

        EXPECT_EQ (editor.getControlParameterIndex (editor), -1) << type;

        for (int cell = 0; cell < 11; ++cell)
            host.click (TestEditor::centreOf (cell), chord());

        EXPECT_TRUE (host.received.empty()) << type;
        // Only the click on cell 0 lands on the knob, so with no shield the chord click passes
        // through to it.
        EXPECT_EQ (editor.knob.clicks, 1) << type << ": the chord click reaches the knob";
    }
}

TEST (AutomationEditor, UnderAaxTheShieldCoversTheEditorAndStaysInFront)
{
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_AAX);
    TestProcessor processor;
    TestEditor editor (processor);

    auto* shield = findShield (editor);
    ASSERT_NE (shield, nullptr);
    // The last child is the frontmost, so the shield sees mouse events before any control.
    EXPECT_EQ (editor.getChildren().getLast(), shield);
    EXPECT_EQ (shield->getBounds(), editor.getLocalBounds());
    EXPECT_TRUE (shield->isVisible());
    // The shield takes no keyboard focus and is hidden from accessibility.
    EXPECT_FALSE (shield->getWantsKeyboardFocus());
    EXPECT_FALSE (shield->getMouseClickGrabsKeyboardFocus());
    EXPECT_FALSE (shield->isAccessible());

    // Adding a child, bringing a control to front and removing a child must each leave the shield
    // in front.
    juce::Component late, later;
    editor.addAndMakeVisible (late);
    editor.addChildComponent (later);
    EXPECT_EQ (editor.getChildren().getLast(), shield);

    editor.knob.toFront (false);
    EXPECT_EQ (editor.getChildren().getLast(), shield);

    editor.removeChildComponent (&late);
    EXPECT_EQ (editor.getChildren().getLast(), shield);

    // The shield follows the editor's size.
    editor.setSize (300, 200);
    EXPECT_EQ (shield->getBounds(), juce::Rectangle<int> (0, 0, 300, 200));

    EXPECT_EQ (editor.getControlParameterIndex (*shield), -1) << "nothing recorded yet";
    EXPECT_EQ (editor.getControlParameterIndex (editor.knob), -1);
}

TEST (AutomationEditor, TheChordOverATaggedControlGivesItsIndexToTheHost)
{
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_AAX);
    TestProcessor processor;
    TestEditor editor (processor);
    HostStandIn host (editor);

    EXPECT_EQ ((int) editor.knob.getProperties()[parameterProperty], 0);
    EXPECT_EQ ((int) editor.toggle.getProperties()[parameterProperty], 1);

    host.click (TestEditor::centreOf (0), chord());
    // The host receives down, drag and up, all carrying index 0.
    EXPECT_EQ (host.received, wholeGesture (0));
    EXPECT_EQ (editor.knob.clicks, 0) << "the shield takes the gesture click";
    // The shield itself reports the index recorded by the gesture.
    EXPECT_EQ (editor.getControlParameterIndex (*findShield (editor)), 0);

    const struct { const char* name; juce::Point<int> point; int index; } hits[] {
        { "toggle", TestEditor::centreOf (1), 1 },
        { "child of a tagged parent", TestEditor::centreOf (10), 1 },
        { "left half of the split control", TestEditor::centreOf (9) - juce::Point<int> (10, 0), 0 },
        { "right half of the split control", TestEditor::centreOf (9) + juce::Point<int> (10, 0), 1 },
    };

    for (const auto& hit : hits)
    {
        host.received.clear();
        host.click (hit.point, chord());
        EXPECT_EQ (host.received, wholeGesture (hit.index)) << hit.name;
    }

    // Alt on top of the chord still counts as a gesture.
    auto withAlt = chord();
    withAlt.alt = true;
    host.received.clear();
    host.click (TestEditor::centreOf (0), withAlt);
    EXPECT_EQ (host.received, wholeGesture (0)) << "the chord with Alt";

    host.received.clear();
    // A plain click makes no gesture and reaches the knob.
    host.click (TestEditor::centreOf (0), KeyStates());
    EXPECT_TRUE (host.received.empty());
    EXPECT_EQ (editor.knob.clicks, 1) << "a plain click reaches the knob";
    EXPECT_EQ (editor.getControlParameterIndex (*findShield (editor)), 0) << "the last index stays until the next gesture";
}

TEST (AutomationEditor, RefusedGesturesGiveTheHostNoIndex)
{
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_AAX);
    TestProcessor processor;
    TestEditor editor (processor);
    HostStandIn host (editor);
    auto* shield = findShield (editor);
    ASSERT_NE (shield, nullptr);

    auto withShift = chord();
    withShift.shift = true;

    // Whether the click still reaches the control beneath, or the shield swallows it.
    const struct { const char* name; juce::Point<int> point; KeyStates held; juce::ModifierKeys::Flags button; ClickCountingControl* control; bool reachesControl; } cases[] {
        { "Shift", TestEditor::centreOf (0), withShift, juce::ModifierKeys::leftButtonModifier, &editor.knob, true },
        { "right button", TestEditor::centreOf (0), chord(), juce::ModifierKeys::rightButtonModifier, &editor.knob, true },
        { "untagged control", TestEditor::centreOf (8), chord(), juce::ModifierKeys::leftButtonModifier, &editor.untagged, true },
        { "tag out of range", TestEditor::centreOf (5), chord(), juce::ModifierKeys::leftButtonModifier, &editor.outOfRange, false },
        { "negative tag", TestEditor::centreOf (6), chord(), juce::ModifierKeys::leftButtonModifier, &editor.negative, false },
        { "parameter not automatable", TestEditor::centreOf (7), chord(), juce::ModifierKeys::leftButtonModifier, &editor.notAutomatable, false },
        { "disabled control", TestEditor::centreOf (2), chord(), juce::ModifierKeys::leftButtonModifier, nullptr, false },
        { "control in a disabled parent", TestEditor::centreOf (3), chord(), juce::ModifierKeys::leftButtonModifier, nullptr, false },
        { "text field", TestEditor::centreOf (4), chord(), juce::ModifierKeys::leftButtonModifier, nullptr, false },
    };

    for (const auto& c : cases)
    {
        // The knob is clicked in more than one case, so only the increase made by this case
        // counts.
        const auto clicksBefore = c.control != nullptr ? c.control->clicks : 0;
        host.received.clear();
        host.click (c.point, c.held, c.button);

        EXPECT_TRUE (host.received.empty()) << c.name;
        // A refused gesture leaves the shield with no index.
        EXPECT_EQ (editor.getControlParameterIndex (*shield), -1) << c.name;

        if (c.control != nullptr)
        {
            EXPECT_EQ (c.control->clicks - clicksBefore, c.reachesControl ? 1 : 0) << c.name;
        }
    }

    // The shield stands aside for the disabled controls and the text field.
    KeyStates pressed = chord();
    // With the chord and the left button held, the shield's hit test claims cell 0 but stands
    // aside for cells 2, 3 and 4, which getComponentAt reflects.
    pressed.leftButton = true;
    setKeyStatesForTests (pressed);

    for (const auto cell : { 2, 3, 4 })
        EXPECT_NE (editor.getComponentAt (TestEditor::centreOf (cell)), shield) << "cell " << cell;

    EXPECT_EQ (editor.getComponentAt (TestEditor::centreOf (0)), shield);
    // Clears the override so later code sees real key states.
    setKeyStatesForTests (std::nullopt);
}

TEST (AutomationEditor, NoGestureWhileAModalComponentIsOpen)
{
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_AAX);
    TestProcessor processor;
    TestEditor editor (processor);
    HostStandIn host (editor);
    auto* shield = findShield (editor);
    ASSERT_NE (shield, nullptr);

    juce::Component callout;
    editor.addAndMakeVisible (callout);
    callout.setBounds (500, 0, 50, 50);
    // The callout overlaps cell 10 and is modal; the shield must still be the frontmost child.
    callout.enterModalState (false);
    ASSERT_NE (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ (editor.getChildren().getLast(), shield);

    KeyStates pressed = chord();
    pressed.leftButton = true;
    setKeyStatesForTests (pressed);
    // While a modal component is open, the shield claims no point, so it cannot start a gesture.
    EXPECT_FALSE (shield->hitTest (25, 25));
    setKeyStatesForTests (std::nullopt);

    host.click (TestEditor::centreOf (0), chord());
    EXPECT_TRUE (host.received.empty());
    EXPECT_EQ (editor.getControlParameterIndex (*shield), -1);

    // Once the modal state ends, the same chord click gives the gesture again.
    callout.exitModalState (0);
    host.click (TestEditor::centreOf (0), chord());
    EXPECT_EQ (host.received, wholeGesture (0));
}

TEST (AutomationEditor, TheProcessorsControlsAreTaggedWithTheirParameterIndices)
{
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_AAX);
    KorvaAudioProcessor processor;

    // A tag is the parameter's index in the processor's list of parameters, not its ID.
    const struct { const char* id; int index; } tags[] {
        { "InGain", 0 }, { "Bypass", 2 }, { "RatioFloat", 5 }, { "SafeLimiterMode", 8 },
        { "HPF_SC", 11 }, { "LPF_SC", 12 }, { "TRAFO2", 17 },
    };

    for (const auto& tag : tags)
    {
        juce::Component control;
        tagParameterControl (control, processor.parameters, tag.id);
        ASSERT_TRUE (control.getProperties().contains (parameterProperty)) << tag.id;
        EXPECT_EQ ((int) control.getProperties()[parameterProperty], tag.index) << tag.id;
    }

    juce::Component retagged;
    tagParameterControl (retagged, processor.parameters, "Mix");
    ASSERT_TRUE (retagged.getProperties().contains (parameterProperty));
    // An unknown ID removes a tag set earlier rather than keeping it.
    tagParameterControl (retagged, processor.parameters, "NoSuchParameter");
    EXPECT_FALSE (retagged.getProperties().contains (parameterProperty)) << "an unknown parameter removes the old tag";

    TestProcessor small;
    juce::Component fixed;
    fixed.getProperties().set (parameterProperty, 0);
    // Tagging with a parameter that is not automatable also removes an existing tag.
    tagParameterControl (fixed, small.state, "fixed");
    EXPECT_FALSE (fixed.getProperties().contains (parameterProperty)) << "a parameter that is not automatable";
}
} // namespace AutomationEditorTest
