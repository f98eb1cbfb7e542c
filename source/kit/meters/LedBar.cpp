/*
 * Drives the two-column LED meter. A 16 ms timer calls tick, which asks the source whether a new
 * sub-block came and reads channels 0 and 1. It then clamps each value, applies the kind's
 * ballistics and eases the segment levels, repainting only when one moved visibly. suspend and
 * resume stop the timer and replay the missed ticks in one go. Layout is computed on resize, or
 * lazily on the first paint or bounds query.
 */
#include "LedBar.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float gainReductionRestDb = 0.0f;
constexpr float peakRestDb = -100.0f;
constexpr float gainReductionFloorDb = -60.0f;
constexpr float peakCeilingDb = 6.0f;
constexpr float gainReductionRecoveryDbPerTick = 0.6f;
constexpr float peakFallDbPerTick = 1.3125f;
constexpr int maxStaleTicks = 5;  // the sixth tick without a new sub-block (about 100 ms) is stale

// Design size of a segment and its gap at full scale, and the height that holds them.
constexpr float segmentSize = 17.0f;
constexpr float segmentGap = 1.5f;
constexpr float fullScaleHeight = 183.5f;
constexpr float segmentInset = 0.08f;
}

LedBar::LedBar (const MeterSource& meterSource, Kind barKind, const LedSegments::Thresholds& thresholds,
                const std::array<juce::Colour, LedSegments::count>& colours)
    : source (meterSource),
      kind (barKind),
      segmentThresholds (thresholds),
      segmentColours (colours),
      lastUpdateCount (meterSource.getMeterUpdateCount())
{
    // Displayed values start at rest, and lastUpdateCount starts at the source's current count, so
    // only a sub-block published after construction counts as new.
    displayedDb.fill (kind == Kind::gainReduction ? gainReductionRestDb : peakRestDb);
    startTimer (timerIntervalMs);
}

LedBar::~LedBar()
{
    stopTimer();
}

void LedBar::timerCallback()
{
    tick();
}

float LedBar::readChannel (int channel) const noexcept
{
    return kind == Kind::gainReduction ? source.getGainReductionDb (channel) : source.getPeakLevelDb (channel);
}

float LedBar::safeValue (float value) const noexcept
{
    // Gain reduction is clamped to -60..0 dB, and a non-finite value reads as 0 (no reduction).
    // Peaks below -100 dB or non-finite read as silence, and higher ones are capped at +6 dB.
    if (kind == Kind::gainReduction)
        return std::isfinite (value) ? juce::jlimit (gainReductionFloorDb, 0.0f, value) : 0.0f;

    if (! std::isfinite (value) || value < peakRestDb)
        return peakRestDb;

    return juce::jmin (value, peakCeilingDb);
}

float LedBar::followBallistics (float displayed, float value) const noexcept
{
    // Gain reduction shows more reduction at once and recovers slowly; peaks rise at once and fall slowly.
    if (kind == Kind::gainReduction)
        return value <= displayed ? value : juce::jmin (displayed + gainReductionRecoveryDbPerTick, value);

    // Example: a peak at -3 dB followed by silence shows -4.3125 dB on the next tick.
    return value >= displayed ? value : juce::jmax (displayed - peakFallDbPerTick, value);
}

void LedBar::tick()
{
    if (follow (takeNewSubBlock()))
        repaint();
}

void LedBar::suspend()
{
    suspend (juce::Time::getMillisecondCounter());
}

void LedBar::resume()
{
    resume (juce::Time::getMillisecondCounter());
}

void LedBar::suspend (juce::uint32 nowMs)
{
    stopTimer();

    // A second suspend keeps the first time, so the gap covers the whole stretch without polling.
    if (! suspendedAtMs.has_value())
        suspendedAtMs = nowMs;
}

void LedBar::resume (juce::uint32 nowMs)
{
    if (! suspendedAtMs.has_value())
        return;

    const auto gapStartMs = *std::exchange (suspendedAtMs, std::nullopt);
    // The unsigned subtraction stays correct across a wrap of the millisecond counter; a 100 ms
    // gap gives 100 / 16 = 6 missed ticks.
    catchUp (gapStartMs, (nowMs - gapStartMs) / (juce::uint32) timerIntervalMs);
    startTimer (timerIntervalMs);
}

void LedBar::catchUp (juce::uint32 gapStartMs, juce::uint32 missedTicks)
{
    // Without a missed tick the next one sees what came meanwhile, as it would have.
    if (missedTicks == 0)
        return;

    juce::uint32 freshTicks = 0;

    if (takeNewSubBlock())
    {
        // The first tick at or after the latest sub-block saw it; one before the gap counts as seen
        // by the gap's first tick.
        const auto sinceGapStartMs = (juce::int32) (source.getMeterUpdateTimeMs() - gapStartMs);
        const auto interval = (juce::int32) timerIntervalMs;
        // Rounds up to whole ticks: a sub-block 40 ms into the gap gives (40 + 15) / 16 = 3 fresh
        // ticks. A zero or negative difference is lifted to 1.
        freshTicks = (juce::uint32) juce::jmax (1, (sinceGapStartMs + interval - 1) / interval);
        freshTicks = juce::jmin (freshTicks, missedTicks);
    }

    // Past settleTicks a run of ticks reads the same values changes nothing more.
    const auto settle = (juce::uint32) settleTicks;
    bool changed = false;

    for (juce::uint32 i = 0; i < juce::jmin (freshTicks, settle); ++i)
        changed = follow (true) || changed;

    for (juce::uint32 i = 0; i < juce::jmin (missedTicks - freshTicks, settle); ++i)
        changed = follow (false) || changed;

    if (changed)
        repaint();
}

