#include "PresetEditorFixture.h"
#include "kit/HostWindowStandIn.h"

#include "editor/commands/ModeButtonTexts.h"
#include "editor/presets/SlotDisplayName.h"
#include "kit/dialogs/ModalTransitionHost.h"
#include "processor/ParameterIds.h"

#include <PrepareForPlayback.h>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <thread>
#include <typeinfo>

namespace
{
using Access = KorvaAudioProcessorEditorTestAccess;

juce::String describe (juce::Component& component)
{
    int status = 0;
    const std::unique_ptr<char, void (*) (void*)> name { abi::__cxa_demangle (typeid (component).name(), nullptr, nullptr, &status),
                                                        std::free };
    auto text = juce::String (status == 0 && name != nullptr ? name.get() : typeid (component).name());

    if (component.getName().isNotEmpty())
        text << " \"" << component.getName() << "\"";

    return text;
}

// Every timer of the editor that runs: each component of its tree that is a juce::Timer (the
// editor's own state timer first), each component an animator moves, and the timers the test
// access finds beside them (private ones, and those of members that are no components).
juce::String runningTimers (Access& a)
{
    juce::StringArray running;
    auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();

    std::function<void (juce::Component&)> walk = [&] (juce::Component& component)
    {
        if (auto* timer = dynamic_cast<juce::Timer*> (&component); timer != nullptr && timer->isTimerRunning())
            running.add (describe (component));

        if (desktopAnimator.isAnimating (&component))
            running.add ("fade of " + describe (component));

        for (auto* child : component.getChildren())
            walk (*child);
    };
    walk (a.editor);

    for (const auto& [name, on] : a.timersBesideTheComponents())
        if (on)
            running.add (name);

    running.sort (false);
    return running.joinIntoString (", ");
}

// An idle window on show runs the editor's state timer, the sidechain pills' timers, the poller,
// the meters and the watch; hidden, only the watch's slow one.
const juce::String idleTimers { "GR meter, KorvaAudioProcessorEditor, KorvaAudioProcessorEditor::ScFilterControl, "
                                "KorvaAudioProcessorEditor::ScFilterControl, peak meter, poller, viewability watch" };
const juce::String hiddenTimers { "viewability watch" };

class EditorHidden : public PresetEditor
{
protected:
    void SetUp() override
    {
        PresetEditor::SetUp();
        processor->setUiAdvPanelOpen (true);
        prepareForPlayback (*processor, 48000.0, 512, 2);
    }

    // Changes what the window shows while it is hidden, as a host does: automation of every
    // switch and of some knobs from a thread of its own, a preset load and audio for the meters.
    // Not one timer starts meanwhile: no click flash, dim, fade or hover.
    void changeEverythingWhileHidden (Access& access)
    {
        access.loadPresetByName ("Factory/Vox Push");

        std::thread host ([this]
        {
            for (const auto* id : { ParameterIds::bypass, ParameterIds::vintageMode, ParameterIds::dualMono,
                                    ParameterIds::inputTrafo, ParameterIds::outputTrafo })
                setParameter (id, 1.0f - realValue (id));

            setParameter (ParameterIds::safeLimiterMode, 2.0f);
            setParameter (ParameterIds::hpfSidechain, 111.0f);
            setParameter (ParameterIds::inGain, 4.0f);
        });
        host.join();

        playSine (-6.0f);

        for (int i = 0; i < 30; ++i)
        {
            pump (10);
            ASSERT_EQ (runningTimers (access), hiddenTimers);
        }

        // The slot's modified state comes from the processor's own poller.
        ASSERT_TRUE (pumpUntil ([&] { return processor->isSlotDirty (0); }));
        ASSERT_EQ (runningTimers (access), hiddenTimers);

        // Audio still playing as the window comes back; what stopped above has long fallen away.
        playSine (-12.0f);
    }

    void playSine (float levelDb)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        const auto gain = juce::Decibels::decibelsToGain (levelDb);

        for (int block = 0; block < 20; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (channel, i, gain * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * (float) (block * 512 + i) / 48000.0f));

