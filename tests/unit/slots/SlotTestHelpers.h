#pragma once

#include "processor/KorvaAudioProcessor.h"

#include <juce_events/juce_events.h>

// Small helpers shared by the slot and host-state tests.
namespace SlotTest
{
inline juce::RangedAudioParameter& param (KorvaAudioProcessor& p, const char* id)
{
    return *p.parameters.getParameter (id);
}

inline void setReal (KorvaAudioProcessor& p, const char* id, float realValue)
{
    auto& parameter = param (p, id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (realValue));
}

inline float real (KorvaAudioProcessor& p, const char* id)
{
    auto& parameter = param (p, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

// Lets the processor's 16 ms poller run its pending refresh.
inline void runPoller (int milliseconds = 60)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The real value of a "PARAM" element of a stored slot blob, or NaN when it has none.
inline double blobValue (const juce::MemoryBlock& blob, const char* id)
{
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize()))
        if (auto* element = xml->getChildByAttribute ("id", id))
            return element->getDoubleAttribute ("value");

    return std::numeric_limits<double>::quiet_NaN();
}

inline std::unique_ptr<juce::XmlElement> blobXml (const juce::MemoryBlock& blob)
{
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

inline juce::MemoryBlock blobOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (xml, blob);
    return blob;
}
} // namespace SlotTest
