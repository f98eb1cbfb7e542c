#pragma once

#include <juce_core/juce_core.h>

// Value-to-text and text-to-value functions of the host parameters, and the Release mapping.
// Formatters take the parameter's real value; parsers return a real value that JUCE then clamps.
namespace ValueTexts
{
juce::String formatGainDb (float value, int maximumLength = 0);
juce::String formatAttackMs (float value, int maximumLength = 0);
juce::String formatReleaseMs (float value, int maximumLength = 0);
juce::String formatRatio (float value, int maximumLength = 0);
juce::String formatPercent (float value, int maximumLength = 0);
juce::String formatDetailPercent (float value, int maximumLength = 0);
juce::String formatOnOff (bool value, int maximumLength = 0);
juce::String formatChannelMode (bool value, int maximumLength = 0);
juce::String formatHpfHz (float index, int maximumLength = 0);
juce::String formatLpfHz (float index, int maximumLength = 0);

// The shared reader of typed numbers: trims, drops one unit suffix, and gives 0 for anything
// that is not a plain decimal number. It does not clamp.
float parseParameterText (const juce::String& text);
float parseRatio (const juce::String& text);
float parsePercent (const juce::String& text);
float parseDetailPercent (const juce::String& text);
bool parseOnOff (const juce::String& text);
bool parseChannelMode (const juce::String& text);
float parseHpfText (const juce::String& text);
float parseLpfText (const juce::String& text);

// Release: 10..100 ms linear over the first half of the control, 100..250 ms square law above.
float releaseFrom0to1 (float normalised) noexcept;
float releaseTo0to1 (float milliseconds) noexcept;
} // namespace ValueTexts
