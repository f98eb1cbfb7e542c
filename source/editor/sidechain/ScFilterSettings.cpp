/*
 * Builds the high- and low-pass control settings from the processor's index scale. Also holds the
 * pure helpers that turn a hertz value into text, a colour, and the snapped value a drag or wheel
 * writes. A value outside the range means off, so an edit starts from the range end nearest the
 * off side, and a proposal past that end becomes the off value.
 */
#include "ScFilterSettings.h"

#include "processor/SidechainScale.h"

#include <cmath>

// The range runs from the first to the last index that is on, one index per step.
ScFilterSettings ScFilterSettings::highPass()
{
    using namespace SidechainScale;
    const auto lowest = hpfHzForIndex (hpfOffIndex + 1);
    return { "SC HPF", lowest, hpfHzForIndex (hpfMaxIndex), hpfHzForIndex (hpfOffIndex + 2) - lowest, false, false };
}

ScFilterSettings ScFilterSettings::lowPass()
{
    using namespace SidechainScale;
    const auto lowest = lpfHzForIndex (0);
    return { "SC LPF", lowest, lpfHzForIndex (lpfMaxOnIndex), lpfHzForIndex (1) - lowest, true, true };
}

bool scFilterIsOn (const ScFilterSettings& settings, float value) noexcept
{
    return value >= settings.minimum && value <= settings.maximum;
}

juce::String scFilterValueText (const ScFilterSettings& settings, float value)
{
    if (! scFilterIsOn (settings, value))
        return settings.name + ": OFF";

    if (settings.showKilohertz)
        return settings.name + ": " + juce::String (value / 1000.0f, 1) + "khz";

    return settings.name + ": " + juce::String (juce::roundToInt (value)) + "hz";
}

juce::Colour scFilterPillColour (bool on, bool hoveredOrDragged) noexcept
{
    if (on)
        return juce::Colour (hoveredOrDragged ? 0xFFB84444 : 0xFFBE1E2C);

    return juce::Colour (hoveredOrDragged ? 0xFF4C4C4C : 0xFF2D2D2D);
}

float scFilterUserValue (const ScFilterSettings& settings, float proposed) noexcept
{
    // Example for the high pass (off below, 10..250, step 1): 9.4 gives off, 123.6 snaps to 124,
    // and 300 clamps to 250.
    const auto pastOffEnd = settings.offAboveRange ? proposed > settings.maximum
                                                   : proposed < settings.minimum;
    if (pastOffEnd)
        return scFilterOffValue;

    const auto clamped = juce::jlimit (settings.minimum, settings.maximum, proposed);
    const auto snapped = settings.minimum
                       + std::round ((clamped - settings.minimum) / settings.step) * settings.step;
    // The second clamp keeps a rounded result inside the range when the range is not a whole
    // number of steps.
    return juce::jlimit (settings.minimum, settings.maximum, snapped);
}

float scFilterEditBase (const ScFilterSettings& settings, float value) noexcept
{
    if (scFilterIsOn (settings, value))
        return value;

    return settings.offAboveRange ? settings.maximum : settings.minimum;
}

float scFilterDragValue (const ScFilterSettings& settings, float dragStartValue,
                         float dx, float dy, bool shiftHeld) noexcept
{
    // Each coordinate is rounded to whole pixels, and dy is subtracted because screen y grows
    // downward, so dragging up raises the value. Example: dx 5 and dy 0 without Shift gives 5 ×
    // 0.4 = 2 steps.
    const auto pixels = juce::roundToInt (dx) - juce::roundToInt (dy);
    const auto stepsPerPixel = shiftHeld ? 0.2f : 0.4f;
    return scFilterEditBase (settings, dragStartValue) + (float) pixels * stepsPerPixel * settings.step;
}

float scFilterWheelValue (const ScFilterSettings& settings, float currentValue,
                          float deltaY, bool shiftHeld) noexcept
{
    const auto steps = (shiftHeld ? 1.0f : 5.0f) * (deltaY < 0.0f ? -1.0f : 1.0f);
    return scFilterEditBase (settings, currentValue) + steps * settings.step;
}
