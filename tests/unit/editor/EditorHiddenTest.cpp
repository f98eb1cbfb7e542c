#include "EditorFixture.h"
#include "kit/HostWindowStandIn.h"

#include "editor/commands/ModeButtonTexts.h"
#include "editor/presets/SlotDisplayName.h"
#include "processor/ParameterIds.h"

#include <PrepareForPlayback.h>

#include <thread>

namespace
{
using Access = KorvaAudioProcessorEditorTestAccess;

// The editor's timers that tick while nothing moves: the poller, its own state timer, both
// sidechain pills and both meters.
juce::StringArray runningTimers (Access& a)
{
    const std::pair<const char*, bool> timers[] {
        { "poller", a.pollerRunning() },
        { "state timer", a.editor.isTimerRunning() },
        { "SC HPF", a.scHpfControl().isTimerRunning() },
        { "SC LPF", a.scLpfControl().isTimerRunning() },
        { "peak meter", a.peakMeter().isTimerRunning() },
        { "GR meter", a.grMeter().isTimerRunning() },
    };

    juce::StringArray running;

    for (const auto& [name, on] : timers)
        if (on)
            running.add (name);

    return running;
}

constexpr int allTimers = 6;

class EditorHidden : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        processor->setUiAdvPanelOpen (true);
        prepareForPlayback (*processor, 48000.0, 512, 2);
    }

    // Changes what the window shows while it is hidden, as a host does: automation from a thread
    // of its own, a preset load and audio for the meters. Not one of the timers starts meanwhile.
    void changeEverythingWhileHidden (Access& access)
    {
        access.loadPresetByName ("Factory/Vox Push");

        std::thread host ([this]
        {
            setParameter (ParameterIds::bypass, 1.0f);
            setParameter (ParameterIds::vintageMode, 1.0f);
            setParameter (ParameterIds::safeLimiterMode, 2.0f);
            setParameter (ParameterIds::hpfSidechain, 111.0f);
            setParameter (ParameterIds::inGain, 4.0f);
        });
        host.join();

        playSine (-6.0f);

        for (int i = 0; i < 30; ++i)
        {
            pump (10);
            ASSERT_TRUE (runningTimers (access).isEmpty()) << runningTimers (access).joinIntoString (", ");
        }

        // The slot's modified state comes from the processor's own poller.
        ASSERT_TRUE (pumpUntil ([&] { return processor->isSlotDirty (0); }));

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
        EXPECT_EQ (runningTimers (access).size(), allTimers);

        EXPECT_TRUE (access.bypassDim().isVisible());
        EXPECT_FLOAT_EQ (access.bypassDim().getAlpha(), 0.8f);
        EXPECT_FALSE (access.bypassDim().isTimerRunning()) << "no fade left to run";

        EXPECT_EQ (access.modButton().getButtonText(), vintageModeText (true));
        EXPECT_EQ (access.modBackground().getLevel(), 1.0f);
        EXPECT_FALSE (access.modBackground().isTimerRunning());
        EXPECT_EQ (access.limiterModeButton().getButtonText(), limiterModeText (2));

        const auto& pill = ScFilterControlTestAccess::display (access.scHpfControl());
        EXPECT_EQ (pill.getText(), access.scHpfControl().valueText (access.hpfGetHz()));
        EXPECT_FALSE (pill.isFading());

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
    ASSERT_EQ (runningTimers (access).size(), allTimers);

    editor->setVisible (false);
    EXPECT_TRUE (runningTimers (access).isEmpty()) << runningTimers (access).joinIntoString (", ");

    changeEverythingWhileHidden (access);

    editor->setVisible (true);
    expectTheStateChangedWhileHidden (access);
}

TEST_F (EditorHidden, WithItsHostWindowUnmappedItRunsNoTimerAndShowsTheChangesAtOnceWhenMapped)
{
    editor = std::make_unique<KorvaAudioProcessorEditor> (*processor);
    Access access (*editor);
    HostWindowStandIn host (*editor);
    ASSERT_TRUE (pumpUntil ([&] { return runningTimers (access).size() == allTimers; }));

    host.unmap();
    ASSERT_TRUE (editor->isShowing()) << "JUCE does not notice";
    EXPECT_TRUE (pumpUntil ([&] { return runningTimers (access).isEmpty(); }))
        << runningTimers (access).joinIntoString (", ");

    changeEverythingWhileHidden (access);

    // The watch's next slow tick notices; asked at once here, so that no timer can tick first.
    host.map();
    access.checkViewability();
    expectTheStateChangedWhileHidden (access);
}