            processor->processBlock (buffer, midi);
        }
    }

    // Shown again, before any timer has ticked, everything is as the timers would have left it.
    void expectTheStateChangedWhileHidden (Access& access)
    {
        EXPECT_EQ (runningTimers (access), idleTimers) << "no fade left to run";

        const std::pair<BarButton&, const char*> switches[] {
            { access.bypassButton(), ParameterIds::bypass }, { access.modButton(), ParameterIds::vintageMode },
            { access.channelModeButton(), ParameterIds::dualMono }, { access.trafoInButton(), ParameterIds::inputTrafo },
            { access.trafoOutButton(), ParameterIds::outputTrafo },
        };

        for (const auto& [button, id] : switches)
            EXPECT_EQ (button.getToggleState(), realValue (id) > 0.5f) << id;

        EXPECT_FALSE (access.buttonFlash().isVisible());
        EXPECT_FALSE (access.presetFlash().isVisible());
        EXPECT_TRUE (access.bypassDim().isVisible());
        EXPECT_FLOAT_EQ (access.bypassDim().getAlpha(), 0.8f);

        EXPECT_EQ (access.modButton().getButtonText(), vintageModeText (true));
        EXPECT_EQ (access.modBackground().getLevel(), 1.0f);
        EXPECT_EQ (access.limiterModeButton().getButtonText(), limiterModeText (2));

        const auto& pill = ScFilterControlTestAccess::display (access.scHpfControl());
        EXPECT_EQ (pill.getText(), access.scHpfControl().valueText (access.hpfGetHz()));
        EXPECT_FALSE (pill.isFading());
        EXPECT_EQ (access.channelModeButton().getLevel(), 0.0f);

        EXPECT_EQ (access.presetDisplay().getButtonText(), slotDisplayText ("Factory/Vox Push", true));
        EXPECT_FLOAT_EQ ((float) access.inGainKnob().getValue(), 4.0f);

        const auto peakDb = juce::jlimit (-100.0f, 6.0f, processor->getPeakLevelDb (0));
        ASSERT_GT (peakDb, -40.0f) << "the sine reaches the meter";
        EXPECT_EQ (access.peakMeter().getDisplayedDb (0), peakDb);
    }
};
} // namespace

TEST_F (EditorHidden, HiddenThroughJuceItRunsNoTimerAndShowsTheChangesAtOnceWhenShown)
{
    auto access = openEditor();
    ASSERT_EQ (runningTimers (access), idleTimers);

    editor->setVisible (false);
    EXPECT_EQ (runningTimers (access), hiddenTimers);

    changeEverythingWhileHidden (access);

    editor->setVisible (true);
    expectTheStateChangedWhileHidden (access);
}

TEST_F (EditorHidden, WithItsHostWindowUnmappedItRunsNoTimerAndShowsTheChangesAtOnceWhenMapped)
{
    editor = std::make_unique<KorvaAudioProcessorEditor> (*processor);
    Access access (*editor);
    HostWindowStandIn host (*editor);
    ASSERT_TRUE (pumpUntil ([&] { return runningTimers (access) == idleTimers; })) << runningTimers (access);

    host.unmap();
    ASSERT_TRUE (editor->isShowing()) << "JUCE does not notice";
    EXPECT_TRUE (pumpUntil ([&] { return runningTimers (access) == hiddenTimers; })) << runningTimers (access);

    changeEverythingWhileHidden (access);

    // The watch's next slow tick notices; asked at once here, so that no timer can tick first.
    host.map();
    access.checkViewability();
    expectTheStateChangedWhileHidden (access);
}

// Clicks, a preset load and panels still fading when the host hides the window end there: their
// last frame is what the window shows again.
TEST_F (EditorHidden, FadesRunningWhenHiddenEndAtOnce)
{
    processor->setUiAdvPanelOpen (false);
    auto access = openEditor();

    access.bypassButton().setToggleState (true, juce::sendNotificationSync);   // a click, as its attachment makes it
    access.advancedToggleButton().setToggleState (true, juce::sendNotificationSync);
    access.loadPresetByName ("Factory/Vintage Vox");
    access.toggleInfoPanel();
    access.infoToggleButton().animateTo (1.0f);            // the pointer over the hit-box
    access.ratioSlider().startValueDisplay();             // as after a drag of the fader
    access.savePresetFlow();                              // the name dialog fades in
    pump (20);
    ASSERT_EQ (access.overlayStack().openCount(), 1);
    ASSERT_NE (runningTimers (access), idleTimers) << "the fades run";

    editor->setVisible (false);
    EXPECT_EQ (runningTimers (access), hiddenTimers);

    editor->setVisible (true);
    EXPECT_EQ (runningTimers (access), idleTimers);
    EXPECT_FALSE (access.buttonFlash().isVisible());
    EXPECT_FALSE (access.presetFlash().isVisible());
    EXPECT_EQ (access.advancedToggleButton().getButtonText(), "-");
    EXPECT_FALSE (access.advancedToggleButton().isCrossFadeActive());
    EXPECT_TRUE (access.advancedPanel().isVisible());
    EXPECT_EQ (access.advancedPanel().getAlpha(), 1.0f);
    EXPECT_TRUE (access.infoPanel().isVisible());
    EXPECT_EQ (access.infoPanel().getAlpha(), 1.0f);
    EXPECT_EQ (access.modBackground().getLevel(), realValue (ParameterIds::vintageMode) > 0.5f ? 1.0f : 0.0f);
    EXPECT_EQ (access.infoToggleButton().getHoverLevel(), 1.0f);
    EXPECT_EQ (access.ratioValueLabel().getText(), "ratio");
    EXPECT_EQ (access.ratioValueLabel().getAlpha(), 1.0f);
    EXPECT_EQ (access.overlayStack().openCount(), 1) << "the dialog stays open";
}

