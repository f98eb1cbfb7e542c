/*
 * Checks typed text character by character, turns a lone comma into a point and lets JUCE read the
 * number. Any rejection returns the default result, with `ok` false.
 */
#include "DecimalParsing.h"

#include <cmath>
#include <cwctype>

DecimalParseResult parseDecimalText (const juce::String& text)
{
    auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return {};

    bool sawDigit = false, sawPoint = false, sawComma = false;
    int index = 0;

    for (auto p = trimmed.getCharPointer(); ! p.isEmpty(); ++index)
    {
        const auto c = p.getAndAdvance();

        if (std::iswdigit ((wint_t) c))
        {
            sawDigit = true;
            continue;
        }

        // A second point or comma falls through to rejection: "1.2.3" fails.
        if (c == '.' && ! sawPoint)
            sawPoint = true;
        else if (c == ',' && ! sawComma)
            sawComma = true;
        else if ((c == '+' || c == '-') && index == 0)
            continue;
        else
            return {};
    }

    if (sawComma)
    {
        // Text with both separators, such as "1,000.5", is rejected.
        if (sawPoint)
            return {};

        trimmed = trimmed.replaceCharacter (',', '.');
    }

    // JUCE reads the number in the C locale, so a host's decimal comma cannot change it.
    const auto value = trimmed.getDoubleValue();

    // "." or "-" alone pass the character scan but have no digit, so they fail here.
    if (! sawDigit || ! std::isfinite (value))
        return {};

    return { value, true };
}
