/*
 * Builds the host parameter layout from four groups, each made by a helper that returns a group
 * owning its parameters. createParameterLayout adds them as general, compression, advanced,
 * character, and that order plus the order inside each group decides how a host lists them. Float
 * parameters take their display and typed-text functions from ValueTexts. The sidechain filters
 * store whole-step indices from SidechainScale, and Release uses its own non-linear mapping.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"
#include "SidechainScale.h"
#include "ValueTexts.h"

#include <cmath>

namespace
{
using FloatAttributes = juce::AudioParameterFloatAttributes;
using BoolAttributes = juce::AudioParameterBoolAttributes;
using Range = juce::NormalisableRange<float>;

using FloatFormatter = juce::String (*) (float, int);
using FloatParser = float (*) (const juce::String&);

// Every parameter carries version hint 0.
juce::ParameterID idOf (const char* id)
{
    return { id, 0 };
}

std::unique_ptr<juce::AudioParameterFloat> floatParameter (const char* id, const char* name, Range range,
                                                           float defaultValue, const char* label,
                                                           FloatFormatter format, FloatParser parse)
{
    return std::make_unique<juce::AudioParameterFloat> (
        idOf (id), name, range, defaultValue,
        FloatAttributes().withLabel (label)
                         .withStringFromValueFunction (format)
                         .withValueFromStringFunction (parse));
}

// Every switch built here reads typed text with parseOnOff: trimmed "on" or "true" in any case, or
// "1", turns it on, and anything else turns it off.
std::unique_ptr<juce::AudioParameterBool> boolParameter (const char* id, const char* name, bool defaultValue,
                                                         juce::String (*format) (bool, int))
{
    return std::make_unique<juce::AudioParameterBool> (
        idOf (id), name, defaultValue,
        BoolAttributes().withStringFromValueFunction (format)
                        .withValueFromStringFunction (ValueTexts::parseOnOff));
}

// The lambdas ignore JUCE's start and end arguments and map through ValueTexts, which clamps on
// both sides. For example, normalised 0.5 gives 100 ms, 0.75 gives 100 + 150 × 0.5² = 137.5 ms,
// and 1 gives 250 ms.
Range releaseRange()
{
    return { 10.0f, 250.0f,
             [] (float, float, float t) { return ValueTexts::releaseFrom0to1 (t); },
             [] (float, float, float v) { return ValueTexts::releaseTo0to1 (v); } };
}

// JUCE's skew centred on a ratio of 8, in single precision.
Range ratioRange()
{
    // The skew solves p^skew = 0.5 for p = (8 − 3) / (51 − 3) = 0.10416666, so a ratio of 8 sits
    // at the control's middle; an interval of 0 keeps the value continuous. The top, 51, lies
    // above infiniteRatioThreshold and so shows as "ALL".
    return { 3.0f, 51.0f, 0.0f, std::log (0.5f) / std::log (0.10416666f) };
}

std::unique_ptr<juce::AudioProcessorParameterGroup> generalGroup()
{
    using namespace ValueTexts;
    return std::make_unique<juce::AudioProcessorParameterGroup> (
        "general", "General", "/",
        floatParameter (ParameterIds::inGain, "Input", { -10.0f, 60.0f }, 0.0f, "dB", formatGainDb, parseParameterText),
        floatParameter (ParameterIds::outGain, "Output", { -30.0f, 30.0f }, 0.0f, "dB", formatGainDb, parseParameterText),
        boolParameter (ParameterIds::bypass, "Bypass", false, formatOnOff));
}

// Release defaults to 10 ms, the bottom of its range, and Attack moves in 0.01 ms steps.
std::unique_ptr<juce::AudioProcessorParameterGroup> compressionGroup()
{
    using namespace ValueTexts;
    return std::make_unique<juce::AudioProcessorParameterGroup> (
        "compression", "Compression", "/",
        floatParameter (ParameterIds::attack, "Attack", { 0.02f, 10.0f, 0.01f }, 5.0f, "ms", formatAttackMs, parseParameterText),
        floatParameter (ParameterIds::release, "Release", releaseRange(), 10.0f, "ms", formatReleaseMs, parseParameterText),
        floatParameter (ParameterIds::ratio, "Ratio", ratioRange(), 4.0f, "", formatRatio, parseRatio));
}

std::unique_ptr<juce::AudioProcessorParameterGroup> advancedGroup()
{
    using namespace ValueTexts;

    // parseChannelMode selects dual mono for any text containing "dual" or "mono", so both "Dual
    // Mono" and "mono" turn it on.
    auto dualMono = std::make_unique<juce::AudioParameterBool> (
        idOf (ParameterIds::dualMono), "Channel Mode (ignored in mono)", false,
        BoolAttributes().withStringFromValueFunction (formatChannelMode)
                        .withValueFromStringFunction (parseChannelMode));

    // The choice defaults to index 1, "Safe", and its raw value is the index 0, 1 or 2.
    auto limiterMode = std::make_unique<juce::AudioParameterChoice> (
        idOf (ParameterIds::safeLimiterMode), "Limiter Mode", juce::StringArray { "Off", "Safe", "Aggro" }, 1);

    // Both sidechain filters step by whole indices. The HPF defaults to index 0 and the LPF to
    // index 191, so both start off, and the LPF's range ends at its off index.
    return std::make_unique<juce::AudioProcessorParameterGroup> (
        "advanced", "Advanced", "/",
        std::move (dualMono),
        floatParameter (ParameterIds::releaseShape, "DC Threshold", { 0.0f, 1.0f }, 0.5f, "%", formatPercent, parsePercent),
        std::move (limiterMode),
        floatParameter (ParameterIds::mix, "Global Mix", { 0.0f, 1.0f }, 1.0f, "%", formatPercent, parsePercent),
        boolParameter (ParameterIds::vintageMode, "Vintage Mode", false, formatOnOff),
        floatParameter (ParameterIds::hpfSidechain, "Sidechain HPF", { 0.0f, (float) SidechainScale::hpfMaxIndex, 1.0f },
                        (float) SidechainScale::hpfOffIndex, "", formatHpfHz, parseHpfText),
        floatParameter (ParameterIds::lpfSidechain, "Sidechain LPF", { 0.0f, (float) SidechainScale::lpfOffIndex, 1.0f },
                        (float) SidechainScale::lpfOffIndex, "", formatLpfHz, parseLpfText));
}

// Detail runs 0..12 but shows as a percentage, with 12 giving 100%; both transformers default to
// on.
std::unique_ptr<juce::AudioProcessorParameterGroup> characterGroup()
{
    using namespace ValueTexts;
    return std::make_unique<juce::AudioProcessorParameterGroup> (
        "character", "Character", "/",
        floatParameter (ParameterIds::depth, "Depth", { -24.0f, 24.0f }, 0.0f, "dB", formatGainDb, parseParameterText),
        floatParameter (ParameterIds::detail, "Detail", { 0.0f, 12.0f }, 0.0f, "%", formatDetailPercent, parseDetailPercent),
        floatParameter (ParameterIds::drive, "Drive", { 0.0f, 1.0f }, 0.0f, "%", formatPercent, parsePercent),
        boolParameter (ParameterIds::inputTrafo, "Input Transformer", true, formatOnOff),
        boolParameter (ParameterIds::outputTrafo, "Output Transformer", true, formatOnOff));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Groups are added in the order a host lists them.
    layout.add (generalGroup(), compressionGroup(), advancedGroup(), characterGroup());
    return layout;
}
