/*
 * Runs the overlay through timed alpha stages. flash, fadeTo and fadeOut each set a mode and start
 * a stage, and every tick adds a fixed 1/60 s to elapsed and advances the fade-in or fade-out. In
 * flash mode a fade-in hands over to a fade-out, which restarts the fade-in while repeats remain;
 * hold mode stops at the peak, and fade-out mode ends hidden.
 */
#include "EphemeralOverlay.h"

#include "AnimationTiming.h"
#include "kit/panels/ShadowedPanel.h"

#include <algorithm>

namespace
{
constexpr float secondsPerTick = 1.0f / 60.0f;

float stageProgress (float elapsedSeconds, int durationMs) noexcept
{
    // The jmax makes a zero or negative duration count as 1 ms, finishing on the first tick. With
    // 50 ms, each 1/60 s tick moves t by about 0.33, so it reaches 1 on the third tick.
    return juce::jlimit (0.0f, 1.0f, elapsedSeconds / ((float) juce::jmax (durationMs, 1) / 1000.0f));
}
} // namespace

EphemeralOverlay::EphemeralOverlay()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setAlpha (0.0f);
}

EphemeralOverlay::~EphemeralOverlay()
{
    stopTimer();
}

void EphemeralOverlay::setFillColour (juce::Colour colour)
{
    fillColour = colour;
    repaint();
}

void EphemeralOverlay::setCornerRadius (float radius)
{
    setCornerRadii (radius, radius, radius, radius);
}

void EphemeralOverlay::setCornerRadii (float topLeft, float topRight, float bottomLeft, float bottomRight)
{
    cornerRadii = { topLeft, topRight, bottomLeft, bottomRight };
    outline.invalidate();
    repaint();
}

void EphemeralOverlay::applyAlpha (float alpha)
{
    // Rounds to the nearest 1/255 and clamps, so 0.2 becomes exactly 51/255.
    setAlpha ((float) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f)) / 255.0f);
}

void EphemeralOverlay::startStage (int newStage, float fromAlpha)
{
    stage = newStage;
    startAlpha = fromAlpha;
    elapsed = 0.0f;
}

void EphemeralOverlay::flash (int newFadeInMs, float newPeakAlpha, int newFadeOutMs, int count)
{
    mode = flashMode;
    fadeInMs = newFadeInMs;
    fadeOutMs = newFadeOutMs;
    peakAlpha = newPeakAlpha;
    repeatsLeft = count;
    // A flash always restarts from alpha 0, and toFront(false) raises the overlay without taking
    // focus.
    startStage (fadeInStage, 0.0f);
    applyAlpha (0.0f);
    setVisible (true);
    toFront (false);
    startTimer (TavUI::frameIntervalMs);
}

void EphemeralOverlay::fadeTo (float alpha)
{
    const auto target = juce::jlimit (0.0f, 1.0f, alpha);

    // Repeating the held target does not restart the 250 ms fade.
    if (isVisible() && mode == holdMode && peakAlpha == target)
        return;

    mode = holdMode;
    fadeInMs = TavUI::fadeMs;
    peakAlpha = target;
    startStage (fadeInStage, getAlpha());
    setVisible (true);
    toFront (false);
    startTimer (TavUI::frameIntervalMs);
}

void EphemeralOverlay::fadeOut()
{
    if (! isVisible() && getAlpha() <= 0.001f)
    {
        applyAlpha (0.0f);
        setVisible (false);
        return;
    }

    mode = fadeOutMode;
    fadeOutMs = TavUI::fadeMs;
    startStage (fadeOutStage, getAlpha());
    setVisible (true);
    toFront (false);
    startTimer (TavUI::frameIntervalMs);
}

void EphemeralOverlay::finishAnimation()
{
    if (! isTimerRunning())
        return;

    stopTimer();
    repeatsLeft = 0;

    if (mode == holdMode)
    {
        applyAlpha (peakAlpha);
        return;
    }

    applyAlpha (0.0f);
    setVisible (false);
}

void EphemeralOverlay::timerCallback()
{
    elapsed += secondsPerTick;

    if (stage == fadeInStage)
        advanceFadeIn();
    else
        advanceFadeOut();

    repaint();
}

void EphemeralOverlay::advanceFadeIn()
{
    const auto t = stageProgress (elapsed, fadeInMs);
    // Both stages are linear in t; the fade-out scales startAlpha down to 0.
    applyAlpha (startAlpha + (peakAlpha - startAlpha) * t);

    if (t < 1.0f)
        return;

    if (mode == flashMode)
        startStage (fadeOutStage, peakAlpha);
    else
        stopTimer(); // holds the alpha
}

void EphemeralOverlay::advanceFadeOut()
{
    const auto t = stageProgress (elapsed, fadeOutMs);
    applyAlpha ((1.0f - t) * startAlpha);

    if (t < 1.0f)
        return;

    // Each finished fade-out uses one repeat: count 3 gives three flashes, while 0 or 1 leaves the
    // counter at or below 0 after one.
    --repeatsLeft;

    if (mode == flashMode && repeatsLeft > 0)
    {
        startStage (fadeInStage, 0.0f);
        applyAlpha (0.0f);
        return;
    }

    stopTimer();
    setVisible (false);
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto radius = cornerRadii[0];
    // The shadowed panel takes one radius, so it is used only when all four corners match and are
    // rounded; otherwise the flat fill is drawn.
    const auto uniform = std::all_of (cornerRadii.begin(), cornerRadii.end(), [radius] (float r) { return r == radius; });

    if (drawAsPanel && uniform && radius > 0.0f)
    {
        auto style = defaultPanelStyle();
        style.cornerRadius = radius;
        paintShadowedPanel (g, bounds, style);
        return;
    }

    g.setColour (fillColour);

    if (TavUI::allCornersSquare (cornerRadii))
        g.fillRect (bounds);
    else
        g.fillPath (outline.get (bounds, cornerRadii));
}
