#pragma once

#include "DspFunctions.h"

#include <array>
#include <optional>

namespace KorvaDsp
{
// Slow random drift of each stage's gain: targets jump every 0.8..2.4 s per channel and the values
// follow them with a 100 ms half-life.
class Drift
{
public:
    enum Stage { input, output, inputTransformer, outputTransformer, gainReduction, numStages };

    Drift() = default;

    // seed: where the random targets start, so equal seeds give equal drifts; without one, each
    // preparation draws its own.
    void prepare (double sampleRate, std::optional<juce::int64> seed) noexcept
    {
        if (seed.has_value())
            random.setSeed (*seed);
        else
            random.setSeedRandomly();
        smoothing = std::pow (0.5f, 1.0f / (0.1f * (float) sampleRate));

        for (size_t ch = 0; ch < 2; ++ch)
        {
            const auto r = random.nextFloat();
            reload[ch] = countdown[ch] = std::max (1, (int) std::round ((1.6f * r + 0.8f) * sampleRate));
            targets[ch].fill (1.0f);
        }
    }

    // Counts a sub-block of n samples down and redraws a channel's targets when its time is up.
    void advanceCountdowns (int n) noexcept
    {
        for (size_t ch = 0; ch < 2; ++ch)
        {
            countdown[ch] -= n;

            if (countdown[ch] > 0)
                continue;

            countdown[ch] += reload[ch];
            auto& t = targets[ch];
            t[input] = randomGainDb (random, 0.02f);
            t[output] = randomGainDb (random, 0.02f);
            t[inputTransformer] = randomGainDb (random, 0.02f);
            t[outputTransformer] = randomGainDb (random, 0.02f);
            t[gainReduction] = randomGainDb (random, 0.04f);
        }
    }

    // One sample's step of every value towards its target.
    void advance() noexcept
    {
        const auto d = smoothing;
        const auto e = 1.0f - d;

        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t s = 0; s < numStages; ++s)
                values[ch][s] = d * values[ch][s] + e * targets[ch][s];
    }

    float value (int channel, Stage stage) const noexcept { return values[(size_t) channel][(size_t) stage]; }

private:
    std::array<std::array<float, numStages>, 2> values { { { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
                                                           { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f } } };
    std::array<std::array<float, numStages>, 2> targets = values;
    std::array<int, 2> countdown { 1, 1 }, reload { 1, 1 };
    float smoothing = 0.0f;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Drift)
};
} // namespace KorvaDsp
