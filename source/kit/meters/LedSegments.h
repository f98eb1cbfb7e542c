#pragma once

#include <array>

// The brightness of a column of ten LED segments, one threshold (dB) per segment, segment 0 first.
namespace LedSegments
{
constexpr int count = 10;
using Thresholds = std::array<float, count>;
using Levels = std::array<float, count>;  // brightness 0..1
}

// Eases the ten levels of one column towards the value (dB): in gain-reduction mode a segment
// lights when the value is at or below its threshold, in peak mode at or above it; a segment
// between its neighbour's threshold and its own glows partly. Returns true when any level moved
// by more than 0.003 (worth a repaint).
bool updateLedSegments (float valueDb, const LedSegments::Thresholds& thresholds, LedSegments::Levels& levels,
                        bool gainReductionMode) noexcept;

// The brightness of a segment reached by the given fraction (0..1): 0 below a small start, then
// 0.1 to 0.92, never full.
float ledPartialLevel (float fraction) noexcept;
