#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace KorvaDsp
{
// Glides a gain from a held value to its input over a fixed number of calls, per channel 0 and 1.
class Glide
{
public:
    Glide() = default;

    void setLength (int calls) noexcept { length = calls; }

    void reset() noexcept
    {
        held = { 1.0f, 1.0f };
        count = { 0, 0 };
    }

    void arm (int index, float heldValue) noexcept
    {
        held[(size_t) index] = heldValue;
        count[(size_t) index] = length;
    }

    float glideToInput (int index, float x) noexcept
    {
        auto& c = count[(size_t) index];

        if (c <= 0)
            return x;

        --c;
        return x + ((float) c / (float) length) * (held[(size_t) index] - x);
    }

private:
    std::array<float, 2> held { 1.0f, 1.0f };
    std::array<int, 2> count {};
    int length = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Glide)
};
} // namespace KorvaDsp
