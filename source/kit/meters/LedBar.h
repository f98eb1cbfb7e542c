#pragma once

#include "LedSegments.h"
#include "MeterSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Two columns of ten square LED segments, one per channel, following a meter value of the audio
// thread. It polls the source every 16 ms, applies its own ballistics, eases each segment's
// brightness and repaints only when a segment changed visibly. Its owner suspends it while its
// window cannot be seen. GRLedBar and PeakLedBar give it its thresholds, colours and ballistics.
// The source must outlive the bar.
class LedBar : public juce::Component,
               private juce::Timer
{
public:
    static constexpr int numColumns = 2;
    static constexpr int timerIntervalMs = 16;

    ~LedBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // One poll of the source; run by the timer.
    void tick();

    // Stops the polling; resume runs the ticks missed meanwhile at once, in one repaint, and starts
    // it again. A resume without a suspend before it does nothing. The times (ms) are on
    // juce::Time::getMillisecondCounter()'s clock, which the versions without one read.
    void suspend();
    void resume();
    void suspend (juce::uint32 nowMs);
    void resume (juce::uint32 nowMs);
    using juce::Timer::isTimerRunning;

    // Enough ticks for any change to settle: gain reduction recovering 60 dB, then the slowest fade.
    static constexpr int settleTicks = 160;

    float getDisplayedDb (int channel) const noexcept;
    float getSegmentLevel (int column, int segment) const noexcept;
    juce::Rectangle<float> getSegmentBounds (int column, int segment) noexcept;

    static constexpr juce::uint32 unlitColour = 0xE6404143;  // the kit's dark grey at alpha 0xE6

protected:
    enum class Kind
    {
        gainReduction,  // 0 dB at rest, -0.5 dB segment at the top
        peak            // -100 dB at rest, -0.5 dB segment at the top, -40 dB at the bottom
    };

    LedBar (const MeterSource& source, Kind kind, const LedSegments::Thresholds& thresholds,
            const std::array<juce::Colour, LedSegments::count>& colours);

private:
    void timerCallback() override;
    // The missed ticks as a bar that kept polling would have run them: the source's values fresh
    // up to the tick that saw its latest sub-block, stale after it.
    void catchUp (juce::uint32 gapStartMs, juce::uint32 missedTicks);
    // One tick of the ballistics; newSubBlock tells whether the source published since the last.
    bool follow (bool newSubBlock) noexcept;
    bool takeNewSubBlock() noexcept;
    float readChannel (int channel) const noexcept;
    float safeValue (float value) const noexcept;
    float followBallistics (float displayed, float value) const noexcept;
    void updateLayout() noexcept;

    const MeterSource& source;
    const Kind kind;
    const LedSegments::Thresholds segmentThresholds;
    const std::array<juce::Colour, LedSegments::count> segmentColours;

    std::array<float, numColumns> displayedDb {};
    std::array<std::array<juce::Rectangle<float>, LedSegments::count>, numColumns> segmentBounds {};
    std::array<LedSegments::Levels, numColumns> segmentLevels {};
    bool layoutValid = false;
    int lastUpdateCount = 0;
    int staleTicks = 0;
    std::optional<juce::uint32> suspendedAtMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedBar)
};
