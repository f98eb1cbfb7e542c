#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Checks and repairs of stored parameter trees ("PARAMETERS_V2" with one "PARAM" child per
// parameter holding its real value as decimal text). Shared by preset files and the host state.

// A finite decimal number with optional sign, fraction and exponent, nothing else around it.
bool isDecimalNumber (const juce::String& text, double& number);

// The same check as a number reader: the number, or nothing.
std::optional<double> decimalNumber (const juce::String& text);

// Whether the element may be used as a parameter tree: the state's type (case ignored), only
// childless "PARAM" children naming a parameter or one of the extra identifiers, with numeric
// values, and repeated identifiers only with equal values.
bool validateStateXml (const juce::XmlElement& root,
                       const juce::AudioProcessorValueTreeState& state,
                       const juce::StringArray& extraIds);

// Gives each child that validation accepted as "PARAM" in another letter case the tag "PARAM",
// so the repair applies its value and a save writes it back as "PARAM".
void canonicaliseParamTags (juce::XmlElement& root);

// The real value clamped to the parameter's range and snapped to a legal value.
float normaliseParameterValue (const juce::RangedAudioParameter& parameter, double value);

// Sets the "value" of the "PARAM" child with this identifier, appending the child when missing.
void setParamElementValue (juce::ValueTree& tree, const juce::String& id, double value);

// Brings a valid tree into line with the state's parameters: unknown, excluded and repeated
// children go, values are clamped and snapped, missing parameters are added at their defaults.
// On failure the tree is left exactly as it was.
bool conformParameterTree (juce::ValueTree& tree,
                           const juce::AudioProcessorValueTreeState& state,
                           const juce::StringArray& excludedIds);
