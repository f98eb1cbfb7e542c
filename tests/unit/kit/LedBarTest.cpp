/*
 * Tests GRLedBar and PeakLedBar against a FakeMeterSource whose published values, channel count,
 * sub-block count and running flag each test sets. Calling tick() by hand advances a bar by one
 * step, and the bar is read back through its displayed dB per column and its segment levels and
 * bounds. The tests cover how fast each bar rises and falls, replacing out-of-range and non-finite
 * values, staleness, mono buses, layout and painting. They also check that a bar suspended and
 * resumed on a given clock ends in the same state as one that kept ticking.
 */
#include "ComponentImage.h"
#include "FakeMeterSource.h"
#include "kit/meters/GRLedBar.h"
#include "kit/meters/PeakLedBar.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>

namespace
{
// Capped at 1000 ticks so a bar that never reaches the value exactly still ends the loop.
int ticksUntil (LedBar& bar, float displayedDb)
{
    int ticks = 0;

    while (bar.getDisplayedDb (0) != displayedDb && ticks < 1000)
    {
        bar.tick();
        ++ticks;
    }

    return ticks;
}

// What a bar shows: the value it follows and the brightness of every segment.
struct LedBarState
{
    std::array<float, LedBar::numColumns> displayedDb {};
    std::array<LedSegments::Levels, LedBar::numColumns> levels {};

    // This captures both columns in full, so two bars compare equal only if every value and
    // segment level matches exactly.
    explicit LedBarState (const LedBar& bar)
    {
        for (int column = 0; column < LedBar::numColumns; ++column)
        {
            displayedDb[(size_t) column] = bar.getDisplayedDb (column);

            for (int segment = 0; segment < LedSegments::count; ++segment)
                levels[(size_t) column][(size_t) segment] = bar.getSegmentLevel (column, segment);
        }
    }

    bool operator== (const LedBarState& other) const { return displayedDb == other.displayedDb && levels == other.levels; }

    friend std::ostream& operator<< (std::ostream& out, const LedBarState& state)
    {
        // Only the displayed values are printed; a mismatch in segment levels alone shows
        // identical text.
        return out << state.displayedDb[0] << " dB, " << state.displayedDb[1] << " dB";
    }
};
} // namespace

TEST (LedBar, GainReductionShowsAtOnceAndRecoversAtPointSixDbPerTick)
{
    FakeMeterSource source;
    GRLedBar bar (source);
    EXPECT_EQ (bar.getDisplayedDb (0), 0.0f);

    source.gainReduction = { -20.0f, -20.0f };
    bar.tick();
    EXPECT_EQ (bar.getDisplayedDb (0), -20.0f);

    source.gainReduction = { 0.0f, 0.0f };
    // A recovery of 0.6 dB per tick from -20: 33 ticks leave about -0.2 dB, and the 34th reaches
    // 0.
    EXPECT_EQ (ticksUntil (bar, 0.0f), 34);
}

TEST (LedBar, PeakRisesAtOnceAndFallsAtOnePointThreeDbPerTick)
{
    FakeMeterSource source;
    PeakLedBar bar (source);
    EXPECT_EQ (bar.getDisplayedDb (0), -100.0f);

    source.peak = { 0.0f, 0.0f };
    bar.tick();
    EXPECT_EQ (bar.getDisplayedDb (0), 0.0f);

    source.peak = { -100.0f, -100.0f };
    int ticks = 0;

    while (bar.getDisplayedDb (0) > -40.0f)
    {
        bar.tick();
        ++ticks;
    }

    // A fall of 1.3 dB per tick from 0: 30 ticks reach -39, and the 31st takes the bar past -40.
    EXPECT_EQ (ticks, 31);
}

