#pragma once

#include <juce_core/juce_core.h>

// The reader of typed decimal numbers: digits, one '.' or one ',' (read as '.'), and a sign
// only in front. Exponents, "inf" and anything left over fail.
struct DecimalParseResult
{
    double value = 0.0;
    bool ok = false;
};

DecimalParseResult parseDecimalText (const juce::String& text);
