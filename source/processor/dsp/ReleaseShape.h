#pragma once

#include <cmath>

namespace KorvaDsp
{
// The release-shape control folded into the values the envelopes blend with.
struct ReleaseShapeRecord
{
    float s = 0.0f;          // signed shape, -1..1
    bool neutral = true;     // |s| <= 1e-5
    float negAmount = 0.0f;
    float pos13 = 0.0f;
    float pos16 = 0.0f;
    float neg13 = 0.0f;
    float neg16 = 0.0f;

    bool isPositive() const noexcept { return s > 1.0e-5f; }
    bool isNegative() const noexcept { return s < -1.0e-5f; }
};

// shape: the ReleaseShape control, 0..1 (0.5 is neutral).
inline ReleaseShapeRecord releaseShapeCurve (float shape) noexcept
{
    ReleaseShapeRecord r;
    r.s = 2.0f * (shape - 0.5f);
    r.neutral = std::abs (r.s) <= 1.0e-5f;

    if (r.isNegative())
    {
        r.negAmount = -r.s;
        r.neg13 = std::pow (-r.s, 1.3f);
        r.neg16 = std::pow (-r.s, 1.6f);
    }
    else if (r.isPositive())
    {
        r.pos13 = std::pow (r.s, 1.3f);
        r.pos16 = std::pow (r.s, 1.6f);
    }

    return r;
}
} // namespace KorvaDsp
