#pragma once

#include "EditorTestAccess.h"

#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// A processor and, on request, its editor in a window on the test display. The test program's
// main has already pointed HOME (and with it the preset folders) at a temporary folder.
class EditorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<KorvaAudioProcessor>();
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
    }

    // Builds the editor as a host does and shows it on the desktop with the keyboard focus.
    KorvaAudioProcessorEditorTestAccess openEditor()
    {
        closeEditor();
        editor = std::make_unique<KorvaAudioProcessorEditor> (*processor);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        editor->toFront (true);
        pump (30);
        return KorvaAudioProcessorEditorTestAccess (*editor);
    }

    void closeEditor()
    {
        editor.reset();
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* p = processor->parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // Sets a parameter's real value as a host would.
    void setParameter (const juce::String& id, float realValue)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (realValue));
    }

    float realValue (const juce::String& id)
    {
        return processor->parameters.getRawParameterValue (id)->load();
    }

public:
    // Runs the message loop for a while, so timers and asynchronous updates happen.
    static void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Runs the message loop until the condition holds or the time is up (a loaded machine may
    // need long); returns the condition.
    static bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition() && juce::Time::getMillisecondCounter() < end)
            pump (10);

        return condition();
    }

protected:
    std::unique_ptr<KorvaAudioProcessor> processor;
    std::unique_ptr<KorvaAudioProcessorEditor> editor;
};

// A child's place in its parent's z-order (0 is at the back).
inline int childIndex (juce::Component& child)
{
    return child.getParentComponent()->getIndexOfChildComponent (&child);
}
