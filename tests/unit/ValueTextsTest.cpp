/*
 * Checks ValueTexts, which turns parameter values into display texts and reads typed texts back
 * into values. The formatters are checked for decimals, rounding, clamping and special words. The
 * parsers are checked for suffixes, refused texts that give 0, and each parameter's range, and the
 * release mapping is checked both ways.
 */
#include "processor/ValueTexts.h"

#include <gtest/gtest.h>

namespace ValueTextsTest
{
using namespace ValueTexts;

namespace
{
struct FormatCase { float value; const char* expected; };
struct ParseCase { const char* text; float expected; };
} // namespace

TEST (ValueTexts, GainTextsUseTwoDecimalsAndNeverShowMinusZero)
{
    // -0.004 rounds to zero and prints as 0.00 dB with no sign, while -0.01 keeps its minus; 0.006
    // rounds up to 0.01.
    const FormatCase cases[] { { -6.5f, "-6.50 dB" }, { 0.0f, "0.00 dB" }, { -0.004f, "0.00 dB" },
                               { -0.01f, "-0.01 dB" }, { 60.0f, "60.00 dB" }, { 0.006f, "0.01 dB" }, { 0.004999f, "0.00 dB" } };
    for (const auto& c : cases)
        EXPECT_EQ (formatGainDb (c.value), c.expected) << c.value;
}

TEST (ValueTexts, FormattersOfEachKind)
{
    EXPECT_EQ (formatAttackMs (5.0f), "5.00 ms");
    EXPECT_EQ (formatReleaseMs (10.0f), "10 ms");
    EXPECT_EQ (formatReleaseMs (137.5f), "138 ms");
    EXPECT_EQ (formatRatio (4.0f), "4.00:1");
    EXPECT_EQ (formatRatio (50.0f), "50.00:1");
    // 50.5, just past 50.00, shows as ALL.
    EXPECT_EQ (formatRatio (50.5f), "ALL");
    EXPECT_EQ (formatPercent (0.5f), "50%");
    // Percent is clamped to 0 to 100, so 1.7 and -0.2 show as 100% and 0%.
    EXPECT_EQ (formatPercent (1.7f), "100%");
    EXPECT_EQ (formatPercent (-0.2f), "0%");
    EXPECT_EQ (formatDetailPercent (12.0f), "100%");
    EXPECT_EQ (formatDetailPercent (6.0f), "50%");
    EXPECT_EQ (formatOnOff (true), "On");
    EXPECT_EQ (formatOnOff (false), "Off");
    EXPECT_EQ (formatChannelMode (true), "Dual Mono");
    EXPECT_EQ (formatChannelMode (false), "Stereo");
}

TEST (ValueTexts, PercentRoundsHalvesToEven)
{
    // 0.125 * 100 and 0.375 * 100 are exact halves in float.
    EXPECT_EQ (formatPercent (0.125f), "12%");
    EXPECT_EQ (formatPercent (0.375f), "38%");
    // Release rounds the same way: 10.5 goes down to the even 10 and 11.5 up to 12.
    EXPECT_EQ (formatReleaseMs (10.5f), "10 ms");
    EXPECT_EQ (formatReleaseMs (11.5f), "12 ms");
}

TEST (ValueTexts, SidechainIndexScales)
{
    // High-pass index i shows as i + 9 Hz, so 91 is 100 Hz; 0 or below is Off, and 300 clamps to
    // 250 Hz.
    const FormatCase hpf[] { { 0.0f, "Off" }, { -3.0f, "Off" }, { 1.0f, "10 Hz" }, { 91.0f, "100 Hz" },
                             { 241.0f, "250 Hz" }, { 300.0f, "250 Hz" } };
    for (const auto& c : hpf)
        EXPECT_EQ (formatHpfHz (c.value), c.expected) << c.value;

    // Low-pass index i shows as 1000 + 100 i Hz, so 40 is 5000 Hz; 191 is Off, and negatives clamp
    // to 1000 Hz.
    const FormatCase lpf[] { { 0.0f, "1000 Hz" }, { -5.0f, "1000 Hz" }, { 40.0f, "5000 Hz" },
                             { 190.0f, "20000 Hz" }, { 191.0f, "Off" } };
    for (const auto& c : lpf)
        EXPECT_EQ (formatLpfHz (c.value), c.expected) << c.value;
}

TEST (ValueTexts, ParseParameterTextReadsPlainNumbersWithOneSuffix)
{
    // Suffixes dB, Hz, kHz, ms, s, sec, % and x are read in any case, with or without a space, and
    // kHz multiplies by 1000. A second suffix, a comma, an exponent or a doubled sign makes the
    // text refused.
    const ParseCase cases[] {
        { " 12.5 dB ", 12.5f }, { "-3", -3.0f }, { "+4", 4.0f }, { "4x", 4.0f }, { "2khz", 2000.0f },
        { "2 kHz", 2000.0f }, { "150 Hz", 150.0f }, { "5 ms", 5.0f }, { "5ms", 5.0f }, { "3 s", 3.0f },
        { "3sec", 3.0f }, { "50%", 50.0f }, { "6 DB", 6.0f },
        // Refused texts count as 0.
        { "1,5", 0.0f }, { "5 dB%", 0.0f }, { ".", 0.0f }, { "", 0.0f }, { "abc", 0.0f }, { "1-2", 0.0f },
        { "1.2.3", 0.0f }, { "2000khz", 0.0f }, { "1e3", 0.0f }, { "--1", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (parseParameterText (c.text), c.expected) << '"' << c.text << '"';
}

TEST (ValueTexts, ParseParameterTextRefusesNumbersBeyondFloat)
{
    // Sixty nines already exceed the largest float, so both lengths are refused and give 0.
    EXPECT_EQ (parseParameterText (juce::String::repeatedString ("9", 400)), 0.0f);
    EXPECT_EQ (parseParameterText (juce::String::repeatedString ("9", 60)), 0.0f);
}

TEST (ValueTexts, ParsersOfEachKind)
{
    // The infinite-ratio words all map to 51, one past the largest shown ratio of 50, and 100 is
    // held to 51; 1 and unreadable text both give 3.
    EXPECT_FLOAT_EQ (parseRatio ("inf"), 51.0f);
    EXPECT_FLOAT_EQ (parseRatio (" ALL "), 51.0f);
    EXPECT_FLOAT_EQ (parseRatio ("Infinity"), 51.0f);
    EXPECT_FLOAT_EQ (parseRatio ("4:1"), 4.0f);
    EXPECT_FLOAT_EQ (parseRatio ("8 :1"), 8.0f);
    EXPECT_FLOAT_EQ (parseRatio ("1"), 3.0f);
    EXPECT_FLOAT_EQ (parseRatio ("abc"), 3.0f);
    EXPECT_FLOAT_EQ (parseRatio ("100"), 51.0f);

    EXPECT_FLOAT_EQ (parsePercent ("50"), 0.5f);
    EXPECT_FLOAT_EQ (parsePercent ("50%"), 0.5f);
    // A bare 0.5 is read as half a percent, 0.005, not as a fraction.
    EXPECT_FLOAT_EQ (parsePercent ("0.5"), 0.005f);
    EXPECT_FLOAT_EQ (parsePercent ("150"), 1.0f);
    EXPECT_FLOAT_EQ (parseDetailPercent ("100%"), 12.0f);
    EXPECT_FLOAT_EQ (parseDetailPercent ("50"), 6.0f);

    EXPECT_TRUE (parseOnOff ("ON "));
    EXPECT_TRUE (parseOnOff ("true"));
    EXPECT_TRUE (parseOnOff ("1"));
    EXPECT_FALSE (parseOnOff ("yes"));
    EXPECT_FALSE (parseOnOff ("Off"));
    EXPECT_TRUE (parseChannelMode ("MONO"));
    EXPECT_TRUE (parseChannelMode ("Dual"));
    EXPECT_FALSE (parseChannelMode ("Stereo"));
}

TEST (ValueTexts, SidechainParsersReadHertz)
{
    const ParseCase hpf[] { { "off", 0.0f }, { "OFF", 0.0f }, { "9", 0.0f }, { "10", 1.0f }, { "100", 91.0f },
                            { "100 Hz", 91.0f }, { "1 kHz", 241.0f }, { "garbage", 0.0f }, { "-50", 0.0f } };
    for (const auto& c : hpf)
        EXPECT_FLOAT_EQ (parseHpfText (c.text), c.expected) << '"' << c.text << '"';

    // Small bare numbers such as 5, 12.34 and 20 read as kilohertz. Larger ones such as 25, 500
    // and 5000 read as hertz, so 25 holds at index 0.
    const ParseCase lpf[] { { "Off", 191.0f }, { "5", 40.0f }, { "5000", 40.0f }, { "5000 Hz", 40.0f },
                            { "5 khz", 40.0f }, { "12.34", 113.0f }, { "20", 190.0f }, { "500", 0.0f },
                            { "25", 0.0f }, { "garbage", 0.0f }, { "30 kHz", 190.0f } };
    for (const auto& c : lpf)
        EXPECT_FLOAT_EQ (parseLpfText (c.text), c.expected) << '"' << c.text << '"';
}

TEST (ValueTexts, ReleaseMappingIsLinearThenSquareLaw)
{
    // Below 0.5 the mapping is linear, 10 + 180 t, so 0.25 gives 55. Above it the mapping is 100 +
    // 150 ((t - 0.5) / 0.5)^2, so 0.75 gives 137.5, and input outside 0 to 1 clamps.
    const std::pair<float, float> cases[] { { 0.0f, 10.0f }, { 0.25f, 55.0f }, { 0.5f, 100.0f },
                                            { 0.75f, 137.5f }, { 1.0f, 250.0f }, { -1.0f, 10.0f }, { 2.0f, 250.0f } };
    for (const auto& [t, ms] : cases)
        EXPECT_NEAR (releaseFrom0to1 (t), ms, 1.0e-4f) << t;

    for (const auto t : { 0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f })
        EXPECT_NEAR (releaseTo0to1 (releaseFrom0to1 (t)), t, 1.0e-5f) << t;

    // The inverse clamps too: 5 ms gives 0 and 1000 ms gives 1.
    EXPECT_FLOAT_EQ (releaseTo0to1 (250.0f), 1.0f);
    EXPECT_FLOAT_EQ (releaseTo0to1 (5.0f), 0.0f);
    EXPECT_FLOAT_EQ (releaseTo0to1 (1000.0f), 1.0f);
}
} // namespace ValueTextsTest
