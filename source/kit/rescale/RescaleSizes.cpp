/*
 * Holds the pure arithmetic of interface sizes: checking and defaulting percents, scaling a design
 * size, testing a percent against a display area, and choosing the largest fitting percent or the
 * percent a host shows.
 */
#include "RescaleSizes.h"

#include <algorithm>
#include <cstdlib>

namespace tavRescale
{
bool isAllowedPercent (int percent) noexcept
{
    return std::find (allowedPercents.begin(), allowedPercents.end(), percent) != allowedPercents.end();
}

int validPercent (int percent) noexcept
{
    return isAllowedPercent (percent) ? percent : 100;
}

juce::Point<int> scaledSize (juce::Point<int> designSize, int percent) noexcept
{
    // Integer division truncates: an 801 x 500 design at 75 % gives 600 x 375.
    return { designSize.x * percent / 100, designSize.y * percent / 100 };
}

bool percentFits (int percent, juce::Rectangle<int> userArea, juce::Point<int> designSize, double k) noexcept
{
    const auto availableWidth  = (double) std::max (userArea.getWidth() - 32, 0);
    const auto availableHeight = (double) std::max (userArea.getHeight() - 72, 0);

    // Take a 1920 x 1080 user area, a 1000 x 600 design and k of 1. That leaves 1888 x 1008 of
    // room, so 150 % (1500 x 900) fits and 200 % (2000 across) does not.
    return availableWidth * 100.0 >= (double) percent * (double) designSize.x * k
        && availableHeight * 100.0 >= (double) percent * (double) designSize.y * k;
}

int fittedPercent (int target, const FitsDisplay& fits)
{
    const auto limit = validPercent (target);

    // The scan runs from the largest percent down, so the first hit is the largest one that fits.
    for (auto it = allowedPercents.rbegin(); it != allowedPercents.rend(); ++it)
        if (*it <= limit && fits (*it))
            return *it;

    return 75;
}

std::vector<int> menuPercents (const FitsDisplay& fits)
{
    std::vector<int> percents;

    for (const auto percent : allowedPercents)
        if (fits (percent))
            percents.push_back (percent);

    if (percents.empty())
        percents.push_back (75);

    return percents;
}

int matchingHostPercent (juce::Rectangle<int> hostArea, juce::Point<int> editorSize, juce::Point<int> designSize) noexcept
{
    for (const auto percent : allowedPercents)
    {
        const auto size = scaledSize (designSize, percent);

        // A pixel of slack on the host area allows for rounding in the host's scale, while the
        // editor must match exactly.
        if (std::abs (size.x - hostArea.getWidth()) <= 1 && std::abs (size.y - hostArea.getHeight()) <= 1
            && editorSize == size)
            return percent;
    }

    return 0;
}
} // namespace tavRescale
