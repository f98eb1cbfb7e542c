#pragma once

namespace KorvaDsp
{
// The control values the signal path reads once per sub-block, in their own units.
struct BlockParameters
{
    bool vintageMode = false;
    bool bypass = false;
    bool dualMono = false;
    float hpfIndex = 0.0f;        // 0 off, 1..241
    float lpfIndex = 191.0f;      // 0..190, 191 off
    bool inputTransformer = true;
    bool outputTransformer = true;
    int limiterMode = 1;          // 0 Off, 1 Safe, 2 Aggro
    float inGainDb = 0.0f;
    float outGainDb = 0.0f;
    float attackMs = 5.0f;
    float releaseMs = 10.0f;
    float ratio = 4.0f;           // above 50 means infinite
    float devSpeed = 0.5f;        // developer tuning, 0..1
    float devTail = 0.5f;
    float devDc = 0.5f;
    bool devV3 = false;
    float drive = 0.0f;           // 0..1
    float releaseShape = 0.5f;    // 0..1
    float mix = 1.0f;             // 0..1
    float detail = 0.0f;          // 0..12
    float depthDb = 0.0f;         // -24..24
};
} // namespace KorvaDsp