TEST (LedBar, UnsafeValuesAreReplaced)
{
    struct Case { float value, grShown, peakShown; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // Columns are value, gain-reduction shown, peak shown. Gain reduction stays within -60 to 0 dB
    // and peak within -100 to 6 dB. A non-finite value reads as 0 for gain reduction and -100 for
    // peak.
    const Case cases[] {
        { -70.0f, -60.0f, -70.0f },
        { 3.0f, 0.0f, 3.0f },
        { 12.0f, 0.0f, 6.0f },
        { -150.0f, -60.0f, -100.0f },
        { nan, 0.0f, -100.0f },
        { inf, 0.0f, -100.0f },
        { -inf, 0.0f, -100.0f },
    };

    for (const auto& c : cases)
    {
        FakeMeterSource source;
        source.gainReduction = source.peak = { c.value, c.value };
        GRLedBar gr (source);
        PeakLedBar peak (source);
        gr.tick();
        peak.tick();
        EXPECT_EQ (gr.getDisplayedDb (1), c.grShown) << c.value;
        EXPECT_EQ (peak.getDisplayedDb (1), c.peakShown) << c.value;
    }
}

TEST (LedBar, StaleOnTheSixthTickWithoutANewSubBlock)
{
    FakeMeterSource source;
    source.running = false;
    source.gainReduction = { -10.0f, -10.0f };
    source.peak = { -3.0f, -3.0f };
    GRLedBar gr (source);
    PeakLedBar peak (source);

    for (int i = 0; i < 5; ++i)
    {
        gr.tick();
        peak.tick();
        EXPECT_EQ (gr.getDisplayedDb (0), -10.0f) << i;
        EXPECT_EQ (peak.getDisplayedDb (0), -3.0f) << i;
    }

    gr.tick();
    peak.tick();
    // On the sixth stale tick the gain reduction recovers one 0.6 dB step, from -10 to -9.4.
    EXPECT_FLOAT_EQ (gr.getDisplayedDb (0), -9.4f);
    EXPECT_FLOAT_EQ (peak.getDisplayedDb (0), -4.3125f);

    // A new sub-block makes the values count again.
    source.count++;
    gr.tick();
    // Gain reduction shows at once, so a fresh sub-block snaps it straight back to -10.
    EXPECT_EQ (gr.getDisplayedDb (0), -10.0f);
}

TEST (LedBar, MonoBusGivesEqualColumns)
{
    FakeMeterSource source;
    source.channels = 1;
    source.gainReduction = { -4.0f, -15.0f };
    source.peak = { -7.0f, 0.0f };
    GRLedBar gr (source);
    PeakLedBar peak (source);

    for (int i = 0; i < 20; ++i)
    {
        gr.tick();
        peak.tick();
    }

    for (int j = 0; j < LedSegments::count; ++j)
    {
        EXPECT_EQ (gr.getSegmentLevel (0, j), gr.getSegmentLevel (1, j)) << j;
        EXPECT_EQ (peak.getSegmentLevel (0, j), peak.getSegmentLevel (1, j)) << j;
    }

    // With one channel, column 1 copies column 0: -4 rather than -15, and -7 rather than 0.
    EXPECT_EQ (gr.getDisplayedDb (1), -4.0f);
    EXPECT_EQ (peak.getDisplayedDb (1), -7.0f);

    // In stereo the columns part.
    source.channels = 2;
    gr.tick();
    EXPECT_EQ (gr.getDisplayedDb (1), -15.0f);
}

TEST (LedBar, SegmentLayoutAtEditorSize)
{
    FakeMeterSource source;
    GRLedBar gr (source);
    PeakLedBar peak (source);
    gr.setSize (48, 192);
    peak.setSize (48, 192);

    for (int j = 0; j < LedSegments::count; ++j)
    {
        // At full size the segments are 17 px on an 18.5 px pitch, and the stack of ten is 9 ×
        // 18.5 + 17 = 183.5 px. Centred in 192 px, that gives the top margin (192 − 183.5) / 2 =
        // 4.25.
        const float top = 4.25f + (float) j * 18.5f;
        EXPECT_EQ (gr.getSegmentBounds (0, j), juce::Rectangle<float> (6.25f, top, 17.0f, 17.0f)) << j;
        EXPECT_EQ (gr.getSegmentBounds (1, j), juce::Rectangle<float> (24.75f, top, 17.0f, 17.0f)) << j;
        // Peaks count from the bottom: -40 dB lowest, -0.5 dB at the top.
        EXPECT_EQ (peak.getSegmentBounds (0, 9 - j), juce::Rectangle<float> (6.25f, top, 17.0f, 17.0f)) << j;
    }

    // Smaller bars shrink in proportion and stay centred.
    gr.setSize (30, 94);
    // 92 is the 94 px height less 2, over the 183.5 px full stack. The x formula checks against
    // the full size: (46 − 35.5) / 2 + 1 = 6.25, column 0's x at width 48.
    const float scale = 92.0f / 183.5f;
    EXPECT_FLOAT_EQ (gr.getSegmentBounds (0, 0).getWidth(), 17.0f * scale);
    EXPECT_FLOAT_EQ (gr.getSegmentBounds (0, 0).getX(), (28.0f - 35.5f * scale) / 2.0f + 1.0f);
}

TEST (LedBar, PaintsLitAndUnlitSegmentsOnly)
{
    FakeMeterSource source;
    // A peak of +3 dB lights every segment of column 0, and -100 dB leaves column 1 dark.
    source.peak = { 3.0f, -100.0f };
    PeakLedBar bar (source);
    bar.setSize (48, 192);

    for (int i = 0; i < 20; ++i)
        bar.tick();

    const auto image = renderComponent (bar);
    auto centreOf = [&] (int column, int j) { return bar.getSegmentBounds (column, j).getCentre().roundToInt(); };

    // Column 0 lit in its segment colours; column 1 unlit; the gaps and margins transparent.
    const auto colours = PeakLedBar::segmentColours();

    for (int j = 0; j < LedSegments::count; ++j)
    {
        const auto lit = centreOf (0, j);
        const auto unlit = centreOf (1, j);
        EXPECT_EQ (image.getPixelAt (lit.x, lit.y), colours[(size_t) j]) << j;
        const auto shown = image.getPixelAt (unlit.x, unlit.y);
        const juce::Colour expected (LedBar::unlitColour);
        EXPECT_EQ (shown.getAlpha(), expected.getAlpha()) << j;
        // Stored premultiplied, so a translucent colour reads back within a step or two.
        EXPECT_NEAR (shown.getRed(), expected.getRed(), 2) << j;
        EXPECT_NEAR (shown.getBlue(), expected.getBlue(), 2) << j;
    }

    // Corner and margin pixels must stay transparent.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (3, 100).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (47, 191).getAlpha(), 0);
}

TEST (LedBar, ASuspendedBarResumesAsIfItHadKeptTicking)
{
    // Times in ms from the start of a timeline; the audio publishes a sub-block every 5 ms while it
    // runs, from before the gap until it stops. The clock is near its wrap, which the gap crosses.
    struct Timeline
    {
        const char* name;
        int gapMs, audioStopsMs;  // both from the suspend
        std::array<float, 2> grDb, peakDb;  // what the audio publishes during the gap
    };

    constexpr int suspendMs = 160;
    const Timeline timelines[] {
        { "audio stops early in the gap, the bar mid-fall at resume", 1000, 100, { -12.0f, -4.0f }, { -3.0f, -20.0f } },
        { "audio stops early in a long gap", 5000, 100, { -12.0f, -4.0f }, { -3.0f, -20.0f } },
        { "audio stops just before the resume", 1000, 960, { -12.0f, -4.0f }, { -3.0f, -20.0f } },
        { "audio still running at the resume", 1000, 1200, { -12.0f, -4.0f }, { -3.0f, -20.0f } },
        { "a gap of a few ticks with audio running", 50, 400, { -3.0f, 0.0f }, { 0.0f, 0.0f } },
        { "no audio at all in the gap", 1000, 0, { -12.0f, -4.0f }, { -3.0f, -20.0f } },
        { "long enough to settle from anything", 10000, 3000, { -60.0f, -60.0f }, { 6.0f, 6.0f } },
        { "a gap shorter than one tick with a sub-block in it", 10, 6, { -12.0f, -4.0f }, { -3.0f, -20.0f } },
    };

    // Ends a timeline at its first difference, then goes on with the next.
    const auto runTimeline = [&] (const Timeline& timeline)
    {
        // This is 256 ms before the 32-bit millisecond counter wraps, which happens at t = 256.
        const juce::uint32 clockAtStart = 0xFFFFFF00u;
        const int resumeMs = suspendMs + timeline.gapMs;
        const int audioStopMs = suspendMs + timeline.audioStopsMs;

        FakeMeterSource source;
        source.running = false;
        // Both pairs read the same source; the suspended pair differs only in missing the ticks
        // inside the gap.
        GRLedBar grTicking (source), grSuspended (source);
        PeakLedBar peakTicking (source), peakSuspended (source);

        // The loop steps one millisecond at a time until 20 ticks past the resume.
        for (int t = 1; t <= resumeMs + 20 * LedBar::timerIntervalMs; ++t)
        {
            const auto now = clockAtStart + (juce::uint32) t;

            if (t % 5 == 0 && t < audioStopMs)
            {
                // Up to the suspend the audio publishes fixed values; after it, it publishes the
                // timeline's own values until it stops.
                source.gainReduction = t <= suspendMs ? std::array { -20.0f, -1.0f } : timeline.grDb;
                source.peak = t <= suspendMs ? std::array { 0.0f, -6.0f } : timeline.peakDb;
                source.publish (now);
            }

            if (t % LedBar::timerIntervalMs == 0)
            {
                grTicking.tick();
                peakTicking.tick();

                if (t <= suspendMs || t > resumeMs)
                {
                    grSuspended.tick();
                    peakSuspended.tick();
                }
            }

            if (t == suspendMs)
            {
                grSuspended.suspend (now);
                peakSuspended.suspend (now);
            }

            if (t == resumeMs)
            {
                grSuspended.resume (now);
                peakSuspended.resume (now);
            }

            // At the resume and at every tick after it, while the values go stale and fall.
            if (t >= resumeMs)
            {
                // An ASSERT returns from the lambda, so a timeline stops at its first difference
                // and the loop goes on with the next.
                ASSERT_EQ (LedBarState (grSuspended), LedBarState (grTicking)) << "gain reduction at " << t << " ms";
                ASSERT_EQ (LedBarState (peakSuspended), LedBarState (peakTicking)) << "peak at " << t << " ms";
            }
        }

        // After the resume, the bar's timer must be running again.
        EXPECT_TRUE (grSuspended.isTimerRunning());
    };

    for (const auto& timeline : timelines)
    {
        SCOPED_TRACE (timeline.name);
        runTimeline (timeline);
    }
}

TEST (LedBar, AResumeWithoutASuspendChangesNothing)
{
    FakeMeterSource source;
    source.running = false;
    source.gainReduction = { -20.0f, -1.0f };
    source.peak = { 0.0f, -6.0f };
    source.publish (juce::Time::getMillisecondCounter());
    GRLedBar gr (source);
    PeakLedBar peak (source);
    gr.tick();
    peak.tick();
    const LedBarState grShown (gr), peakShown (peak);

    // Never suspended, on the real clock.
    gr.resume();
    peak.resume();
    EXPECT_EQ (LedBarState (gr), grShown);
    EXPECT_EQ (LedBarState (peak), peakShown);

    // A second resume after a suspended gap too short to miss a tick.
    gr.suspend (1000);
    gr.resume (1010);
    // A second resume, well after the first, must neither replay the gap nor move the bar.
    gr.resume (5000);
    EXPECT_EQ (LedBarState (gr), grShown);
    EXPECT_TRUE (gr.isTimerRunning());
}
