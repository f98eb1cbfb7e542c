#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace KorvaDsp
{
// Four floats in one SSE register, so up to four channels' filters run as one. Every lane's
// arithmetic is the same IEEE single-precision operation the scalar code performs (the build uses
// no fused multiply-add), so each lane's results equal the scalar ones bit for bit.
struct Lanes
{
    __m128 v;

    static Lanes of (float a, float b = 0.0f, float c = 0.0f, float d = 0.0f) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    static Lanes broadcast (float x) noexcept { return { _mm_set1_ps (x) }; }
    static Lanes load (const float* x) noexcept { return { _mm_loadu_ps (x) }; }

    // Lanes 0 and 1 repeated in lanes 2 and 3.
    Lanes lowPairTwice() const noexcept { return { _mm_movelh_ps (v, v) }; }

    // Lane i in every lane.
    template <int i>
    Lanes spread() const noexcept
    {
        return { _mm_shuffle_ps (v, v, _MM_SHUFFLE (i, i, i, i)) };
    }

    float lane (int i) const noexcept
    {
        alignas (16) float values[4];
        _mm_store_ps (values, v);
        return values[i];
    }
};

inline Lanes operator+ (Lanes a, Lanes b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
inline Lanes operator- (Lanes a, Lanes b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
inline Lanes operator* (Lanes a, Lanes b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
inline Lanes operator/ (Lanes a, Lanes b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
inline Lanes operator+ (Lanes a, float b) noexcept { return a + Lanes::broadcast (b); }
inline Lanes operator- (Lanes a, float b) noexcept { return a - Lanes::broadcast (b); }
inline Lanes operator* (Lanes a, float b) noexcept { return a * Lanes::broadcast (b); }
inline Lanes operator/ (Lanes a, float b) noexcept { return a / Lanes::broadcast (b); }
inline Lanes operator+ (float a, Lanes b) noexcept { return Lanes::broadcast (a) + b; }
inline Lanes operator- (float a, Lanes b) noexcept { return Lanes::broadcast (a) - b; }
inline Lanes operator* (float a, Lanes b) noexcept { return Lanes::broadcast (a) * b; }

// Per lane: condition ? a : b, the condition being a comparison's all-ones or all-zeros lanes.
inline Lanes select (__m128 condition, Lanes a, Lanes b) noexcept
{
    return { _mm_or_ps (_mm_and_ps (condition, a.v), _mm_andnot_ps (condition, b.v)) };
}

inline __m128 greaterThan (Lanes a, Lanes b) noexcept { return _mm_cmpgt_ps (a.v, b.v); }
inline __m128 lessThan (Lanes a, Lanes b) noexcept { return _mm_cmplt_ps (a.v, b.v); }

// std::max (a, b) per lane, NaN handling included.
inline Lanes maxOf (Lanes a, Lanes b) noexcept { return { _mm_max_ps (b.v, a.v) }; }

// Two doubles in one SSE2 register, for double-precision filters of channels 0 and 1.
struct DoubleLanes
{
    __m128d v;

    static DoubleLanes broadcast (double x) noexcept { return { _mm_set1_pd (x) }; }
    static DoubleLanes load (const double* x) noexcept { return { _mm_loadu_pd (x) }; }

    double lane (int i) const noexcept
    {
        alignas (16) double values[2];
        _mm_store_pd (values, v);
        return values[i];
    }
};

inline DoubleLanes operator+ (DoubleLanes a, DoubleLanes b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
inline DoubleLanes operator- (DoubleLanes a, DoubleLanes b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
inline DoubleLanes operator* (DoubleLanes a, DoubleLanes b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }

// Lanes 0 and 1 widened to double and narrowed back, as scalar casts convert.
inline DoubleLanes widen (Lanes x) noexcept { return { _mm_cvtps_pd (x.v) }; }
inline Lanes narrow (DoubleLanes x) noexcept { return { _mm_cvtpd_ps (x.v) }; }
inline double widen (float x) noexcept { return (double) x; }
inline float narrow (double x) noexcept { return (float) x; }

// The scalar type and number of lanes of each lane type.
template <typename V>
struct LaneTraits
{
    using Scalar = V;
    static constexpr size_t width = 1;
};

template <>
struct LaneTraits<Lanes>
{
    using Scalar = float;
    static constexpr size_t width = 4;
};

template <>
struct LaneTraits<DoubleLanes>
{
    using Scalar = double;
    static constexpr size_t width = 2;
};

// std::clamp per lane, NaN passing through as it does there.
inline Lanes clampTo (Lanes x, float lo, float hi) noexcept
{
    return { _mm_min_ps (_mm_set1_ps (hi), _mm_max_ps (_mm_set1_ps (lo), x.v)) };
}

inline float clampTo (float x, float lo, float hi) noexcept { return std::clamp (x, lo, hi); }

// Sample i of channel 0 (V = float) or of channels 0 and 1 in lanes 0 and 1 (V = Lanes).
template <typename V, typename Rows>
V frameOf (const Rows& rows, size_t i) noexcept
{
    if constexpr (std::is_same_v<V, float>)
        return rows[0][i];
    else
        return Lanes::of (rows[0][i], rows[1][i]);
}

template <typename Rows>
void setFrame (Rows& rows, size_t i, float value) noexcept
{
    rows[0][i] = value;
}

template <typename Rows>
void setFrame (Rows& rows, size_t i, Lanes value) noexcept
{
    rows[0][i] = value.lane (0);
    rows[1][i] = value.lane (1);
}
} // namespace KorvaDsp
