#pragma once

#include <cstdint>

// What the LED meters read: the meter values the audio thread publishes. The kit knows nothing of
// the processor; MeterSourceFor adapts any object with these getters (the editor's processor).
// Every getter is called on the message thread and must be lock-free.
class MeterSource
{
public:
    virtual ~MeterSource() = default;

    virtual float getGainReductionDb (int channel) const noexcept = 0;  // dB, 0 or below
    virtual float getPeakLevelDb (int channel) const noexcept = 0;      // dB, -100 is silence
    virtual int getMeterUpdateCount() const noexcept = 0;               // grows with every sub-block
    // When the latest sub-block came, on juce::Time::getMillisecondCounter()'s clock.
    virtual std::uint32_t getMeterUpdateTimeMs() const noexcept = 0;
    virtual int getTotalNumInputChannels() const noexcept = 0;
};

template <typename Source>
class MeterSourceFor final : public MeterSource
{
public:
    explicit MeterSourceFor (const Source& sourceToRead) noexcept : source (sourceToRead) {}

    float getGainReductionDb (int channel) const noexcept override  { return source.getGainReductionDb (channel); }
    float getPeakLevelDb (int channel) const noexcept override      { return source.getPeakLevelDb (channel); }
    int getMeterUpdateCount() const noexcept override               { return source.getMeterUpdateCount(); }
    std::uint32_t getMeterUpdateTimeMs() const noexcept override    { return source.getMeterUpdateTimeMs(); }
    int getTotalNumInputChannels() const noexcept override          { return source.getTotalNumInputChannels(); }

private:
    const Source& source;
};
