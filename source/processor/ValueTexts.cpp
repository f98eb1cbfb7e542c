#include "ValueTexts.h"

#include "ParameterIds.h"
#include "SidechainScale.h"

#include <cmath>
#include <sstream>

namespace ValueTexts
{
namespace
{
juce::String twoDecimals (float value)
{
    return juce::String (value, 2);
}

// A sidechain filter's frequency, where 0 Hz means off.
juce::String hertzText (float hz)
{
    return hz > 0.0f ? juce::String (juce::roundToInt (hz)) + " Hz" : "Off";
}

bool isPlainDecimalNumber (const juce::String& text)
{
    bool seenDigit = false, seenPoint = false;

    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];

        if (c >= '0' && c <= '9')
            seenDigit = true;
        else if ((c == '+' || c == '-') && i == 0)
            continue;
        else if (c == '.' && ! seenPoint)
            seenPoint = true;
        else
            return false;
    }

    return seenDigit;
}

// Cuts one unit suffix off a trimmed text. "khz" scales the rest to hertz and re-prints it in the
// standard stream format, so a result of a million or more turns into exponent notation and is
// refused by the character check that follows. The rest is read as a number only once it has
// passed that check itself: JUCE's reader takes whatever number a text begins with ("5abc" as 5)
// and overflows on a long exponent.
juce::String removeUnitSuffix (const juce::String& text)
{
    auto cut = [&text] (int length) { return text.dropLastCharacters (length).trim(); };

    if (text.endsWithChar ('%'))          return cut (1);
    if (text.endsWithIgnoreCase ("db"))   return cut (2);
    if (text.endsWithIgnoreCase ("ms"))   return cut (2);

    if (text.endsWithIgnoreCase ("khz"))
    {
        const auto number = cut (3);

        if (! isPlainDecimalNumber (number))
            return {};

        std::ostringstream stream;
        stream << number.getDoubleValue() * 1000.0;
        return juce::String (stream.str());
    }

    if (text.endsWithIgnoreCase ("hz"))   return cut (2);
    if (text.endsWithIgnoreCase ("sec"))  return cut (3);
    if (text.endsWithIgnoreCase ("s"))    return cut (1);
    if (text.endsWithIgnoreCase ("x"))    return cut (1);
    return text;
}
} // namespace

juce::String formatGainDb (float value, int)
{
    auto text = twoDecimals (value);

    if (text == "-0.00")
        text = "0.00";

    return text + " dB";
}

juce::String formatAttackMs (float value, int)
{
    return twoDecimals (value) + " ms";
}

juce::String formatReleaseMs (float value, int)
{
    return juce::String (juce::roundToInt (value)) + " ms";
}

juce::String formatRatio (float value, int)
{
    if (value > ParameterIds::infiniteRatioThreshold)
        return "ALL";

    return twoDecimals (value) + ":1";
}

juce::String formatPercent (float value, int)
{
    return juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, value) * 100.0f)) + "%";
}

juce::String formatDetailPercent (float value, int)
{
    return juce::String (juce::roundToInt (juce::jlimit (0.0f, 12.0f, value) * 8.333333f)) + "%";
}

juce::String formatOnOff (bool value, int)
{
    return value ? "On" : "Off";
}

juce::String formatChannelMode (bool value, int)
{
    return value ? "Dual Mono" : "Stereo";
}

juce::String formatHpfHz (float index, int)
{
    return hertzText (SidechainScale::hpfHzForIndex (juce::roundToInt (index)));
}

juce::String formatLpfHz (float index, int)
{
    return hertzText (SidechainScale::lpfHzForIndex (juce::roundToInt (index)));
}

float parseParameterText (const juce::String& text)
{
    const auto number = removeUnitSuffix (text.trim());

    if (! isPlainDecimalNumber (number))
        return 0.0f;

    const auto value = static_cast<float> (number.getDoubleValue());

    // A digit string too long for a float is no number a user meant.
    return std::isfinite (value) ? value : 0.0f;
}

float parseRatio (const juce::String& text)
{
    auto trimmed = text.trim();

    if (trimmed.equalsIgnoreCase ("all") || trimmed.equalsIgnoreCase ("inf") || trimmed.equalsIgnoreCase ("infinity"))
        return 51.0f;

    if (trimmed.endsWith (":1"))
        trimmed = trimmed.dropLastCharacters (2).trim();

    return juce::jlimit (3.0f, 51.0f, parseParameterText (trimmed));
}

float parsePercent (const juce::String& text)
{
    return juce::jlimit (0.0f, 1.0f, parseParameterText (text) / 100.0f);
}

float parseDetailPercent (const juce::String& text)
{
    return juce::jlimit (0.0f, 12.0f, parseParameterText (text) * 0.12f);
}

bool parseOnOff (const juce::String& text)
{
    const auto trimmed = text.trim();
    return trimmed.equalsIgnoreCase ("on") || trimmed.equalsIgnoreCase ("true") || trimmed == "1";
}

bool parseChannelMode (const juce::String& text)
{
    return text.containsIgnoreCase ("dual") || text.containsIgnoreCase ("mono");
}

float parseHpfText (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.equalsIgnoreCase ("off"))
        return (float) SidechainScale::hpfOffIndex;

    return (float) SidechainScale::hpfIndexForWholeHz (juce::roundToInt (parseParameterText (trimmed)));
}

float parseLpfText (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.equalsIgnoreCase ("off"))
        return (float) SidechainScale::lpfOffIndex;

    const auto lower = trimmed.toLowerCase();
    const auto number = parseParameterText (lower);

    // "5" means 5 kHz; "5000", "5000 Hz" and "5 kHz" (already scaled) mean hertz.
    const auto kiloHertz = (lower.contains ("hz") || number > 20.0f) ? number / 1000.0f : number;
    return (float) SidechainScale::lpfIndexForKiloHertz (kiloHertz);
}

float releaseFrom0to1 (float normalised) noexcept
{
    const auto t = juce::jlimit (0.0f, 1.0f, normalised);

    if (t <= 0.5f)
        return 10.0f + 180.0f * t;

    const auto upper = 2.0f * (t - 0.5f);
    return 100.0f + 150.0f * upper * upper;
}

float releaseTo0to1 (float milliseconds) noexcept
{
    const auto v = juce::jlimit (10.0f, 250.0f, milliseconds);

    if (v <= 100.0f)
        return (v - 10.0f) * 0.5f / 90.0f;

    return 0.5f + 0.5f * std::sqrt ((v - 100.0f) / 150.0f);
}
} // namespace ValueTexts
