/*
 * Tests the sidechain filter control in two settings: inside the editor, bound to the HPF_SC and
 * LPF_SC parameters, and on its own window through StandaloneControl, bound to a plain float. The
 * helpers in the first namespace call the control's mouse handlers directly, with events built
 * around a fixed press point. The real double-click test and StandaloneControl instead send events
 * through the window peer, as the system does. A GestureRecorder watches parameter writes, and the
 * RepaintCounter attached once the standalone window settles watches repaints.
 */
#include "EditorFixture.h"
#include "GestureRecorder.h"
#include "RepaintCounter.h"

#include "editor/sidechain/ScFilterSettings.h"
#include "processor/ParameterIds.h"
#include "processor/SidechainScale.h"

#include <functional>
#include <string>

namespace
{
using Control = KorvaAudioProcessorEditor::ScFilterControl;

// Mouse events as JUCE hands them to the control, from a press at (20, 16).
juce::MouseEvent mouseEvent (Control& control, juce::Point<float> offset, bool shift = false, int clicks = 1)
{
    // Every event carries this press position, so an offset is the drag distance from where the
    // button went down.
    const juce::Point<float> press { 20.0f, 16.0f };
    const auto mods = shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier)
                            : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto now = juce::Time::getCurrentTime();
    // The control is both the event's component and its originator, and the press time equals the
    // event time.
    return { juce::Desktop::getInstance().getMainMouseSource(), press + offset, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &control, &control, now, press, now, clicks, false };
}

void drag (Control& control, float dx, float dy, bool shift)
{
    // A full press, drag and release, so the control opens and closes its gesture as it would for
    // a user.
    control.mouseDown (mouseEvent (control, {}, shift));
    control.mouseDrag (mouseEvent (control, { dx, dy }, shift));
    control.mouseUp (mouseEvent (control, { dx, dy }, shift));
}

void wheel (Control& control, float deltaY, bool shift)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    control.mouseWheelMove (mouseEvent (control, {}, shift), details);
}

void doubleClick (Control& control)
{
    control.mouseDoubleClick (mouseEvent (control, {}, false, 2));
}
} // namespace

using ScFilterControlInEditor = EditorFixture;

// The ranges of the sidechain scales: "HPF_SC" 10..250 Hz in 1 Hz steps with off below, "LPF_SC"
// 1000..20000 Hz in 100 Hz steps with off above, shown in kilohertz.
TEST_F (ScFilterControlInEditor, TheWindowsControlsCoverTheSidechainScales)
{
    auto access = openEditor();
    struct Case { Control& control; ScFilterSettings expected; };

    // Only the LPF switches off above its range and shows kilohertz.
    for (const auto& c : { Case { access.scHpfControl(), { "SC HPF", 10.0f, 250.0f, 1.0f, false, false } },
                           Case { access.scLpfControl(), { "SC LPF", 1000.0f, 20000.0f, 100.0f, true, true } } })
    {
        const auto& used = ScFilterControlTestAccess::settings (c.control);
        EXPECT_EQ (used.name, c.expected.name);
        EXPECT_EQ (used.minimum, c.expected.minimum) << used.name;
        EXPECT_EQ (used.maximum, c.expected.maximum) << used.name;
        EXPECT_EQ (used.step, c.expected.step) << used.name;
        EXPECT_EQ (used.offAboveRange, c.expected.offAboveRange) << used.name;
        EXPECT_EQ (used.showKilohertz, c.expected.showKilohertz) << used.name;
    }
}

