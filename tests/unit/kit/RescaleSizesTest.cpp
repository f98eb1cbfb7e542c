/*
 * Checks the size arithmetic against the 896 x 384 design size without any window. It covers which
 * percents are valid, the pixel size each one gives, and whether a percent fits a display's user
 * area at a given host scale. It also covers which percent is used when the target does not fit,
 * which percents the menu lists, and how a host window's size is matched back to a percent. Fit is
 * either worked out from a rectangle with percentFits or passed in as a FitsDisplay predicate.
 */
#include "kit/rescale/RescaleSizes.h"

#include <gtest/gtest.h>

namespace RescaleSizesTest
{
using namespace tavRescale;

namespace
{
const juce::Point<int> design { 896, 384 };
}

TEST (RescaleSizes, OnlyTheFourPercentsAreAllowedAndAnythingElseCountsAsHundred)
{
    // 75, 100, 150 and 200 map to themselves. Zero, negatives, values in between and values above
    // 200 all become 100.
    const std::vector<std::pair<int, int>> cases { { 75, 75 }, { 100, 100 }, { 150, 150 }, { 200, 200 },
                                                   { 0, 100 }, { 120, 100 }, { -75, 100 }, { 250, 100 } };

    for (const auto& [percent, expected] : cases)
        EXPECT_EQ (validPercent (percent), expected) << percent;
}

TEST (RescaleSizes, ScaledSizesAreWholePixels)
{
    EXPECT_EQ (scaledSize (design, 75), juce::Point<int> (672, 288));
    EXPECT_EQ (scaledSize (design, 200), juce::Point<int> (1792, 768));
    // 1001 * 150 / 100 = 1501.5 and 401 * 150 / 100 = 601.5; both are cut down to whole pixels.
    EXPECT_EQ (scaledSize ({ 1001, 401 }, 150), juce::Point<int> (1501, 601)) << "integer division, as the host is asked";
}

TEST (RescaleSizes, APercentFitsWithAMarginOf32AcrossAnd72Down)
{
    // 200 % is 1792 x 768: it needs a user area of at least 1824 x 840.
    EXPECT_TRUE (percentFits (200, { 0, 0, 1824, 840 }, design, 1.0));
    EXPECT_FALSE (percentFits (200, { 0, 0, 1823, 840 }, design, 1.0));
    EXPECT_FALSE (percentFits (200, { 0, 0, 1824, 839 }, design, 1.0));
    // The area starts at (500, 300), and only its 1920 x 1080 size is checked.
    EXPECT_TRUE (percentFits (200, { 500, 300, 1920, 1080 }, design, 1.0)) << "only the area's size counts";

    // A host that shows each editor pixel as two screen pixels needs twice the room.
    EXPECT_TRUE (percentFits (100, { 0, 0, 1824, 840 }, design, 2.0));
    // At scale 2.0, 100 % needs 2 * 896 + 32 = 1824 by 2 * 384 + 72 = 840, exactly the area. 150 %
    // needs 2 * 1344 + 32 = 2720 across, so it does not fit. The margins are not doubled.
    EXPECT_FALSE (percentFits (150, { 0, 0, 1824, 840 }, design, 2.0));

    // 75 % would need 672 + 32 = 704 by 288 + 72 = 360.
    EXPECT_FALSE (percentFits (75, { 0, 0, 20, 50 }, design, 1.0)) << "a margin larger than the area leaves no room";
}

TEST (RescaleSizes, TheFittedPercentIsTheLargestFittingOneNotAboveTheTarget)
{
    // A 1366 x 768 laptop screen: 150 % (1344 x 576) does not fit across, 100 % does.
    const juce::Rectangle<int> laptop { 0, 0, 1366, 768 };
    // 150 % needs 1344 + 32 = 1376 across, more than 1366. 100 % needs 928 x 456, which fits.
    const FitsDisplay fitsLaptop = [&] (int p) { return percentFits (p, laptop, design, 1.0); };
    const FitsDisplay fitsNothing = [] (int) { return false; };

    // A target of 120 is not one of the four percents and ends at 100, like 150 and 200 on this
    // screen.
    const std::vector<std::pair<int, int>> cases { { 200, 100 }, { 150, 100 }, { 100, 100 }, { 75, 75 }, { 120, 100 } };

    for (const auto& [target, expected] : cases)
        EXPECT_EQ (fittedPercent (target, fitsLaptop), expected) << target;

    // When nothing fits, the result is 75, the smallest percent, rather than no size at all.
    EXPECT_EQ (fittedPercent (200, fitsNothing), 75);
}

TEST (RescaleSizes, TheMenuListsTheFittingPercentsOrSeventyFiveAlone)
{
    // The menu lists the fitting percents in ascending order. When none fits it lists 75 alone, so
    // it is never empty.
    EXPECT_EQ (menuPercents ([] (int) { return true; }), (std::vector<int> { 75, 100, 150, 200 }));
    EXPECT_EQ (menuPercents ([] (int p) { return p <= 100; }), (std::vector<int> { 75, 100 }));
    EXPECT_EQ (menuPercents ([] (int) { return false; }), (std::vector<int> { 75 }));
}

TEST (RescaleSizes, TheHostShowsAPercentWhenItsAreaIsWithinAPixelAndTheEditorIsExact)
{
    struct Case { juce::Rectangle<int> hostArea; juce::Point<int> editorSize; int expected; };
    // The result is 0 when the host area is more than 1 px from every percent's size, or when the
    // editor size is not exactly that percent's size. A window that kept 896 x 384 while the
    // editor is at 200 % therefore gives 0, not 100.
    const std::vector<Case> cases {
        { { 0, 0, 1344, 576 }, { 1344, 576 }, 150 },
        { { 0, 0, 1345, 575 }, { 1344, 576 }, 150 },  // a host client's rounding
        { { 0, 0, 1346, 576 }, { 1344, 576 }, 0 },
        { { 0, 0, 896, 384 }, { 1792, 768 }, 0 },     // the window kept its size: a refusing host
        { { 0, 0, 1792, 768 }, { 1791, 768 }, 0 },
        { { 0, 0, 672, 288 }, { 672, 288 }, 75 },
        { { 0, 0, 1000, 500 }, { 1000, 500 }, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (matchingHostPercent (c.hostArea, c.editorSize, design), c.expected) << c.hostArea.toString();
}
} // namespace RescaleSizesTest
