#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of invisible hit-box buttons: only a soft dark rounded highlight while hovered or
// pressed (or at the eased level of a HoverLevelSource button), and never any text.
class TavrixHitboxLNF : public juce::LookAndFeel_V4
{
public:
    TavrixHitboxLNF() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    static constexpr juce::uint32 highlightColour = 0xFF1C1C1C;
    static constexpr float maxHighlightAlpha = 0.8f;
    static constexpr float cornerSize = 12.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavrixHitboxLNF)
};
