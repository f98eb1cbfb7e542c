#pragma once

#include "kit/automation/AutomationEditor.h"
#include "kit/automation/AutomationGesture.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <utility>
#include <vector>

// What the tests need of an AAX host: a stand-in for its mouse handling and the gesture chord.
namespace automationTest
{
// Does what JUCE's AAX client does with the editor it hosts: listens to the mouse events of all
// components inside it and asks for each one's parameter index; a valid index goes to the host.
class HostStandIn final : public juce::Component
{
public:
    explicit HostStandIn (juce::AudioProcessorEditor& editorToHost) : editor (editorToHost)
    {
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
        editor.addMouseListener (this, true);

        addToDesktop (0);
        setVisible (true);
        toFront (false);
    }

    ~HostStandIn() override
    {
        editor.removeMouseListener (this);
        removeFromDesktop();
    }

    void mouseDown (const juce::MouseEvent& e) override { forward ('d', e); }
    void mouseDrag (const juce::MouseEvent& e) override { forward ('m', e); }
    void mouseUp (const juce::MouseEvent& e) override   { forward ('u', e); }

    // Presses, drags and releases a button at a point of the editor while the keys are held.
    void click (juce::Point<int> point, const tavAaxAutomation::KeyStates& held,
                juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        auto* peer = getPeer();
        ASSERT_NE (peer, nullptr);

        auto pressed = held;
        pressed.leftButton = button == juce::ModifierKeys::leftButtonModifier;
        pressed.rightButton = button == juce::ModifierKeys::rightButtonModifier;

        const auto at = point.toFloat();
        const auto send = [&] (juce::Point<float> p, int mods)
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, juce::ModifierKeys (mods),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        };

        tavAaxAutomation::setKeyStatesForTests (pressed);
        send (at, button);
        send (at + juce::Point<float> (1.0f, 1.0f), button);
        tavAaxAutomation::setKeyStatesForTests (held);
        send (at + juce::Point<float> (1.0f, 1.0f), 0);
        tavAaxAutomation::setKeyStatesForTests (std::nullopt);
    }

    std::vector<std::pair<char, int>> received;

private:
    void forward (char kind, const juce::MouseEvent& e)
    {
        const auto index = editor.getControlParameterIndex (*e.eventComponent);

        if (juce::isPositiveAndBelow (index, editor.processor.getParameters().size()))
            received.emplace_back (kind, index);
    }

    juce::AudioProcessorEditor& editor;
};

inline tavAaxAutomation::KeyStates chord()
{
    tavAaxAutomation::KeyStates states;
    states.ctrl = true;
    states.leftWindows = true;
    return states;
}

inline tavAaxAutomation::Editor::GestureShield* findShield (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* shield = dynamic_cast<tavAaxAutomation::Editor::GestureShield*> (child))
            return shield;

    return nullptr;
}

inline std::vector<std::pair<char, int>> wholeGesture (int index)
{
    return { { 'd', index }, { 'm', index }, { 'u', index } };
}
} // namespace automationTest
