#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace TavUI
{
// Corner radii in the order top-left, top-right, bottom-left, bottom-right.
using CornerRadii = std::array<float, 4>;

// A bar's outline, rebuilt only when its bounds or radii change. All radii <= 0 give a plain
// rectangle; otherwise the largest radius rounds every corner whose own radius is > 0.
class CachedOutline
{
public:
    const juce::Path& get (juce::Rectangle<float> bounds, const CornerRadii& radii);
    void invalidate() noexcept { valid = false; }

private:
    juce::Path path;
    juce::Rectangle<float> builtBounds;
    CornerRadii builtRadii {};
    bool valid = false;
};

bool allCornersSquare (const CornerRadii& radii) noexcept;
} // namespace TavUI
