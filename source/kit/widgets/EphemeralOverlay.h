#pragma once

#include "kit/panels/CachedOutline.h"
#include "kit/timing/FinishableAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A passive layer over another component that flashes (fades in, then out, a number of times),
// fades to and holds an alpha, or fades out and hides. Time advances a fixed 1/60 s per 16 ms
// tick, so a flash has the same number of frames however late the ticks come.
class EphemeralOverlay : public juce::Component,
                         public juce::Timer,
                         public FinishableAnimation
{
public:
    EphemeralOverlay();
    ~EphemeralOverlay() override;

    void setFillColour (juce::Colour colour);
    void setCornerRadius (float radius);
    void setCornerRadii (float topLeft, float topRight, float bottomLeft, float bottomRight);

    // Place the overlay over its target first. A count below 1 flashes once.
    void flash (int fadeInMs, float peakAlpha, int fadeOutMs, int count);
    // Fades from the current alpha to alpha (clamped to 0..1) over 250 ms and holds it.
    void fadeTo (float alpha);
    // Fades from the current alpha to 0 over 250 ms, then hides.
    void fadeOut();
    // A flash or fade-out ends hidden, a fade to an alpha holds it.
    void finishAnimation() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    bool drawAsPanel = false; // a shadowed panel instead of the flat fill

private:
    enum Mode
    {
        flashMode = 0,
        holdMode = 1,
        fadeOutMode = 2
    };

    static constexpr int fadeInStage = 0;
    static constexpr int fadeOutStage = 2;

    void applyAlpha (float alpha);
    void startStage (int newStage, float fromAlpha);
    void advanceFadeIn();
    void advanceFadeOut();

    int mode = flashMode;
    int fadeInMs = 50;
    int fadeOutMs = 300;
    float peakAlpha = 0.2f;
    float startAlpha = 0.0f;
    float elapsed = 0.0f; // seconds in the current stage
    int stage = fadeInStage;
    int repeatsLeft = 0;

    TavUI::CornerRadii cornerRadii { 8.0f, 8.0f, 8.0f, 8.0f };
    juce::Colour fillColour { 0x33FFFFFF };
    TavUI::CachedOutline outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EphemeralOverlay)
};
