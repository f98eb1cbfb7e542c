#pragma once

namespace KorvaDsp
{
// The compressor's working values for one sample. Times in seconds unless named Ms.
struct CompressorCoefficients
{
    float releaseMs = 10.0f;
    float ratio = 4.0f;
    float attackS = 0.005f;
    float releaseS = 0.02f;
    float infinity = 0.0f;        // 0..1, blend towards the infinite ratio
    float thresholdDb = -13.0f;
    float thresholdGain = 0.2238721f;
    float attackCoef = 0.0f;
    float fastCoef = 0.0f;
    float releaseCoef = 0.0f;
    float slowCoef = 0.0f;
};
} // namespace KorvaDsp