// Each embedded dialog the editor shows, answered as fits it, and the window hidden at once: the
// dialog's closing fade (250 ms) still runs, and ending it deletes the dialog's host while the
// editor finishes the animations of its children.
TEST_F (EditorHidden, ADialogClosingAsTheWindowIsHiddenIsGoneAndLeavesNothingRunning)
{
    saveUserPreset ("Mine");

    enum class Answer { ok, cancel, escape };

    struct ClosingDialog
    {
        const char* kind;
        const char* slotKey;
        std::function<void (Access&)> open;
        Answer answer;
    };

    const ClosingDialog dialogs[] {
        { "save name", "User/Mine", [] (Access& a) { a.savePresetFlow(); }, Answer::escape },
        { "overwrite confirm", "User/Mine", [this] (Access& a) { a.savePresetFlow(); saveAs ("Mine"); }, Answer::ok },
        { "delete confirm", "User/Mine", [] (Access& a) { a.deletePresetFlow(); }, Answer::cancel },
        { "error message", "", [] (Access& a) { a.deletePresetFlow(); }, Answer::ok },   // nothing to delete
    };

    struct Hiding
    {
        const char* how;
        std::function<void (Access&, HostWindowStandIn&)> hide;
    };

    const Hiding hidings[] {
        { "through JUCE", [] (Access& a, HostWindowStandIn&) { a.editor.setVisible (false); } },
        // The watch's next slow tick, 100 ms on, comes within the fade; asked at once here.
        { "host window unmapped", [] (Access& a, HostWindowStandIn& host) { host.unmap(); a.checkViewability(); } },
    };

    const auto answer = [] (juce::Component& dialogHost, Answer how)
    {
        if (how == Answer::escape)
        {
            dialogHost.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            return;
        }

        std::vector<TavDialog::ConfirmContent*> confirms;
        std::vector<TavDialog::PresetNameContent*> names;
        collect (dialogHost, confirms);
        collect (dialogHost, names);
        ASSERT_EQ (confirms.size() + names.size(), 1u);
        auto& confirm = confirms.empty() ? names.front()->confirmButton : confirms.front()->confirmButton;
        auto& cancel = confirms.empty() ? names.front()->cancelButton : confirms.front()->cancelButton;
        press (how == Answer::ok ? confirm : cancel);
    };

    const auto answerAndHide = [&] (const ClosingDialog& dialog, const Hiding& hiding)
    {
        Access access (*editor);
        HostWindowStandIn host (*editor);

        // The dialog asked for, open alone (an earlier one of the flow has faded out).
        dialog.open (access);
        const auto asked = [&]
        {
            auto* current = dynamic_cast<Tavrix::ui::ModalTransitionHost*> (access.overlayStack().current());
            return access.overlayStack().openCount() == 1 && current != nullptr && ! current->isClosing();
        };
        ASSERT_TRUE (pumpUntil (asked));
        auto& dialogHost = dynamic_cast<Tavrix::ui::ModalTransitionHost&> (*access.overlayStack().current());

        answer (dialogHost, dialog.answer);
        ASSERT_TRUE (dialogHost.isClosing()) << "the closing fade runs";
        hiding.hide (access, host);

        EXPECT_EQ (runningTimers (access), hiddenTimers);
        EXPECT_EQ (access.overlayStack().size(), 0u) << "the dialog is gone";
        EXPECT_EQ (access.overlayStack().openCount(), 0);
        EXPECT_TRUE (findInEditor<TavDialog::TavModalContent>().empty());

        pump (50);
        EXPECT_EQ (runningTimers (access), hiddenTimers);
    };

    for (const auto& dialog : dialogs)
    {
        for (const auto& hiding : hidings)
        {
            SCOPED_TRACE (juce::String (dialog.kind) + ", hidden " + hiding.how);
            processor->setSlotPresetKey (0, dialog.slotKey);
            editor = std::make_unique<KorvaAudioProcessorEditor> (*processor);
            answerAndHide (dialog, hiding);
            closeEditor();
        }
    }
}
