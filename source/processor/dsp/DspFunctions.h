#pragma once

#include "Lanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

// Small allocation-free functions the signal path calls per sample. Levels are in dB, gains linear.
namespace KorvaDsp
{
inline constexpr float silenceFloorDb = -100.0f;

// 10^(0.05 dB); exactly 0 at or below the -100 dB floor.
inline float dbToGain (float db) noexcept
{
    return db <= silenceFloorDb ? 0.0f : std::pow (10.0f, 0.05f * db);
}

// 20 log10 (gain), floored at -100 dB (also for gains of 0 or less). Computed through the natural
// logarithm, which glibc's log10f calls anyway, within a rounding step of it.
inline float gainToDb (float gain) noexcept
{
    constexpr auto decibelsPerNeper = 8.6858896f;   // 20 / ln 10
    return gain > 0.0f ? std::max (silenceFloorDb, std::log (gain) * decibelsPerNeper) : silenceFloorDb;
}

// The last dB value and its gain, so per-block values that rarely change skip powf.
struct DbGainCache
{
    float db = 0.0f;
    float gain = 1.0f;
};

inline float cachedDbToGain (DbGainCache& cache, float db) noexcept
{
    if (db == cache.db)
        return cache.gain;

    cache.db = db;
    cache.gain = dbToGain (db);
    return cache.gain;
}

// Maps value in lo..hi to a table index 0..255 (nearest, ties to even).
inline int tableIndex255 (float value, float lo, float hi) noexcept
{
    auto t = lo < hi ? (value - lo) / (hi - lo) : 0.0f;

    if (! std::isfinite (t))
        t = 0.0f;

    const auto index = std::nearbyint ((double) (t * 255.0f));
    return (int) std::clamp (index, 0.0, 255.0);
}

// Rational tanh approximation on a clamped argument; odd and monotonic. V is float or Lanes.
template <typename V>
V padeTanh (V x) noexcept
{
    x = clampTo (x, -2.7f, 2.7f);
    const auto x2 = x * x;
    return x * (x2 + 27.0f) / (9.0f * x2 + 27.0f + 1.0e-6f);
}

// Transformer curve; drive is 1 for a neutral stage.
template <typename V, typename Drive>
V transformerSaturate (V a, Drive drive) noexcept
{
    return 0.93f * a + 0.07f * padeTanh (1.7f * a * drive);
}

// Soft clip around an operating point set by bias, normalised to unity slope there.
inline float biasedSoftClip (float x, float drive, float bias, float amount) noexcept
{
    const auto e = padeTanh (drive * bias);
    const auto f = padeTanh (drive * (x + bias));
    const auto slope = drive * (1.0f - e * e);
    const auto y = (f - e) / std::max (0.05f, slope);
    return x + amount * (y - x);
}

// Gain of a compressor with a quadratic soft knee of kneeDb width (hard knee below 1e-4 dB).
inline float softKneeGain (float levelDb, float thresholdDb, float ratio, float kneeDb) noexcept
{
    const auto hardReduction = [&] { return (levelDb - thresholdDb) / ratio + thresholdDb - levelDb; };
    const auto excess = levelDb - thresholdDb;

    if (kneeDb <= 1.0e-4f)
        return excess <= 0.0f ? 1.0f : dbToGain (hardReduction());

    const auto halfKnee = 0.5f * kneeDb;

    if (excess <= -halfKnee)
        return 1.0f;

    if (excess >= halfKnee)
        return dbToGain (hardReduction());

    const auto inside = excess + halfKnee;
    return dbToGain ((1.0f / ratio - 1.0f) * inside * inside / (2.0f * kneeDb));
}

inline float smoothStep01 (float t) noexcept
{
    t = std::clamp (t, 0.0f, 1.0f);
    return (3.0f - 2.0f * t) * t * t;
}

// One-pole coefficient for a time in seconds, never below floor.
inline float onePoleCoefficient (float seconds, float floor, float sampleRate) noexcept
{
    return std::max (floor, std::exp (-1.0f / (std::max (seconds, 1.0e-5f) * sampleRate)));
}

// A gain spread uniformly over +-rangeDb/2.
inline float randomGainDb (juce::Random& random, float rangeDb) noexcept
{
    const auto r = random.nextFloat();
    return dbToGain (r * rangeDb - 0.5f * rangeDb);
}

inline float lerp (float a, float b, float t) noexcept
{
    return a + (b - a) * t;
}

inline Lanes lerp (Lanes a, float b, float t) noexcept
{
    return a + (b - a) * t;
}

inline Lanes lerp (float a, Lanes b, float t) noexcept
{
    return a + (b - a) * t;
}
} // namespace KorvaDsp
