/*
 * Wraps a real editor in a Surface that fills this host-facing editor and sizes it through the
 * Surface's callback. Questions about controls go on to the real editor, and so does the host
 * context every 200 ms.
 */
#include "Editor.h"

namespace tavRescale
{
// content is declared before surface, so this reference is taken while contentEditor still holds
// the editor, before surface takes it over.
Editor::Editor (juce::AudioProcessor& processorToUse, std::unique_ptr<juce::AudioProcessorEditor> contentEditor,
                const juce::String& name, const juce::Font& rowFont)
    : juce::AudioProcessorEditor (processorToUse),
      content (*contentEditor),
      surface (std::move (contentEditor), name, rowFont, [this] (int width, int height) { setSize (width, height); })
{
    addAndMakeVisible (surface);
    // fromUser is false, so the opening size is never written back to the settings file.
    surface.applyScalePercent (surface.getSizeLogic().getChosenPercent(), false);
    startTimer (200);
}

Editor::~Editor()
{
    stopTimer();
}

void Editor::resized()
{
    surface.setBounds (getLocalBounds());
}

int Editor::getControlParameterIndex (juce::Component& component)
{
    return content.getControlParameterIndex (component);
}

void Editor::setControlHighlight (ParameterControlHighlightInfo info)
{
    content.setControlHighlight (info);
}

bool Editor::supportsHostMIDIControllerPresence (bool hostMIDIControllerIsAvailable)
{
    return content.supportsHostMIDIControllerPresence (hostMIDIControllerIsAvailable);
}

void Editor::timerCallback()
{
    // The host client gives its context to the editor it sees; the real editor reads it from here.
    content.setHostContext (getHostContext());
}
} // namespace tavRescale
