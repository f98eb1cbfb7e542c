#pragma once

#include <juce_core/juce_core.h>

// What the Vintage Mode and limiter buttons read.
juce::String vintageModeText (bool on);              // "VINTAGE" or "CLASSIC"
juce::String limiterModeText (int modeIndex);        // "OFF", "SAFE", anything else "AGGRO"

// The limiter mode from the parameter's raw value, truncated; 0 when the parameter is missing.
int limiterModeIndexFromRaw (const std::atomic<float>* rawValue) noexcept;
