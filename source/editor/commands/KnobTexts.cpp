/*
 * Formats knob values as display text and reads typed text back into values. Every entry function
 * falls back to the current value when the text cannot be read. Percent entries go through
 * `readPercent`, which strips a trailing '%' and clamps to 0..100 before scaling to 0..1. The
 * ratio entry accepts infinity words, an "n:1" form or the slider's own reading.
 */
#include "KnobTexts.h"

#include "DecimalParsing.h"

#include <cmath>

namespace KnobTexts
{
juce::String attackValueText (double value)
{
    // One decimal place: 12.34 gives "12.3ms".
    return juce::String (value, 1) + "ms";
}

juce::String releaseValueText (double value)
{
    return juce::String (juce::roundToInt (value)) + "ms";
}

juce::String ratioValueText (double value)
{
    // Values above 50 read "ALL"; 50 itself gives "50.0:1".
    if (value > 50.0)
        return "ALL";

    return juce::String (value, 1) + ":1";
}

juce::String percentValueText (double value)
{
    // A 0..1 value as a whole percent: 0.256 gives "26%".
    return juce::String (juce::roundToInt (value * 100.0)) + "%";
}

juce::String detailValueText (double value, double maximum)
{
    // A non-positive maximum would divide by zero, so it shows "0%".
    if (maximum <= 0.0)
        return "0%";

    // A value of 3 against a maximum of 12 gives "25%"; results are clamped to 0..100.
    return juce::String (juce::roundToInt (juce::jlimit (0.0, 100.0, value / maximum * 100.0))) + "%";
}

juce::String devValueText (double value)
{
    return juce::String (juce::roundToInt (value)) + "%";
}

KnobNumber parseKnobNumber (const juce::String& text)
{
    auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return {};

    bool sawDigit = false, sawPoint = false, sawComma = false, first = true;

    for (auto p = trimmed.getCharPointer(); ! p.isEmpty(); first = false)
    {
        const auto c = p.getAndAdvance();

        // Only ASCII digits count here.
        if (c >= '0' && c <= '9')
            sawDigit = true;
        else if (c == '.' && ! sawPoint)
            sawPoint = true;
        else if (c == ',' && ! sawComma)
            sawComma = true;
        else if (! ((c == '+' || c == '-') && first))
            return {};
    }

    // "-" alone or "1.000,5" fail.
    if (! sawDigit || (sawPoint && sawComma))
        return {};

    if (sawComma)
        trimmed = trimmed.replaceCharacter (',', '.');

    const auto value = trimmed.getDoubleValue();

    if (! std::isfinite (value))
        return {};

    return { value, true };
}

namespace
{
    // The typed percentage as 0..1, or nothing when the text is no number.
    KnobNumber readPercent (const juce::String& text)
    {
        auto trimmed = text.trim();

        // "50 %" becomes "50".
        if (trimmed.endsWithChar ('%'))
            trimmed = trimmed.dropLastCharacters (1).trim();

        const auto number = parseKnobNumber (trimmed);

        if (! number.ok)
            return {};

        // 25 gives 0.25; 150 is clamped to 100 and gives 1.0.
        return { juce::jlimit (0.0, 100.0, number.value) / 100.0, true };
    }
} // namespace

double percentTextEntry (const juce::String& text, double currentValue)
{
    const auto percent = readPercent (text);
    return percent.ok ? percent.value : currentValue;
}

double detailTextEntry (const juce::String& text, double currentValue, double maximum)
{
    if (maximum <= 0.0)
        return currentValue;

    const auto percent = readPercent (text);
    // "40%" with a maximum of 12 gives 4.8.
    return percent.ok ? percent.value * maximum : currentValue;
}

double ratioEntryValue (const juce::String& text, double currentValue, double minimum, double maximum,
                        const std::function<double (const juce::String&)>& sliderReading)
{
    if (text.isEmpty())
        return currentValue;

    const auto upper = text.toUpperCase();
    const juce::String infinity (juce::CharPointer_UTF8 ("\xe2\x88\x9e"));

    // `upper` is upper-cased, so each word matches whole text in any case and returns the maximum.
    for (const auto& word : { juce::String ("ALL"), infinity, juce::String ("INF"),
                              juce::String ("INFINITY"), juce::String ("INFINITE") })
        if (upper == word)
            return maximum;

    // "4:1" keeps "4"; text with nothing before the colon, such as ":1", is tried whole, fails to
    // parse and goes to the slider reading.
    auto part = text.upToFirstOccurrenceOf (":", false, false).trim();

    if (part.isEmpty())
        part = text;

    const auto number = parseDecimalText (part);

    if (number.ok)
        return number.value < minimum ? minimum : juce::jmin (number.value, maximum);

    // Text that is no plain number is left to the slider's own reading when one is given, else the
    // value stays as it was.
    return sliderReading != nullptr ? sliderReading (text) : currentValue;
}
} // namespace KnobTexts
