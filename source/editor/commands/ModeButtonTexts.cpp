/*
 * Gives the Vintage Mode and limiter buttons their labels, and reads the limiter mode index from
 * the parameter's atomic raw value.
 */
#include "ModeButtonTexts.h"

juce::String vintageModeText (bool on)
{
    return on ? "VINTAGE" : "CLASSIC";
}

juce::String limiterModeText (int modeIndex)
{
    switch (modeIndex)
    {
        case 0:  return "OFF";
        case 1:  return "SAFE";
        default: return "AGGRO";
    }
}

int limiterModeIndexFromRaw (const std::atomic<float>* rawValue) noexcept
{
    // The cast truncates toward zero, so a raw value of 1.9 reads as mode 1.
    return rawValue != nullptr ? (int) rawValue->load() : 0;
}
