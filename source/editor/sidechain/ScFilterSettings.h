#pragma once

#include <juce_graphics/juce_graphics.h>

// What a sidechain filter control edits, in the control's own unit (hertz): a value inside
// minimum..maximum is a frequency, any other value means the filter is off. The control writes
// off as 0.
struct ScFilterSettings
{
    juce::String name;
    float minimum = 10.0f;
    float maximum = 250.0f;
    float step = 1.0f;
    bool offAboveRange = false;   // true: off lies above the maximum, false: below the minimum
    bool showKilohertz = false;

    static ScFilterSettings highPass();   // "SC HPF": 10..250 Hz in 1 Hz steps, off below
    static ScFilterSettings lowPass();    // "SC LPF": 1000..20000 Hz in 100 Hz steps, off above, in kHz
};

inline constexpr float scFilterOffValue = 0.0f;

bool scFilterIsOn (const ScFilterSettings& settings, float value) noexcept;

// 'SC HPF: 120hz', 'SC LPF: 12.3khz', 'SC HPF: OFF'.
juce::String scFilterValueText (const ScFilterSettings& settings, float value);

juce::Colour scFilterPillColour (bool on, bool hoveredOrDragged) noexcept;

// A value proposed by a drag or the wheel as the control stores it: off (0) when it lies past
// the off end, otherwise clamped into the range and snapped to the nearest step.
float scFilterUserValue (const ScFilterSettings& settings, float proposed) noexcept;

// Where a drag or a wheel step starts from: the value itself when on, else the range end next
// to the off position.
float scFilterEditBase (const ScFilterSettings& settings, float value) noexcept;

// The value a drag proposes, dx and dy in pixels from the press position: right or up raises
// it by one step per 2.5 pixels, or per 5 pixels with Shift.
float scFilterDragValue (const ScFilterSettings& settings, float dragStartValue,
                         float dx, float dy, bool shiftHeld) noexcept;

// The value one wheel notch proposes: 5 steps (1 with Shift), down when deltaY is negative.
float scFilterWheelValue (const ScFilterSettings& settings, float currentValue,
                          float deltaY, bool shiftHeld) noexcept;
