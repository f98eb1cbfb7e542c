// Typed value texts and stored decimal numbers: every reader gives a finite number within the
// range its parameter allows, whatever the text.
#include "FuzzPromise.h"

#include "processor/StrictUtf8.h"
#include "processor/ValueTexts.h"
#include "processor/presets/PresetStateValidation.h"

#include <cmath>

namespace
{
void checkWithin (float value, float low, float high, const char* what)
{
    FUZZ_PROMISE (std::isfinite (value) && value >= low && value <= high, what);
}

void checkIndex (float value, float high, const char* what)
{
    checkWithin (value, 0.0f, high, what);
    FUZZ_PROMISE (value == std::round (value), what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);

    // Typed text reaches the parsers as a juce::String, which holds only valid UTF-8.
    if (! StrictUtf8::isValid (bytes, size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);

    FUZZ_PROMISE (std::isfinite (ValueTexts::parseParameterText (text)), "parseParameterText is not finite");
    checkWithin (ValueTexts::parseRatio (text), 3.0f, 51.0f, "parseRatio out of range");
    checkWithin (ValueTexts::parsePercent (text), 0.0f, 1.0f, "parsePercent out of range");
    checkWithin (ValueTexts::parseDetailPercent (text), 0.0f, 12.0f, "parseDetailPercent out of range");
    checkIndex (ValueTexts::parseHpfText (text), 241.0f, "parseHpfText out of range");
    checkIndex (ValueTexts::parseLpfText (text), 191.0f, "parseLpfText out of range");

    double number = 0.0;

    if (isDecimalNumber (text, number))
        FUZZ_PROMISE (std::isfinite (number), "isDecimalNumber accepted a number that is not finite");

    return 0;
}
