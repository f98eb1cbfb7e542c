/*
 * Builds a bar outline path and reuses it while the bounds and radii exactly match those of the
 * last build.
 */
#include "CachedOutline.h"

#include <algorithm>

namespace TavUI
{
bool allCornersSquare (const CornerRadii& radii) noexcept
{
    return std::all_of (radii.begin(), radii.end(), [] (float r) { return r <= 0.0f; });
}

const juce::Path& CachedOutline::get (juce::Rectangle<float> bounds, const CornerRadii& radii)
{
    if (valid && bounds == builtBounds && radii == builtRadii)
        return path;

    path.clear();

    if (allCornersSquare (radii))
    {
        path.addRectangle (bounds);
    }
    else
    {
        // One radius serves every rounded corner: radii {8, 0, 4, 0} round top-left and
        // bottom-left at 8 px and leave the others square.
        const auto corner = *std::max_element (radii.begin(), radii.end());
        path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                  corner, corner,
                                  radii[0] > 0.0f, radii[1] > 0.0f, radii[2] > 0.0f, radii[3] > 0.0f);
    }

    builtBounds = bounds;
    builtRadii = radii;
    valid = true;
    return path;
}
} // namespace TavUI
