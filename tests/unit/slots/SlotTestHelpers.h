#pragma once

#include "processor/KorvaAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <string>

// Small helpers shared by the slot and host-state tests.
namespace SlotTest
{
inline juce::MemoryBlock saveState (KorvaAudioProcessor& p)
{
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    return saved;
}

// A block in the form juce::AudioProcessor::copyXmlToBinary writes: magic, length, text, NUL.
inline juce::MemoryBlock binaryXml (const std::string& text)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.writeInt (0x21324356);   // JUCE's binary XML magic
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return blob;
}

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

// Runs the message loop for a while, for timers that must NOT fire or work that just needs turns.
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs the message loop until condition() holds; the deadline is far beyond what even a loaded
// machine needs, so only a real fault reaches it.
inline bool waitUntil (const std::function<bool()>& condition, int deadlineMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        pumpMessages (5);
    }

    return true;
}

// Waits until the processor's poller has run its pending dirty refresh, which ends with a change
// message.
inline bool waitForRefresh (KorvaAudioProcessor& p)
{
    struct Counter final : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } counter;

    p.addChangeListener (&counter);
    const auto refreshed = waitUntil ([&counter] { return counter.count > 0; });
    p.removeChangeListener (&counter);
    return refreshed;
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