// Each action through the editor's own controls, from a parameter index to the frequency, the
// text and what the host hears: exactly one gesture around the write.
TEST_F (ScFilterControlInEditor, DragWheelAndDoubleClickSetTheFilterInOneGesture)
{
    struct Case
    {
        const char* what;
        bool lowPass;
        float startIndex;
        std::function<void (Control&)> act;
        float hz;
        const char* text;
        float index;
    };

    // The off indexes are taken from the scale itself, so the table does not depend on their
    // values.
    const auto hpfOff = (float) SidechainScale::hpfOffIndex, lpfOff = (float) SidechainScale::lpfOffIndex;
    // Traced from the rows: HPF index 111 is 120 Hz and each index is one hertz, so 10 px of drag,
    // right or up, moves four steps and Shift halves that to two. LPF index 113 is 12.3 kHz and
    // each index is 100 Hz, so 188 is 19.8 kHz. A double-click always switches off, and a wheel up
    // from the LPF's top index reaches off.
    const Case cases[] {
        { "HPF 120 Hz, 10 px right",          false, 111.0f, [] (Control& c) { drag (c, 10.0f, 0.0f, false); },   124.0f, "SC HPF: 124hz", 115.0f },
        { "HPF 120 Hz, 10 px right, Shift",   false, 111.0f, [] (Control& c) { drag (c, 10.0f, 0.0f, true); },    122.0f, "SC HPF: 122hz", 113.0f },
        { "HPF 120 Hz, 10 px up",             false, 111.0f, [] (Control& c) { drag (c, 0.0f, -10.0f, false); },  124.0f, "SC HPF: 124hz", 115.0f },
        { "HPF 120 Hz, far down",             false, 111.0f, [] (Control& c) { drag (c, 0.0f, 400.0f, false); },  0.0f,   "SC HPF: OFF",   hpfOff },
        { "HPF off, wheel up",                false, hpfOff, [] (Control& c) { wheel (c, 0.2f, false); },         15.0f,  "SC HPF: 15hz",  6.0f },
        { "HPF 120 Hz, wheel down, Shift",    false, 111.0f, [] (Control& c) { wheel (c, -0.2f, true); },         119.0f, "SC HPF: 119hz", 110.0f },
        { "HPF 120 Hz, double-click",         false, 111.0f, [] (Control& c) { doubleClick (c); },                0.0f,   "SC HPF: OFF",   hpfOff },
        { "LPF off, 5 px left",               true,  lpfOff, [] (Control& c) { drag (c, -5.0f, 0.0f, false); },   19800.0f, "SC LPF: 19.8khz", 188.0f },
        { "LPF off, wheel down",              true,  lpfOff, [] (Control& c) { wheel (c, -0.2f, false); },        19500.0f, "SC LPF: 19.5khz", 185.0f },
        { "LPF 20 kHz, wheel up",             true,  190.0f, [] (Control& c) { wheel (c, 0.2f, false); },         0.0f,   "SC LPF: OFF",   lpfOff },
        { "LPF 12.3 kHz, Shift wheel up",     true,  113.0f, [] (Control& c) { wheel (c, 0.2f, true); },          12400.0f, "SC LPF: 12.4khz", 114.0f },
        { "LPF 12.3 kHz, double-click",       true,  113.0f, [] (Control& c) { doubleClick (c); },                0.0f,   "SC LPF: OFF",   lpfOff },
    };

    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto* id = c.lowPass ? ParameterIds::lpfSidechain : ParameterIds::hpfSidechain;
        auto& control = c.lowPass ? access.scLpfControl() : access.scHpfControl();
        // Each row sets its own start index, so no row depends on the result of the one before.
        setParameter (id, c.startIndex);

        // The recorder is created after the start value is set, so only the control's own write is
        // recorded.
        GestureRecorder recorder (parameter (id));
        c.act (control);

        EXPECT_EQ (recorder.events, "(v)");
        EXPECT_EQ (realValue (id), c.index);
        // The frequency as the editor reads it back, where 0 goes with the OFF text.
        EXPECT_EQ (c.lowPass ? access.lpfGetHz() : access.hpfGetHz(), c.hz);
        EXPECT_EQ (ScFilterControlTestAccess::display (control).getText(), c.text);
    }
}

// Through the window as the system delivers it: press, release, press, release, double-click.
// Each click is a gesture of its own and the switch-off a third, never one inside another.
TEST_F (ScFilterControlInEditor, ARealDoubleClickSwitchesOffWithoutNestedGestures)
{
    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();
    auto& control = access.scLpfControl();
    setParameter (ParameterIds::lpfSidechain, 113.0f);
    GestureRecorder recorder (parameter (ParameterIds::lpfSidechain));

    // The control's centre in editor coordinates, because the peer takes positions relative to the
    // editor's window.
    const auto at = editor->getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();
    auto time = juce::Time::currentTimeMillis();
    const auto send = [&] (juce::ModifierKeys mods)
    {
        // Each event is 50 ms after the last, close enough for the second press to count as a
        // double-click.
        time += 50;
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, time);
    };

    // A move with no button pressed first puts the mouse over the control, before the two clicks.
    send ({});
    for (int click = 0; click < 2; ++click)
    {
        send (juce::ModifierKeys::leftButtonModifier);
        send ({});
    }

    EXPECT_EQ (recorder.events, "()()(v)");
    EXPECT_EQ (access.lpfGetHz(), 0.0f);
    EXPECT_EQ (ScFilterControlTestAccess::display (control).getText(), "SC LPF: OFF");
}

// A change made elsewhere (host automation, a preset) reaches the pill by itself, cross-fading
// the text and the colour.
TEST_F (ScFilterControlInEditor, FollowsAValueSetByTheHost)
{
    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();
    auto& control = access.scHpfControl();
    const auto& display = ScFilterControlTestAccess::display (control);
    ASSERT_EQ (display.getText(), "SC HPF: OFF");

    // The write comes from outside the control, so the text can change only once the message loop
    // has run.
    setParameter (ParameterIds::hpfSidechain, 111.0f);

    ASSERT_TRUE (pumpUntil ([&] { return display.getText() == "SC HPF: 120hz"; }));
    EXPECT_TRUE (pumpUntil ([&] { return ! display.isFading(); }));
    EXPECT_EQ (display.getColour(), juce::Colour (0xFFBE1E2C));
    // Once the fade is over, no previous text is kept for cross-fading.
    EXPECT_TRUE (display.getPreviousText().isEmpty());
}

