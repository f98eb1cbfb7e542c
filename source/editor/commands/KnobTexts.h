#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// What the editor's knobs show for their values and how they read typed text. Values are in the
// parameters' real ranges; integer rounding is roundToInt (halves to even).
namespace KnobTexts
{
juce::String attackValueText (double value);                  // 10 -> "10.0ms"
juce::String releaseValueText (double value);                 // 150.4 -> "150ms"
juce::String ratioValueText (double value);                   // 4 -> "4.0:1", above 50 -> "ALL"
juce::String percentValueText (double value);                 // 0.41 -> "41%"
juce::String detailValueText (double value, double maximum);  // 6 of 12 -> "50%"
juce::String devValueText (double value);                     // 50 -> "50%"

// A typed number for a knob: digits, one '.' and one ',' (not both; ',' alone reads as '.'),
// a sign only first.
struct KnobNumber
{
    double value = 0.0;
    bool ok = false;
};

KnobNumber parseKnobNumber (const juce::String& text);

// A typed percentage (a trailing "%" is allowed) as 0..1; the current value when it is no number.
double percentTextEntry (const juce::String& text, double currentValue);

// The same scaled to the Detail range 0..maximum; ignores the text when the maximum is 0 or less.
double detailTextEntry (const juce::String& text, double currentValue, double maximum);

// The ratio label's typed entry: "ALL", "∞", "inf" and friends give the maximum, "8:1" gives 8,
// numbers are clamped into minimum..maximum. Anything else goes to the slider's own reading.
double ratioEntryValue (const juce::String& text, double currentValue, double minimum, double maximum,
                        const std::function<double (const juce::String&)>& sliderReading);
} // namespace KnobTexts
