#pragma once

#include "DspFunctions.h"

namespace KorvaDsp
{
// The Detail control (0..12) as the knee and boost of its low-level lift.
struct DetailShape
{
    float amount = 0.0f;   // 0..12
    float kneeDb = 9.0f;
    float boostDb = 0.0f;
};

inline DetailShape detailCurve (float detail) noexcept
{
    DetailShape shape;
    shape.amount = std::clamp (detail, 0.0f, 12.0f);
    const auto g = shape.amount * 0.083333336f;
    shape.kneeDb = 3.0f * g + 9.0f;
    shape.boostDb = (1.0f - 0.08f * g * g) * shape.amount;
    return shape;
}

// Boost in dB for a level below the threshold. While the Detail ramp moves the shape is computed
// from the per-sample value, otherwise the block's shape serves.
inline float detailBoostDb (bool detailMoving, const DetailShape& blockShape, float levelDb,
                            float thresholdDb, float detail) noexcept
{
    const auto shape = detailMoving ? detailCurve (detail) : blockShape;
    const auto below = thresholdDb - levelDb;

    if (shape.amount <= 1.0e-6f || below <= 0.0f)
        return 0.0f;

    const auto t = std::clamp (below / shape.kneeDb, 0.0f, 1.0f);
    return (3.0f - 2.0f * t) * t * t * shape.boostDb;
}
} // namespace KorvaDsp
