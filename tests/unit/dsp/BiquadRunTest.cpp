#include "processor/dsp/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Bit patterns, so -0 against +0 or two different NaNs would show too.
template <typename T>
auto bitsOf (T x)
{
    std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint64_t> bits;
    std::memcpy (&bits, &x, sizeof (T));
    return bits;
}

// Input of lane i: each lane its own signal, with steps and silence so the state covers every region.
template <typename T>
T inputOf (size_t lane, int i)
{
    const auto tone = std::sin (0.05 * (double) (i + 1) * (double) (lane + 1)) * (0.3 + 0.2 * (double) lane);
    const auto step = (i / 97) % 3 == 0 ? 0.5 : 0.0;
    return (T) (i % 400 < 350 ? tone + step : 0.0);
}

// Runs `width` scalar filters and one BiquadRun over the same filters' twins, storing and reloading
// the run every 37 samples as the signal path does between runs, and compares every lane's output
// and final state bit for bit.
template <typename V>
void expectLanesMatchScalar (const typename juce::dsp::IIR::Coefficients<typename KorvaDsp::LaneTraits<V>::Scalar>::Ptr& coefficients,
                             const char* kind)
{
    using T = typename KorvaDsp::LaneTraits<V>::Scalar;
    constexpr auto width = KorvaDsp::LaneTraits<V>::width;

    std::array<KorvaDsp::Biquad<T>, width> scalar, laned;
    std::array<KorvaDsp::Biquad<T>*, width> lanedPointers {};

    for (size_t lane = 0; lane < width; ++lane)
    {
        scalar[lane].coefficients = coefficients;
        laned[lane].coefficients = coefficients;
        lanedPointers[lane] = &laned[lane];
    }

    constexpr int length = 2000;
    constexpr int runLength = 37;

    for (int start = 0; start < length; start += runLength)
    {
        auto run = KorvaDsp::BiquadRun<V>::load (lanedPointers);

        for (int i = start; i < std::min (length, start + runLength); ++i)
        {
            std::array<T, width> x {};

            for (size_t lane = 0; lane < width; ++lane)
                x[lane] = inputOf<T> (lane, i);

            V y;

            if constexpr (width == 1)
                y = run.process (x[0]);
            else
                y = run.process (V::load (x.data()));

            for (size_t lane = 0; lane < width; ++lane)
            {
                const auto expected = scalar[lane].processSample (x[lane]);
                T actual;

                if constexpr (width == 1)
                    actual = y;
                else
                    actual = y.lane ((int) lane);

                ASSERT_EQ (bitsOf (actual), bitsOf (expected)) << kind << ", lane " << lane << ", sample " << i;
            }
        }

        run.store (lanedPointers);
    }

    // The stored state carries on exactly where the scalar filters are.
    for (size_t lane = 0; lane < width; ++lane)
        EXPECT_EQ (bitsOf (laned[lane].processSample (T (0.25))), bitsOf (scalar[lane].processSample (T (0.25))))
            << kind << ", lane " << lane;
}
} // namespace

TEST (BiquadRun, EveryLaneMatchesTheScalarFilterBitForBitForEachFilterKind)
{
    using C = juce::dsp::IIR::Coefficients<float>;
    constexpr double fs = 48000.0;

    const std::pair<const char*, C::Ptr> kinds[] {
        { "low shelf", C::makeLowShelf (fs, 90.0f, 0.7f, 1.8f) },
        { "high shelf", C::makeHighShelf (fs, 10000.0f, 0.7f, 0.9f) },
        { "peak", C::makePeakFilter (fs, 1500.0f, 0.707f, 1.6f) },
        { "high-pass", new C (juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (fs, 80.0f, 0.5f)) },
        { "low-pass", new C (juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (fs, 7000.0f, 1.0f)) },
        { "Butterworth low-pass", new C (0.0571f, 0.1142f, 0.0571f, 1.0f, -1.2188f, 0.4472f) },
        { "identity", new C (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f) },
    };

    for (const auto& [kind, coefficients] : kinds)
    {
        expectLanesMatchScalar<KorvaDsp::Lanes> (coefficients, kind);
        expectLanesMatchScalar<float> (coefficients, kind);
    }

    // The DC blocker runs in double precision, two channels to a register.
    const auto dc = juce::dsp::IIR::Coefficients<double>::makeHighPass (fs, 10.0, 0.707);
    expectLanesMatchScalar<KorvaDsp::DoubleLanes> (dc, "double high-pass");
    expectLanesMatchScalar<double> (dc, "double high-pass");
}

// Fewer filters than lanes: the unused lanes are never written back.
TEST (BiquadRun, LoadingFewerFiltersThanLanesStoresOnlyThoseFilters)
{
    std::array<KorvaDsp::Biquad<float>, 2> filters;
    filters[0].coefficients = juce::dsp::IIR::Coefficients<float>::makeLowShelf (48000.0, 90.0f, 0.7f, 1.8f);
    filters[1].coefficients = filters[0].coefficients;
    KorvaDsp::Biquad<float> reference;
    reference.coefficients = filters[0].coefficients;

    const std::array pointers { &filters[0], &filters[1] };
    auto run = KorvaDsp::BiquadRun<KorvaDsp::Lanes>::load (pointers);
    const auto y = run.process (KorvaDsp::Lanes::of (1.0f, 0.0f, 5.0f, 7.0f));
    run.store (pointers);

    EXPECT_EQ (y.lane (0), reference.processSample (1.0f));
    EXPECT_EQ (filters[0].processSample (0.0f), reference.processSample (0.0f));
    EXPECT_EQ (filters[1].processSample (0.0f), 0.0f);
}
