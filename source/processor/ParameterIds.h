#pragma once

// Parameter identifiers, in the order in which the parameters are created and shown to a host.
namespace ParameterIds
{
inline constexpr const char* inGain          = "InGain";
inline constexpr const char* outGain         = "OutGain";
inline constexpr const char* bypass          = "Bypass";
inline constexpr const char* attack          = "Attack";
inline constexpr const char* release         = "Release";
inline constexpr const char* ratio           = "RatioFloat";
inline constexpr const char* dualMono        = "DualMono";
inline constexpr const char* releaseShape    = "ReleaseShape";
inline constexpr const char* safeLimiterMode = "SafeLimiterMode";
inline constexpr const char* mix             = "Mix";
inline constexpr const char* vintageMode     = "MOD";
inline constexpr const char* hpfSidechain    = "HPF_SC";
inline constexpr const char* lpfSidechain    = "LPF_SC";
inline constexpr const char* depth           = "Depth";
inline constexpr const char* detail          = "Detail";
inline constexpr const char* drive           = "Drive";
inline constexpr const char* inputTrafo      = "TRAFO1";
inline constexpr const char* outputTrafo     = "TRAFO2";

// A ratio above this is infinite to the signal path.
inline constexpr float infiniteRatioThreshold = 50.0f;
} // namespace ParameterIds
