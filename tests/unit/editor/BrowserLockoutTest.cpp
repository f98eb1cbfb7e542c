/*
 * Tests BrowserLockout with an injected clock that reads now, so time moves only when the test
 * changes now. After a click closes the preset browser, opening clicks are ignored for 220 ms,
 * including across a 32-bit counter wrap.
 */
#include "editor/commands/BrowserLockout.h"

#include <gtest/gtest.h>

TEST (BrowserLockout, AClickThatClosesTheBrowserBlocksReopeningFor220Ms)
{
    juce::uint32 now = 5000;
    BrowserLockout lockout ([&now] { return now; });

    EXPECT_EQ (presetDisplayClicked (false, lockout), PresetDisplayClick::openBrowser);
    EXPECT_EQ (presetDisplayClicked (true, lockout), PresetDisplayClick::closeBrowser);

    now += 219;
    EXPECT_EQ (presetDisplayClicked (false, lockout), PresetDisplayClick::ignore);
    now += 1;
    EXPECT_EQ (presetDisplayClicked (false, lockout), PresetDisplayClick::openBrowser);
}

TEST (BrowserLockout, HoldsAcrossTheCounterWrapping)
{
    juce::uint32 now = 0xFFFFFFFFu - 10u;
    BrowserLockout lockout ([&now] { return now; });
    lockout.start();

    now = 100;   // 111 ms later
    EXPECT_TRUE (lockout.isLockedOut());
    // 210 is 221 ms after the start, past the 220 ms window.
    now = 210;
    EXPECT_FALSE (lockout.isLockedOut());
}
