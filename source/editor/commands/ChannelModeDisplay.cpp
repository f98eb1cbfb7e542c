/*
 * Any bus other than two in and two out gives a disabled "MONO" button; on a stereo bus, a
 * `DualMono` value above 0.5 reads "DUAL MONO".
 */
#include "ChannelModeDisplay.h"

ChannelModeDisplay channelModeDisplay (ChannelCounts counts, std::optional<float> dualMonoValue)
{
    if (counts.inputs != 2 || counts.outputs != 2)
        return { false, juce::String ("MONO") };

    if (! dualMonoValue.has_value())
        return { true, std::nullopt };

    return { true, juce::String (*dualMonoValue > 0.5f ? "DUAL MONO" : "STEREO") };
}
