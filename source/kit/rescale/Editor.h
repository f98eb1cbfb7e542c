#pragma once

#include "Surface.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavRescale
{
// The editor the host sees: it owns the real editor, keeps it at its design size and shows it at
// the interface size the user chose (75, 100, 150 or 200 %) through a Surface that fills it.
// The host's questions about controls go to the real editor, and so does the host context.
class Editor : public juce::AudioProcessorEditor,
               public juce::Timer
{
public:
    // name is the product's ("KORVA"), which names the settings file; rowFont is the size menu's.
    Editor (juce::AudioProcessor& processor, std::unique_ptr<juce::AudioProcessorEditor> contentEditor,
            const juce::String& name, const juce::Font& rowFont);
    ~Editor() override;

    Surface& getSurface() noexcept                          { return surface; }
    juce::AudioProcessorEditor& getContentEditor() noexcept { return content; }

    void resized() override;
    int getControlParameterIndex (juce::Component&) override;
    void setControlHighlight (ParameterControlHighlightInfo) override;
    bool supportsHostMIDIControllerPresence (bool hostMIDIControllerIsAvailable) override;
    void timerCallback() override;

private:
    juce::AudioProcessorEditor& content;
    Surface surface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
} // namespace tavRescale
