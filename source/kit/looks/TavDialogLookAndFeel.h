#pragma once

#include "TavGlobalLNF.h"

// The look of dialog contents: a grey window background, rounded text fields that show a white
// outline only while focused, and no window border or title bar of its own.
class TavDialogLookAndFeel : public TavGlobalLNF
{
public:
    TavDialogLookAndFeel();

    void fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                   juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                juce::TextEditor& editor) override;
    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override {}
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int,
                                     const juce::Image*, bool) override {}

    static constexpr float textFieldCornerSize = 12.0f;
    static constexpr float focusOutlineThickness = 2.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavDialogLookAndFeel)
};
