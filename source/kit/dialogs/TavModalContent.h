#pragma once

#include "kit/looks/TavDialogLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BarButton;

namespace TavDialog
{
/** Base of every dialog content: a dark rounded panel that owns the dialog's look-and-feel (the
    dialog's set-up callback puts it on the host, and the content's children find it through their
    parents). */
class TavModalContent : public juce::Component
{
public:
    TavModalContent();
    ~TavModalContent() override;

    void paint (juce::Graphics&) override;

    /** Whether a plain Return that reaches the dialog host confirms the dialog. */
    virtual bool acceptsReturnKey() const { return true; }

    TavDialogLookAndFeel dialogLookAndFeel;

    static constexpr float cornerRadius = 12.0f;
    static constexpr int buttonWidth = 128;
    static constexpr int buttonHeight = 32;
    static constexpr int buttonPitch = 148;        // from one button's x to the next one's
    static constexpr int buttonBottomOffset = 54;  // from the content's bottom edge to the buttons
    static constexpr int buttonPairWidth = buttonPitch + buttonWidth;

protected:
    // The "Tavrix  |" prefix and the title, styled alike in every content.
    static void styleHeader (juce::Label& prefix, juce::Label& title, const juce::String& titleText);
    // The header row across the top; its height comes from min(content height, rowLimit).
    void layoutHeader (juce::Label& prefix, juce::Label& title, int rowLimit) const;
    static void styleButton (BarButton& button, const juce::String& caption);
    // Confirm first, the other button (when given) one pitch to its right, from x.
    void placeButtons (BarButton& confirm, BarButton* cancel, int x) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavModalContent)
};
} // namespace TavDialog
