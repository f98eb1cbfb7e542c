#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Operations on a tree in the form of the parameter state: a "PARAMETERS_V2" tree whose direct
// "PARAM" children carry an "id" and a real "value".
namespace StateTrees
{
// Reads sidechain values saved on the former off/on scale as indices (HPF 1 -> 61, LPF 0 -> 191,
// LPF 1 -> 1) unless the tree already names the index scale; then marks it "scFilterVersion" 1.
void migrateSidechainFilterScale (juce::ValueTree& tree);

// The first direct child with this "id", of any type, or an invalid tree.
juce::ValueTree firstChildWithId (const juce::ValueTree& tree, const juce::String& id);

// Removes what belongs to no slot: the property "isStateA" and every "Bypass" element.
void stripSlotIndependentState (juce::ValueTree& tree);

// Removes every direct "PARAM" child with this id, from the last child to the first.
void removeParamElement (juce::ValueTree& tree, const juce::String& id);

// Replaces the target's elements with this id by a copy of the source's first one, appended last.
// Returns false, leaving the target without the element, when the source has none.
bool copyParamElement (const juce::ValueTree& source, juce::ValueTree& target, const juce::String& id);

// Sets every "PARAM" element (at any depth) that names a parameter to that parameter's default.
void resetTreeToDefaults (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& state);

// Makes the tree the live parameter state. Every parameter then reports the value the tree stores,
// a switch exactly 0 or 1 even where the tree leaves its on/off state as it was.
void replaceLiveState (juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree);

// Writes the tree as JUCE binary XML; an invalid tree empties the blob. Returns !blob.isEmpty().
bool serialiseStateTree (const juce::ValueTree& tree, juce::MemoryBlock& blob);

// The element of a block in juce::AudioProcessor::copyXmlToBinary's form (magic, text length, UTF-8
// text), read by the hardened parser for outside XML; nothing when the block is not one.
std::unique_ptr<juce::XmlElement> xmlFromBinary (const void* data, size_t sizeInBytes);

// The tree a blob holds, or an invalid tree when it is empty or does not parse.
juce::ValueTree parseStateBlob (const juce::MemoryBlock& blob);

// The value tree of a blob that parses into a tree of the given type, else an invalid tree.
juce::ValueTree parseStateBlobOfType (const juce::MemoryBlock& blob, const juce::Identifier& type);
} // namespace StateTrees
