#pragma once

#include "LedSegments.h"
#include "MeterSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

    // Stops the polling; resume catches up with the ticks missed meanwhile, in one repaint, and
    // starts it again.
    void suspend();
    void resume();
    using juce::Timer::isTimerRunning;

    // The ticks missed while nothing polled, at once: the source's values now stand for the whole
    // time, fresh when any sub-block came since the last poll, going stale tick by tick when none did.
    void catchUp (int missedTicks);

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
    juce::uint32 suspendedAt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedBar)
};
