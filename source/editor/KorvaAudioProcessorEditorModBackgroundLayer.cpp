/*
 * A full-window layer that draws the mod background image at a fading opacity taken from a
 * ModBackgroundFade. setLevel jumps straight to a level and stops any running animation. fadeTo
 * starts the frame timer, and each tick advances the fade until it reports that it is done.
 * finishAnimation jumps a running fade to its end.
 */
#include "KorvaAudioProcessorEditor.h"

void KorvaAudioProcessorEditor::ModBackgroundLayer::setImage (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::setLevel (float newLevel)
{
    fade.setLevel (newLevel);
    stopTimer();
    repaint();
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::fadeTo (bool on)
{
    // The timer starts only when fade.fadeTo returns true.
    if (fade.fadeTo (on, juce::Time::getMillisecondCounter()))
        startTimer (frameIntervalMs);
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::finishAnimation()
{
    if (! isTimerRunning())
        return;

    // Time enough for any fade to have reached its target.
    fade.advance (juce::Time::getMillisecondCounter() + ModBackgroundFade::durationMs);
    // The timer is stopped after the jump, so no further ticks arrive.
    stopTimer();
    repaint();
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::timerCallback()
{
    // The timer stops as soon as advance returns false, after one last repaint.
    if (! fade.advance (juce::Time::getMillisecondCounter()))
        stopTimer();

    repaint();
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::paint (juce::Graphics& g)
{
    const auto level = fade.getLevel();

    // Nothing is drawn without an image or when the opacity is 0.001 or less.
    if (! image.isValid() || level <= 0.001f)
        return;

    // The image is twice the design size, for sharp edges at 200 %.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (level);
    g.drawImageTransformed (image, juce::AffineTransform::scale (0.5f));
}
