#include "editor/KorvaAudioProcessorEditor.h"
#include "processor/KorvaAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// A processor and its editor, painted into images and never shown; built outside the timed loop.
struct PaintedEditor
{
    KorvaAudioProcessor processor;
    KorvaAudioProcessorEditor editor { processor };
};

// The whole window into an image at an interface scale (1 = 100 %).
void paintWholeWindow (benchmark::State& state)
{
    PaintedEditor painted;
    auto& editor = painted.editor;
    const auto scale = (float) state.range (0) / 100.0f;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (896.0f * scale), juce::roundToInt (384.0f * scale), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

// One LED meter's repaint, as its timer causes when a segment changed.
void paintOneMeter (benchmark::State& state)
{
    PaintedEditor painted;
    auto& editor = painted.editor;
    juce::Component* meter = nullptr;

    for (auto* child : editor.getChildren())
        if (dynamic_cast<PeakLedBar*> (child) != nullptr)
            meter = child;

    if (meter == nullptr)
    {
        state.SkipWithError ("no peak meter");
        return;
    }

    juce::Image image (juce::Image::ARGB, meter->getWidth(), meter->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        meter->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
} // namespace

BENCHMARK (paintWholeWindow)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (paintOneMeter)->Unit (benchmark::kMicrosecond);
