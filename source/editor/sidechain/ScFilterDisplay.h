#pragma once

#include <juce_graphics/juce_graphics.h>

// What a sidechain filter pill shows while its colour and text change: the colour fades to its
// new target and the old text cross-fades into the new one, both over 250 ms with smoothstep.
// Time is passed in (milliseconds, as juce::Time::getMillisecondCounterHiRes).
class ScFilterDisplay
{
public:
    static constexpr double fadeMs = 250.0;

    // Shows the colour and the text at once, without fading.
    void reset (juce::Colour colour, const juce::String& text);

    // Moves both fades on, then starts a fade toward a changed colour or text. Returns true when
    // a fade started (the control repaints).
    bool refresh (juce::Colour targetColour, const juce::String& text, double nowMs);

    void advance (double nowMs);

    bool isFading() const noexcept                        { return colourFading || textFading; }

    juce::Colour getColour() const noexcept               { return colour; }
    const juce::String& getText() const noexcept          { return text; }
    const juce::String& getPreviousText() const noexcept  { return previousText; }

    // Alphas for drawing: the previous text fades out while the current one fades in.
    float previousTextAlpha() const noexcept;
    float textAlpha() const noexcept;

private:
    static float easedProgress (double elapsedMs) noexcept;

    juce::Colour colour { 0xFF2D2D2D }, fadeFromColour { 0xFF2D2D2D }, targetColour { 0xFF2D2D2D };
    bool colourFading = false;
    double colourFadeStartMs = 0.0;

    juce::String previousText, text;
    bool textFading = false;
    double textFadeStartMs = 0.0;
    float textProgress = 1.0f;
};
