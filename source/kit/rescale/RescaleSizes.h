#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <vector>

// The pure size decisions of the interface rescaling: which percents exist, which of them fit a
// display, and which one a host is showing. The surface only wires them to its window.
namespace tavRescale
{
// In the order in which the size menu lists them.
inline constexpr std::array<int, 4> allowedPercents { 75, 100, 150, 200 };

// Tells whether the interface at a percent fits the display it is on.
using FitsDisplay = std::function<bool (int percent)>;

bool isAllowedPercent (int percent) noexcept;

// The percent when it is allowed, else 100.
int validPercent (int percent) noexcept;

// A design size at a percent, in whole pixels (integer division, as the host is asked for it).
juce::Point<int> scaledSize (juce::Point<int> designSize, int percent) noexcept;

// True when the design at the percent, times the host's own scale k (screen pixels per editor
// pixel), fits the display's user area less a margin of 32 px across and 72 px down.
bool percentFits (int percent, juce::Rectangle<int> userArea, juce::Point<int> designSize, double k) noexcept;

// The largest allowed percent not above the (validated) target that fits; 75 when none does.
int fittedPercent (int target, const FitsDisplay& fits);

// The rows of the size menu: every allowed percent that fits, or 75 alone when none does.
std::vector<int> menuPercents (const FitsDisplay& fits);

// The percent a host shows: its area (in the editor's coordinates) within a pixel of a scaled
// design size, and the editor itself at exactly that size. 0 when none matches.
int matchingHostPercent (juce::Rectangle<int> hostArea, juce::Point<int> editorSize, juce::Point<int> designSize) noexcept;
} // namespace tavRescale
