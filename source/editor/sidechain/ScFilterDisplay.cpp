/*
 * Keeps a filter pill's colour fade and text cross-fade as start times and endpoints. The shown
 * colour and the text progress are recomputed from whatever time is passed to advance. refresh
 * advances first, so a new fade starts from the colour currently on screen.
 */
#include "ScFilterDisplay.h"

#include "kit/widgets/Smoothstep.h"

void ScFilterDisplay::reset (juce::Colour newColour, const juce::String& newText)
{
    colour = fadeFromColour = targetColour = newColour;
    colourFading = false;
    previousText = text = newText;
    textFading = false;
    textProgress = 1.0f;
}

bool ScFilterDisplay::refresh (juce::Colour newTarget, const juce::String& newText, double nowMs)
{
    advance (nowMs);
    auto started = false;

    if (newTarget != targetColour)
    {
        // Starting from the current, possibly mid-fade colour avoids a jump when the target
        // changes again during a fade.
        fadeFromColour = colour;
        targetColour = newTarget;
        colourFading = true;
        colourFadeStartMs = nowMs;
        started = true;
    }

    if (newText != text)
    {
        // A text change during a fade drops the older previous text, so only the last two texts
        // are kept.
        previousText = text;
        text = newText;
        textProgress = 0.0f;
        textFading = true;
        textFadeStartMs = nowMs;
        started = true;
    }

    return started;
}

void ScFilterDisplay::advance (double nowMs)
{
    if (colourFading)
    {
        const auto s = easedProgress (nowMs - colourFadeStartMs);
        colour = fadeFromColour.interpolatedWith (targetColour, s);

        if (s >= 1.0f)
        {
            colour = targetColour;
            colourFading = false;
        }
    }
    else
    {
        colour = targetColour;
    }

    if (textFading)
    {
        textProgress = easedProgress (nowMs - textFadeStartMs);

        if (textProgress >= 1.0f)
        {
            textProgress = 1.0f;
            previousText.clear();
            textFading = false;
        }
    }
    else
    {
        textProgress = 1.0f;
    }
}

float ScFilterDisplay::previousTextAlpha() const noexcept
{
    return textFading && previousText.isNotEmpty() ? 1.0f - textProgress : 0.0f;
}

float ScFilterDisplay::textAlpha() const noexcept
{
    return textFading ? textProgress : 1.0f;
}

float ScFilterDisplay::easedProgress (double elapsedMs) noexcept
{
    // At 125 ms of a 250 ms fade the input is 0.5; advance ends a fade once the result reaches 1.
    return smoothstep ((float) (elapsedMs / fadeMs));
}
