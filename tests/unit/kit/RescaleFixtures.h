#pragma once

#include "KitTestSupport.h"
#include "ProcessorTestSupport.h"
#include "kit/rescale/RescaleSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace RescaleFixtures
{
inline const juce::String productName = "KORVA";
inline const juce::String settingsName = "Rescale-KORVA";

// The smallest processor an editor can be built for.
using ::TestProcessor;

// A real editor at the 896 x 384 design size, which answers the host's questions recognisably.
class DesignEditor : public juce::AudioProcessorEditor
{
public:
    explicit DesignEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (896, 384); }

    int getControlParameterIndex (juce::Component& c) override      { return &c == this ? 7 : -1; }
    void setControlHighlight (ParameterControlHighlightInfo info) override { highlighted = info.parameterIndex; }
    bool supportsHostMIDIControllerPresence (bool available) override  { return ! available; }

    int highlighted = -1;
};

// Stands in for the host's window: it follows the editor's size requests, or refuses them and
// keeps its own size. Shown on the desktop, so the editor has a window and a display.
class FakeHost : public juce::Component
{
public:
    enum class Mode { follows, refuses };

    FakeHost (juce::Component& editor, Mode hostMode) : mode (hostMode)
    {
        setBounds (40, 40, editor.getWidth(), editor.getHeight());
        addAndMakeVisible (editor);
        addToDesktop (0);
        setVisible (true);
        toFront (false);
    }

    ~FakeHost() override { removeAllChildren(); }

    void childBoundsChanged (juce::Component* child) override
    {
        if (mode == Mode::follows)
            setSize (child->getWidth(), child->getHeight());
    }

private:
    Mode mode;
};

inline juce::File settingsFile()
{
    return tavRescale::rescaleSettingsFile (settingsName);
}

// Writes "percent" as given (any text), or removes the file when the value is void.
inline void writeStoredPercent (const juce::var& value)
{
    settingsFile().deleteFile();

    if (value.isVoid())
        return;

    juce::PropertiesFile file (settingsFile(), tavRescale::rescaleSettingsOptions (settingsName));
    file.setValue ("percent", value);
    file.saveIfNeeded();
}

using kitTest::pumpUntil;

// A left-button mouse event at (14, 14) of the component.
inline juce::MouseEvent mouseEventOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> position { 14.0f, 14.0f };
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, position, now, 1, false };
}
} // namespace RescaleFixtures
