#include "KorvaAudioProcessorEditor.h"

namespace
{
constexpr int stateTimerIntervalMs = 100;
} // namespace

// A host that closes the window often only hides it and keeps the editor. While nothing can be
// seen only the watch's slow timer runs; the changes wait in the pending flags, the processor's
// state counter and the meter values.
void KorvaAudioProcessorEditor::followViewability (bool viewable)
{
    if (closing.load())
        return;

    if (! viewable)
    {
        suspendTimers();
        return;
    }

    showCurrentState();
    resumeTimers();
}

void KorvaAudioProcessorEditor::suspendTimers()
{
    finishAnimations();
    poller.stopTimer();
    stopTimer();
    scHpfControl.suspend();
    scLpfControl.suspend();
    peakMeter.suspend();
    grMeter.suspend();
}

void KorvaAudioProcessorEditor::resumeTimers()
{
    poller.startTimer (Tavrix::rt::MessageThreadPoller::intervalMs);
    startTimer (stateTimerIntervalMs);
    scHpfControl.resume();
    scLpfControl.resume();
    peakMeter.resume();
    grMeter.resume();
}

// What the timers would have shown by now, before they tick again: the refreshes they had
// pending, each with the end state of the fade it would have started (long over by now).
void KorvaAudioProcessorEditor::showCurrentState()
{
    // The state timer's work first: channel counts, slot keys, preset list, an open browser.
    timerCallback();

    if (bypassPending.exchange (false))
        updateBypassDim();

    if (modPending.exchange (false))
    {
        updateModText();
        setModBackground();
    }

    if (limiterModePending.exchange (false))
        updateLimiterModeButton();

    if (channelModePending.exchange (false))
        updateChannelModeText();

    const auto modified = modifiedPending.exchange (false);

    if (presetDisplayPending.exchange (false) || modified)
        updatePresetDisplay();

    // What the catch-up started (a hover let go with a closed browser) is long over too.
    finishAnimations();
}

// Flashes, fades and hover eases at their last frame, the panels' fades included.
void KorvaAudioProcessorEditor::finishAnimations()
{
    finishAnimationsIn (*this);
    panelAnimator.cancelAllAnimations (true);
}
