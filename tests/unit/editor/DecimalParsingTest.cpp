/*
 * Table tests for parseDecimalText and KnobTexts::parseKnobNumber. Each case gives a text, whether
 * it should parse, and the value, which is checked only for texts that parse.
 */
#include "editor/commands/DecimalParsing.h"
#include "editor/commands/KnobTexts.h"

#include <gtest/gtest.h>

namespace
{
struct Case { const char* text; bool ok; double value; };
} // namespace

TEST (DecimalParsing, AcceptsPlainDecimalsOnly)
{
    // A comma works as the decimal mark and surrounding spaces are ignored. Exponents, "inf",
    // thousands separators, ratios, a trailing sign, and empty, blank, lone-point or lone-sign
    // texts fail.
    const Case cases[] {
        { "1,5", true, 1.5 }, { " -2 ", true, -2.0 }, { "+.5", true, 0.5 }, { "12.34", true, 12.34 },
        { "8", true, 8.0 }, { "1.5.2", false, 0 }, { "1,000.5", false, 0 }, { "3-", false, 0 },
        { "1e3", false, 0 }, { "inf", false, 0 }, { "", false, 0 }, { "   ", false, 0 },
        { ".", false, 0 }, { "-", false, 0 }, { "1,5,0", false, 0 }, { "8:1", false, 0 },
    };

    for (const auto& c : cases)
    {
        const auto result = parseDecimalText (c.text);
        EXPECT_EQ (result.ok, c.ok) << '"' << c.text << '"';
        if (c.ok)
        {
            // EXPECT_DOUBLE_EQ allows a few ulps, so "12.34" matches its nearest double.
            EXPECT_DOUBLE_EQ (result.value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST (KnobNumbers, AcceptOneSeparatorAndALeadingSign)
{
    // Either separator is accepted once; doubled or mixed separators, an inner space, a lone sign
    // and letters fail.
    const Case cases[] {
        { "75", true, 75.0 }, { " 75 ", true, 75.0 }, { "+5", true, 5.0 }, { "-12", true, -12.0 },
        { "1,5", true, 1.5 }, { "1.5", true, 1.5 }, { ".5", true, 0.5 }, { "1.5.2", false, 0 },
        { "1,5.2", false, 0 }, { "1,,5", false, 0 }, { "5-", false, 0 }, { "abc", false, 0 },
        { "", false, 0 }, { "+", false, 0 }, { "1e3", false, 0 }, { "5 5", false, 0 },
    };

    for (const auto& c : cases)
    {
        const auto result = KnobTexts::parseKnobNumber (c.text);
        EXPECT_EQ (result.ok, c.ok) << '"' << c.text << '"';
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ (result.value, c.value) << '"' << c.text << '"';
        }
    }
}
