/*
 * Checks that the editor's controls and their parameters stay bound in both directions: host
 * changes made on another thread move the controls, and mouse clicks and drags change parameters
 * inside one host gesture. GestureCounter counts one parameter's gesture begins, gesture ends and
 * value changes. Mouse turns a click or a drag on a child into move, press and release events sent
 * through the editor's window peer. The last two tests close editors while other work runs, then
 * check that host values, desktop windows and another instance's animations are left as they were.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

#include <atomic>
#include <thread>

namespace
{
// Counts a parameter's host gestures and value changes.
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    // Listens from construction to destruction, so a counter built inside a loop iteration counts
    // only what happens in that iteration.
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override
    {
        ++(starting ? begins : ends);
        // Keeps the change count as it stood at the begin; for a fresh counter, 0 here means no
        // value was sent before the gesture opened.
        if (starting)
            changesBeforeBegin = changes;
    }

    juce::AudioProcessorParameter& parameter;
    // changesBeforeBegin stays -1 until a gesture begins, so an expectation of 0 also fails when
    // no gesture opens at all.
    int begins = 0, ends = 0, changesBeforeBegin = -1;
    std::atomic<int> changes { 0 };   // a host's automation thread changes values too
};

// Mouse input as the window system delivers it, at a point of the editor; times far apart, so
// that no two presses make a double-click.
class Mouse
{
public:
    explicit Mouse (juce::Component& editorToUse) : editor (editorToUse) {}

    void click (juce::Component& target)
    {
        // Maps the target's centre into editor coordinates, which the peer expects; a 40x40 knob
        // at (20, 30) inside a panel at (100, 200) gives (140, 250).
        const auto centre = editor.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        press (centre);
        release (centre);
    }

    void drag (juce::Component& target, float dy)
    {
        const auto centre = editor.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        press (centre);
        // Moves in four equal steps with the left button held; for dy = -40 the pointer goes 10,
        // 20, 30 and then 40 pixels above the centre.
        for (int step = 1; step <= 4; ++step)
            send (centre.translated (0.0f, dy * (float) step / 4.0f), juce::ModifierKeys::leftButtonModifier);
        release (centre.translated (0.0f, dy));
    }

private:
    void press (juce::Point<float> at)
    {
        // A move without buttons comes before the press, so the pointer is already over the target
        // when the button goes down.
        send (at, {});
        send (at, juce::ModifierKeys::leftButtonModifier);
    }

    void release (juce::Point<float> at) { send (at, {}); }

    void send (juce::Point<float> at, juce::ModifierKeys mods)
    {
        time += 1000;
        // getPeer() is null for a component not on the desktop, so the editor must be shown first,
        // as openEditor does.
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& editor;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

using EditorBindings = EditorFixture;

TEST_F (EditorBindings, ParametersSetFromAnotherThreadMoveTheirControls)
{
    auto access = openEditor();

    std::thread host ([this]
    {
        setParameter (ParameterIds::inGain, 6.0f);
        setParameter (ParameterIds::drive, 0.5f);
        setParameter (ParameterIds::bypass, 1.0f);
        setParameter (ParameterIds::vintageMode, 1.0f);
    });
    // Joined before the check, so all four values are set and only the editor's asynchronous
    // updates remain.
    host.join();

    EXPECT_TRUE (pumpUntil ([&access]
    {
        return std::abs (access.inGainKnob().getValue() - 6.0) < 1e-4 && std::abs (access.driveKnob().getValue() - 0.5) < 1e-6
            && access.bypassButton().getToggleState() && access.modButton().getToggleState();
    }));
}

TEST_F (EditorBindings, ClickingEachToggleFlipsItsParameterWithOneGesture)
{
    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();
    Mouse mouse (*editor);

    const std::pair<BarButton*, const char*> bound[] {
        { &access.bypassButton(), ParameterIds::bypass }, { &access.modButton(), ParameterIds::vintageMode },
        { &access.channelModeButton(), ParameterIds::dualMono }, { &access.trafoInButton(), ParameterIds::inputTrafo },
        { &access.trafoOutButton(), ParameterIds::outputTrafo },
    };

    for (const auto& [button, id] : bound)
    {
        // Two clicks per button check both directions, off to on and back again.
        for (int click = 0; click < 2; ++click)
        {
            const auto before = realValue (id);
            GestureCounter counter (parameter (id));
            mouse.click (*button);

            // The value must jump to the opposite end: 0 before gives 1 after, and 1 before gives
            // 0 after.
            EXPECT_EQ (realValue (id), before > 0.5f ? 0.0f : 1.0f) << id;
            EXPECT_EQ (button->getToggleState(), realValue (id) > 0.5f) << id;
            EXPECT_EQ (counter.begins, 1) << id;
            EXPECT_EQ (counter.ends, 1) << id;
            EXPECT_EQ (counter.changesBeforeBegin, 0) << id;
        }
    }

    // The toggles without a parameter flip too: "+" and the developer buttons.
    access.devPanel().setVisible (true);
    // Raises the dev panel above its siblings so the clicks reach its buttons; false leaves the
    // keyboard focus alone.
    access.devPanel().toFront (false);
    access.devReleaseModeButton().setEnabled (true);

    for (auto* button : { &access.advancedToggleButton(), &access.devReleaseModeButton(), &access.devV3Button() })
    {
        const auto before = button->getToggleState();
        mouse.click (*button);
        EXPECT_NE (button->getToggleState(), before) << button->getName();
    }
    EXPECT_EQ (processor->getDevV3(), access.devV3Button().getToggleState());

    // The limiter button cycles through its modes instead of toggling.
    EXPECT_FALSE (access.limiterModeButton().getClickingTogglesState());
}

TEST_F (EditorBindings, DraggingAKnobChangesItsParameterWithinOneGesture)
{
    auto access = openEditor();
    Mouse mouse (*editor);

    const std::pair<InteractiveSlider*, const char*> knobs[] {
        { &access.inGainKnob(), ParameterIds::inGain }, { &access.attackKnob(), ParameterIds::attack },
        { &access.ratioSlider(), ParameterIds::ratio }, { &access.driveKnob(), ParameterIds::drive },
        { &access.detailKnob(), ParameterIds::detail }, { &access.depthKnob(), ParameterIds::depth },
    };

    for (const auto& [knob, id] : knobs)
    {
        const auto before = realValue (id);
        GestureCounter counter (parameter (id));
        // Drags 40 pixels upward, which must raise the value of each listed knob.
        mouse.drag (*knob, -40.0f);

        EXPECT_GT (realValue (id), before) << id;
        EXPECT_EQ (counter.begins, 1) << id;
        EXPECT_EQ (counter.ends, 1) << id;
        EXPECT_EQ (counter.changesBeforeBegin, 0) << id;
        EXPECT_GT (counter.changes, 0) << id;
    }
}

TEST_F (EditorBindings, ClosingWhileTheHostAutomatesLeavesTheHostsValuesAndNothingBehind)
{
    auto& drive = parameter (ParameterIds::drive);
    auto& bypass = parameter (ParameterIds::bypass);
    // driveAt cycles from 0.00 to 0.99 and bypassAt alternates between 0 and 1; step 257 sets
    // drive to 0.57 and bypass to 1.
    const auto driveAt = [] (int step) { return (float) (step % 100) / 100.0f; };
    const auto bypassAt = [] (int step) { return (float) (step % 2); };

    auto& desktop = juce::Desktop::getInstance();
    const auto windowsBefore = desktop.getNumComponents();
    GestureCounter driveGestures (drive), bypassGestures (bypass);

    std::atomic<bool> running { true };
    std::atomic<int> lastStep { -1 };
    std::thread automation ([&]
    {
        for (int step = 0; running; ++step)
        {
            drive.setValueNotifyingHost (driveAt (step));
            bypass.setValueNotifyingHost (bypassAt (step));
            // Stored after both values are written, so after join it names the step whose values
            // were written last.
            lastStep = step;
        }
    });

    // Opened and closed as a host does, through the processor.
    for (int round = 0; round < 10; ++round)
    {
        // createEditorIfNeeded and editorBeingDeleted are the host's calls, so the processor's
        // handling of its editor is exercised as well as the editor's destructor.
        std::unique_ptr<juce::AudioProcessorEditor> hosted (processor->createEditorIfNeeded());
        ASSERT_NE (hosted, nullptr);
        hosted->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        hosted->setVisible (true);
        pump (20);
        processor->editorBeingDeleted (hosted.get());
        hosted.reset();
    }

    running = false;
    automation.join();
    // With lastStep at -1, driveAt would give -0.01, so a thread that never ran must fail here.
    ASSERT_GE (lastStep.load(), 0);

    // Whatever the closed editors had posted has run by now; none of it may write an older value
    // back over the host's last one.
    pump (200);
    EXPECT_FLOAT_EQ (drive.getValue(), driveAt (lastStep));
    EXPECT_FLOAT_EQ (realValue (ParameterIds::drive), driveAt (lastStep));
    EXPECT_FLOAT_EQ (bypass.getValue(), bypassAt (lastStep));

    // No gesture left open, no window, call-out or modal dialog left on the desktop.
    EXPECT_EQ (driveGestures.begins, driveGestures.ends);
    EXPECT_EQ (bypassGestures.begins, bypassGestures.ends);
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (EditorBindings, ClosingOneEditorLeavesAnotherInstancesFadesRunning)
{
    openEditor();

    KorvaAudioProcessor otherProcessor;
    KorvaAudioProcessorEditor other (otherProcessor);
    // The last child is the topmost; getLast gives nullptr for an editor with no children, which
    // the assertion catches.
    juce::Component* fading = other.getChildren().getLast();
    ASSERT_NE (fading, nullptr);

    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Fades the child to alpha 0 over 2000 ms without moving it, long enough to outlast the
    // closing of the first editor.
    animator.animateComponent (fading, fading->getBounds(), 0.0f, 2000, false, 1.0, 1.0);
    ASSERT_TRUE (animator.isAnimating (fading));

    closeEditor();
    EXPECT_TRUE (animator.isAnimating (fading));
    // Stops the fade on the shared animator before the other editor is destroyed at the end of the
    // test.
    animator.cancelAnimation (fading, false);
}
