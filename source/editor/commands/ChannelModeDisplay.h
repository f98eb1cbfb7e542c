#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Total input and output channel counts of the processor, as the editor last saw them.
struct ChannelCounts
{
    int inputs = -1;
    int outputs = -1;

    bool operator== (const ChannelCounts& other) const noexcept   { return inputs == other.inputs && outputs == other.outputs; }
    bool operator!= (const ChannelCounts& other) const noexcept   { return ! (*this == other); }
};

// The channel-mode button: only a stereo bus offers the choice. On a mono bus the button is
// disabled, reads "MONO" and its hover highlight goes out. Without the "DualMono" parameter a
// stereo bus leaves the text as it is (no text).
struct ChannelModeDisplay
{
    bool enabled = false;
    std::optional<juce::String> text;
};

ChannelModeDisplay channelModeDisplay (ChannelCounts counts, std::optional<float> dualMonoValue);
