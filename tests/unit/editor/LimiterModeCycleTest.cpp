/*
 * Tests the limiter mode helpers: the next index in the cycle, its normalised value, a click on
 * the real processor parameter as one host gesture, and the texts naming each mode.
 */
#include "GestureRecorder.h"
#include "editor/commands/LimiterModeCycle.h"
#include "editor/commands/ModeButtonTexts.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

TEST (LimiterModeCycle, StepsOffSafeAggroAndWraps)
{
    // The normalised value is index / (choices - 1), so 1 of 3 gives 0.5; a current index out of
    // range such as 5 is expected to wrap to 0, and 0 or 1 choices to give index 0 and value 0.
    const struct { int current, choices, next; float normalised; } cases[] {
        { 0, 3, 1, 0.5f }, { 1, 3, 2, 1.0f }, { 2, 3, 0, 0.0f },
        { 5, 3, 0, 0.0f }, { 0, 1, 0, 0.0f }, { 0, 0, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto next = nextLimiterModeIndex (c.current, c.choices);
        EXPECT_EQ (next, c.next) << c.current << " of " << c.choices;
        EXPECT_FLOAT_EQ (limiterModeNormalisedValue (next, c.choices), c.normalised);
    }
}

TEST (LimiterModeCycle, AClickOnAggroSetsOffInOneGesture)
{
    KorvaAudioProcessor processor;
    auto* mode = dynamic_cast<juce::AudioParameterChoice*> (findParameter (processor, ParameterIds::safeLimiterMode));
    ASSERT_NE (mode, nullptr);
    GestureRecorder host (*mode);

    EXPECT_EQ (mode->getIndex(), 1);   // Safe by default
    EXPECT_EQ (cycleLimiterMode (*mode), 2);
    EXPECT_EQ (limiterModeText (mode->getIndex()), "AGGRO");
    EXPECT_EQ (cycleLimiterMode (*mode), 0);
    EXPECT_EQ (mode->getIndex(), 0);
    EXPECT_EQ (limiterModeText (mode->getIndex()), "OFF");

    // Each click is expected to be exactly one gesture holding one value change: 1.0 for AGGRO,
    // index 2 of 3, then 0.0 for OFF.
    EXPECT_EQ (host.events, "(v)(v)");
    EXPECT_EQ (host.values, (std::vector<float> { 1.0f, 0.0f }));
}

TEST (ModeButtonTexts, NameTheModes)
{
    EXPECT_EQ (vintageModeText (true), "VINTAGE");
    EXPECT_EQ (vintageModeText (false), "CLASSIC");
    EXPECT_EQ (limiterModeText (0), "OFF");
    EXPECT_EQ (limiterModeText (1), "SAFE");
    EXPECT_EQ (limiterModeText (2), "AGGRO");
    // Any index above 2 still reads "AGGRO"; a raw value of 2.7 is expected to give index 2, and a
    // null pointer index 0.
    EXPECT_EQ (limiterModeText (7), "AGGRO");

    std::atomic<float> raw { 2.7f };
    EXPECT_EQ (limiterModeIndexFromRaw (&raw), 2);
    EXPECT_EQ (limiterModeIndexFromRaw (nullptr), 0);
}