bool LedBar::takeNewSubBlock() noexcept
{
    const int updateCount = source.getMeterUpdateCount();
    // Any difference in the count, not only growth, counts as new; the current count is stored for
    // the next call.
    return std::exchange (lastUpdateCount, updateCount) != updateCount;
}

bool LedBar::follow (bool newSubBlock) noexcept
{
    std::array<float, numColumns> values { readChannel (0), 0.0f };
    // With fewer than two input channels, the second column mirrors channel 0.
    values[1] = source.getTotalNumInputChannels() < 2 ? readChannel (0) : readChannel (1);
    // Saturates at maxStaleTicks + 1, so a long pause from the source cannot overflow the counter.
    staleTicks = newSubBlock ? 0 : juce::jmin (staleTicks + 1, maxStaleTicks + 1);

    // On the sixth tick without a sub-block the targets return to rest, and the ballistics carry
    // the display there at their usual rate.
    if (staleTicks > maxStaleTicks)
        values.fill (kind == Kind::gainReduction ? gainReductionRestDb : peakRestDb);

    bool changed = false;

    for (size_t channel = 0; channel < numColumns; ++channel)
    {
        displayedDb[channel] = followBallistics (displayedDb[channel], safeValue (values[channel]));
        changed = updateLedSegments (displayedDb[channel], segmentThresholds, segmentLevels[channel],
                                     kind == Kind::gainReduction) || changed;
    }

    return changed;
}

void LedBar::resized()
{
    updateLayout();
}

void LedBar::updateLayout() noexcept
{
    // One pixel stays free at each edge. The scale never exceeds 1, so a larger component centres
    // design-size segments instead of enlarging them. Example: height 93.75 gives scale 0.5, with
    // 8.5 px segments and 0.75 px gaps.
    const float available = (float) juce::jmax (getHeight() - 2, 0);
    const float scale = juce::jmin (available / fullScaleHeight, 1.0f);
    const float size = segmentSize * scale, gap = segmentGap * scale, pitch = size + gap;
    const float left = ((float) juce::jmax (getWidth() - 2, 0) - (2.0f * size + gap)) / 2.0f + 1.0f;
    const float top = (available - ((float) LedSegments::count * size + 9.0f * gap)) / 2.0f + 1.0f;

    for (int column = 0; column < numColumns; ++column)
        for (int j = 0; j < LedSegments::count; ++j)
        {
            // Gain reduction puts segment 0 (-0.5 dB) in the top row; peak mode puts segment 0
            // (-40 dB) in the bottom row.
            const int row = kind == Kind::gainReduction ? j : LedSegments::count - 1 - j;
            segmentBounds[(size_t) column][(size_t) j] = { left + (float) column * pitch, top + (float) row * pitch,
                                                           size, size };
        }

    layoutValid = true;
}

void LedBar::paint (juce::Graphics& g)
{
    if (! layoutValid)
        updateLayout();

    for (size_t j = 0; j < LedSegments::count; ++j)
        for (size_t column = 0; column < numColumns; ++column)
        {
            const auto segment = segmentBounds[column][j].reduced (segmentInset);  // never below 0 x 0
            g.setColour (juce::Colour (unlitColour));
            g.fillRect (segment);

            const float level = juce::jlimit (0.0f, 1.0f, segmentLevels[column][j]);

            if (level > 0.001f)
            {
                // The colour at the level's alpha is drawn over the unlit grey, so a partly lit
                // segment blends the two.
                g.setColour (segmentColours[j].withAlpha ((juce::uint8) juce::roundToInt (level * 255.0f)));
                g.fillRect (segment);
            }
        }
}

float LedBar::getDisplayedDb (int channel) const noexcept
{
    // Out-of-range indices are clamped to the nearest column or segment instead of reading past
    // the arrays.
    return displayedDb[(size_t) juce::jlimit (0, numColumns - 1, channel)];
}

float LedBar::getSegmentLevel (int column, int segment) const noexcept
{
    return segmentLevels[(size_t) juce::jlimit (0, numColumns - 1, column)]
                        [(size_t) juce::jlimit (0, LedSegments::count - 1, segment)];
}

juce::Rectangle<float> LedBar::getSegmentBounds (int column, int segment) noexcept
{
    if (! layoutValid)
        updateLayout();

    return segmentBounds[(size_t) juce::jlimit (0, numColumns - 1, column)]
                        [(size_t) juce::jlimit (0, LedSegments::count - 1, segment)];
}