namespace
{
// One control on its own window, bound to a plain value, with the mouse moved through the
// window's peer as the system would (no pointer warping, which other test programs would feel).
class StandaloneControl
{
public:
    explicit StandaloneControl (float initialHz) : hz (initialHz)
    {
        control.configure (ScFilterSettings::highPass());
        // The getter and setter read and write hz directly; the two other callbacks do nothing.
        control.setCallbacks ([this] { return hz; }, [this] (float v) { hz = v; }, [] {}, [] {});
        control.setBounds (200, 200, 160, 32);
        control.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        control.setVisible (true);
        // The window is pumped before the counter is attached, so its first paints are not
        // counted.
        EditorFixture::pump (30);
        repaints = &RepaintCounter::attachTo (control);
    }

    void moveMouse (juce::Point<float> position)
    {
        time += 100;
        // Events go through the peer rather than moving the real pointer, and the time advances by
        // 100 for each move.
        control.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, time);
    }

    void enter()   { moveMouse ({ 80.0f, 16.0f }); }
    // A point outside the window's bounds, so the control sees the mouse leave.
    void leave()   { moveMouse ({ -50.0f, -50.0f }); }

    const ScFilterDisplay& display()   { return ScFilterControlTestAccess::display (control); }

    // The pill's colour as painted, left of the text.
    juce::Colour paintedColour()
    {
        // The snapshot paints the control into an image, so the pixel shows the colour as painted
        // at that moment.
        return control.createComponentSnapshot (control.getLocalBounds()).getPixelAt (6, 16);
    }

    // Starts from the colour shown (no jump) and arrives at the target when the fade is over.
    ::testing::AssertionResult fadesFrom (juce::Colour start, juce::Colour target)
    {
        // A fade that has already finished, or one that starts from another colour, would mean the
        // colour jumped.
        if (display().getColour() != start || ! display().isFading())
            return ::testing::AssertionFailure() << "no fade from " << start.toString() << ": "
                                                 << display().getColour().toString();

        if (! EditorFixture::pumpUntil ([&] { return ! display().isFading(); }) || display().getColour() != target)
            return ::testing::AssertionFailure() << "ended at " << display().getColour().toString();

        return ::testing::AssertionSuccess();
    }

    float hz;
    Control control;
    // The control owns the counter once it is attached, so this pointer is never deleted here.
    RepaintCounter* repaints = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

TEST (ScFilterControlLooks, HoverFadesThePillColourInAndOut)
{
    // 120 Hz is on and gives the lit pill colour; the second control starts at 0, which the
    // high-pass settings show as off.
    StandaloneControl on (120.0f);
    EXPECT_EQ (on.paintedColour(), juce::Colour (0xFFBE1E2C));

    on.enter();
    ASSERT_TRUE (on.control.isMouseOverOrDragging());
    EXPECT_TRUE (on.fadesFrom (juce::Colour (0xFFBE1E2C), juce::Colour (0xFFB84444)));
    EXPECT_EQ (on.paintedColour(), juce::Colour (0xFFB84444));

    on.leave();
    EXPECT_TRUE (on.fadesFrom (juce::Colour (0xFFB84444), juce::Colour (0xFFBE1E2C)));
    on.control.setVisible (false);

    StandaloneControl off (0.0f);
    EXPECT_EQ (off.paintedColour(), juce::Colour (0xFF2D2D2D));
    off.enter();
    EXPECT_TRUE (off.fadesFrom (juce::Colour (0xFF2D2D2D), juce::Colour (0xFF4C4C4C)));
    EXPECT_EQ (off.paintedColour(), juce::Colour (0xFF4C4C4C));
}

TEST (ScFilterControlLooks, ATextChangeCrossFadesAndThenTheControlRestsWithoutRepainting)
{
    StandaloneControl control (120.0f);
    control.repaints->reset();

    // No callback reports this change; the text must follow from the message loop alone.
    control.hz = 0.0f;   // switched off elsewhere
    ASSERT_TRUE (EditorFixture::pumpUntil ([&] { return control.display().getText() == "SC HPF: OFF"; }));
    EXPECT_EQ (control.display().getPreviousText(), "SC HPF: 120hz");
    // Right after the switch, both texts are held and the new one is still fading in.
    EXPECT_LT (control.display().textAlpha(), 1.0f);

    ASSERT_TRUE (EditorFixture::pumpUntil ([&] { return ! control.display().isFading(); }));
    EXPECT_TRUE (control.display().getPreviousText().isEmpty());
    EXPECT_EQ (control.display().textAlpha(), 1.0f);
    EXPECT_EQ (control.display().getColour(), juce::Colour (0xFF2D2D2D));
    // More than three requests shows the fade was drawn over several frames rather than painted
    // once.
    EXPECT_GT (control.repaints->count(), 3u);   // the fade's frames

    control.repaints->reset();
    // At rest, 500 more pumps must not request a single repaint; if any do, describe names the
    // components that asked.
    EditorFixture::pump (500);
    EXPECT_EQ (control.repaints->count(), 0u) << control.repaints->describe();
}
