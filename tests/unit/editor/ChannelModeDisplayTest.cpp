/*
 * Tests channelModeDisplay, which turns bus channel counts and an optional dualMono value into the
 * channel-mode button's enabled state and label. Only a 2-in, 2-out bus enables the button. Any
 * other count reads "MONO" whatever dualMono holds, and stereo with no value stays enabled without
 * text.
 */
#include "editor/commands/ChannelModeDisplay.h"

#include <gtest/gtest.h>

TEST (ChannelModeDisplay, OnlyAStereoBusOffersTheChoice)
{
    const struct { ChannelCounts counts; std::optional<float> dualMono; bool enabled; const char* text; } cases[] {
        { { 2, 2 }, 1.0f, true, "DUAL MONO" }, { { 2, 2 }, 0.0f, true, "STEREO" },
        { { 1, 1 }, 1.0f, false, "MONO" }, { { 1, 2 }, 0.0f, false, "MONO" }, { { 2, 1 }, 0.0f, false, "MONO" },
        { { 1, 1 }, std::nullopt, false, "MONO" },
    };

    for (const auto& c : cases)
    {
        const auto display = channelModeDisplay (c.counts, c.dualMono);
        EXPECT_EQ (display.enabled, c.enabled);
        ASSERT_TRUE (display.text.has_value());
        EXPECT_EQ (*display.text, c.text);
    }

    const auto missing = channelModeDisplay ({ 2, 2 }, std::nullopt);
    EXPECT_TRUE (missing.enabled);
    EXPECT_FALSE (missing.text.has_value());
}

TEST (ChannelModeDisplay, TheFirstTimerTickAlwaysSeesAChange)
{
    // A default ChannelCounts equals neither common layout, so comparing it with the first real
    // counts shows a change.
    const ChannelCounts unseen;
    EXPECT_NE (unseen, (ChannelCounts { 2, 2 }));
    EXPECT_NE (unseen, (ChannelCounts { 1, 1 }));
    EXPECT_EQ ((ChannelCounts { 2, 2 }), (ChannelCounts { 2, 2 }));
}
