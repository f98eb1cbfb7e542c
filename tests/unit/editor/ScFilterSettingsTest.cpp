#include "editor/sidechain/ScFilterSettings.h"
#include "processor/SidechainScale.h"

#include <gtest/gtest.h>

// Each control's range is the parameter's scale as it is defined, not as the code computes it:
// "HPF_SC" index 0 is off and index i (1..241) is i + 9 Hz; "LPF_SC" index i (0..190) is
// 1000 + 100 i Hz and 191 is off. Every index that is on lies inside the range, one step each.
TEST (ScFilterSettings, RangesFollowTheSidechainScale)
{
    using namespace SidechainScale;

    const struct { ScFilterSettings settings; int firstOn, lastOn, off; float (*scaleHz) (int); bool offAbove; } cases[] {
        { ScFilterSettings::highPass(), 1, 241, 0, [] (int i) { return (float) i + 9.0f; }, false },
        { ScFilterSettings::lowPass(), 0, 190, 191, [] (int i) { return 1000.0f + 100.0f * (float) i; }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.settings.name);
        EXPECT_EQ (c.settings.minimum, c.scaleHz (c.firstOn));
        EXPECT_EQ (c.settings.maximum, c.scaleHz (c.lastOn));
        EXPECT_EQ (c.settings.offAboveRange, c.offAbove);

        for (int index = c.firstOn; index <= c.lastOn; ++index)
        {
            const auto hz = c.scaleHz (index);
            EXPECT_TRUE (scFilterIsOn (c.settings, hz)) << index;
            EXPECT_EQ (scFilterUserValue (c.settings, hz), hz) << index;
            EXPECT_FLOAT_EQ (hz, c.settings.minimum + (float) (index - c.firstOn) * c.settings.step) << index;
        }

        // The processor reads the off index as 0 Hz; the control shows that as off.
        EXPECT_EQ (c.off, c.offAbove ? lpfOffIndex : hpfOffIndex);
        EXPECT_FALSE (scFilterIsOn (c.settings, c.offAbove ? lpfHzForIndex (c.off) : hpfHzForIndex (c.off)));
    }
}

TEST (ScFilterSettings, ValueTextsShowHertzKilohertzOrOff)
{
    const auto hpf = ScFilterSettings::highPass();
    const auto lpf = ScFilterSettings::lowPass();

    const struct { const ScFilterSettings& settings; float value; const char* text; } cases[] {
        { hpf, 120.0f, "SC HPF: 120hz" }, { hpf, 10.0f, "SC HPF: 10hz" }, { hpf, 250.0f, "SC HPF: 250hz" },
        { hpf, 0.0f, "SC HPF: OFF" }, { hpf, 9.9f, "SC HPF: OFF" }, { hpf, 251.0f, "SC HPF: OFF" },
        { hpf, 120.5f, "SC HPF: 120hz" },   // ties to even
        { lpf, 12345.0f, "SC LPF: 12.3khz" }, { lpf, 1000.0f, "SC LPF: 1.0khz" },
        { lpf, 20000.0f, "SC LPF: 20.0khz" }, { lpf, 0.0f, "SC LPF: OFF" }, { lpf, 20100.0f, "SC LPF: OFF" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (scFilterValueText (c.settings, c.value), c.text) << c.value;
}

TEST (ScFilterSettings, PillColourFollowsOnAndHover)
{
    EXPECT_EQ (scFilterPillColour (false, false).getARGB(), 0xFF2D2D2Du);
    EXPECT_EQ (scFilterPillColour (false, true).getARGB(), 0xFF4C4C4Cu);
    EXPECT_EQ (scFilterPillColour (true, false).getARGB(), 0xFFBE1E2Cu);
    EXPECT_EQ (scFilterPillColour (true, true).getARGB(), 0xFFB84444u);
}

TEST (ScFilterSettings, UserValuesSnapToStepsOrSwitchOffPastTheOffEnd)
{
    const auto hpf = ScFilterSettings::highPass();
    const auto lpf = ScFilterSettings::lowPass();

    const struct { const ScFilterSettings& settings; float proposed; float stored; } cases[] {
        { hpf, 124.0f, 124.0f }, { hpf, 124.4f, 124.0f }, { hpf, 124.5f, 125.0f },   // halves away from zero
        { hpf, 9.9f, 0.0f }, { hpf, -50.0f, 0.0f }, { hpf, 300.0f, 250.0f },           // off below, capped above
        { lpf, 12345.0f, 12300.0f }, { lpf, 12350.0f, 12400.0f }, { lpf, 20000.0f, 20000.0f },
        { lpf, 20001.0f, 0.0f }, { lpf, 500.0f, 1000.0f },                              // off above, floored below
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (scFilterUserValue (c.settings, c.proposed), c.stored) << c.proposed;
}

TEST (ScFilterSettings, DragsAndWheelStepsStartFromTheRangeEndNextToOff)
{
    const auto hpf = ScFilterSettings::highPass();
    const auto lpf = ScFilterSettings::lowPass();

    // One step per 2.5 pixels, per 5 with Shift; right and up raise the value.
    EXPECT_FLOAT_EQ (scFilterDragValue (hpf, 120.0f, 10.0f, 0.0f, false), 124.0f);
    EXPECT_FLOAT_EQ (scFilterDragValue (hpf, 120.0f, 10.0f, 0.0f, true), 122.0f);
    EXPECT_FLOAT_EQ (scFilterDragValue (hpf, 120.0f, 0.0f, -10.0f, false), 124.0f);
    EXPECT_FLOAT_EQ (scFilterDragValue (hpf, 0.0f, 5.0f, 0.0f, false), 12.0f);
    EXPECT_FLOAT_EQ (scFilterDragValue (lpf, 0.0f, -5.0f, 0.0f, false), 19800.0f);

    EXPECT_FLOAT_EQ (scFilterWheelValue (hpf, 0.0f, 0.1f, false), 15.0f);
    EXPECT_FLOAT_EQ (scFilterWheelValue (hpf, 120.0f, -0.1f, true), 119.0f);
    EXPECT_FLOAT_EQ (scFilterWheelValue (hpf, 120.0f, 0.0f, false), 125.0f);   // no vertical delta counts as up
    EXPECT_FLOAT_EQ (scFilterWheelValue (lpf, 0.0f, -0.1f, false), 19500.0f);
    EXPECT_FLOAT_EQ (scFilterUserValue (lpf, scFilterWheelValue (lpf, 20000.0f, 0.1f, false)), 0.0f);
}
