#include "ComponentImage.h"
#include "FakeMeterSource.h"
#include "kit/meters/GRLedBar.h"
#include "kit/meters/PeakLedBar.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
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
}

TEST (LedBar, GainReductionShowsAtOnceAndRecoversAtPointSixDbPerTick)
{
    FakeMeterSource source;
    GRLedBar bar (source);
    EXPECT_EQ (bar.getDisplayedDb (0), 0.0f);

    source.gainReduction = { -20.0f, -20.0f };
    bar.tick();
    EXPECT_EQ (bar.getDisplayedDb (0), -20.0f);

    source.gainReduction = { 0.0f, 0.0f };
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

    EXPECT_EQ (ticks, 31);
}

TEST (LedBar, UnsafeValuesAreReplaced)
{
    struct Case { float value, grShown, peakShown; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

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
    EXPECT_FLOAT_EQ (gr.getDisplayedDb (0), -9.4f);
    EXPECT_FLOAT_EQ (peak.getDisplayedDb (0), -4.3125f);

    // A new sub-block makes the values count again.
    source.count++;
    gr.tick();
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
        const float top = 4.25f + (float) j * 18.5f;
        EXPECT_EQ (gr.getSegmentBounds (0, j), juce::Rectangle<float> (6.25f, top, 17.0f, 17.0f)) << j;
        EXPECT_EQ (gr.getSegmentBounds (1, j), juce::Rectangle<float> (24.75f, top, 17.0f, 17.0f)) << j;
        // Peaks count from the bottom: -40 dB lowest, -0.5 dB at the top.
        EXPECT_EQ (peak.getSegmentBounds (0, 9 - j), juce::Rectangle<float> (6.25f, top, 17.0f, 17.0f)) << j;
    }

    // Smaller bars shrink in proportion and stay centred.
    gr.setSize (30, 94);
    const float scale = 92.0f / 183.5f;
    EXPECT_FLOAT_EQ (gr.getSegmentBounds (0, 0).getWidth(), 17.0f * scale);
    EXPECT_FLOAT_EQ (gr.getSegmentBounds (0, 0).getX(), (28.0f - 35.5f * scale) / 2.0f + 1.0f);
}

TEST (LedBar, PaintsLitAndUnlitSegmentsOnly)
{
    FakeMeterSource source;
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

    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (3, 100).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (47, 191).getAlpha(), 0);
}

TEST (LedBar, CatchingUpEqualsTickingWhileTheSourceHeldStill)
{
    struct Case { const char* name; bool running; float grDb, peakDb; int ticks; };
    const Case cases[] {
        { "audio running", true, -20.0f, -6.0f, 40 },
        { "audio stopped, going stale", false, -20.0f, -6.0f, 40 },
        { "a few ticks", true, -3.0f, 0.0f, 3 },
        { "long enough to settle from anything", false, -60.0f, 6.0f, LedBar::settleTicks },
    };

    // Every bar reads a source of its own, so that one bar's reads are no new sub-block for another.
    struct Meters
    {
        std::array<FakeMeterSource, 2> sources;
        GRLedBar gr { sources[0] };
        PeakLedBar peak { sources[1] };

        void set (std::array<float, 2> grDb, std::array<float, 2> peakDb, bool running)
        {
            for (auto& source : sources)
            {
                source.gainReduction = grDb;
                source.peak = peakDb;
                source.running = running;
            }
        }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Meters ticked, caught;

        for (auto* meters : { &ticked, &caught })
        {
            meters->set ({ -40.0f, -30.0f }, { 3.0f, -12.0f }, true);
            meters->gr.tick();
            meters->peak.tick();
            meters->set ({ c.grDb, c.grDb }, { c.peakDb, c.peakDb }, c.running);
        }

        for (int i = 0; i < c.ticks; ++i)
        {
            ticked.gr.tick();
            ticked.peak.tick();
        }

        caught.gr.catchUp (c.ticks);
        caught.peak.catchUp (c.ticks);

        for (const auto& [t, k] : { std::pair<LedBar*, LedBar*> { &ticked.gr, &caught.gr },
                                    std::pair<LedBar*, LedBar*> { &ticked.peak, &caught.peak } })
            for (int column = 0; column < LedBar::numColumns; ++column)
            {
                EXPECT_EQ (k->getDisplayedDb (column), t->getDisplayedDb (column)) << column;

                for (int segment = 0; segment < LedSegments::count; ++segment)
                    EXPECT_EQ (k->getSegmentLevel (column, segment), t->getSegmentLevel (column, segment))
                        << column << " " << segment;
            }
    }
}
