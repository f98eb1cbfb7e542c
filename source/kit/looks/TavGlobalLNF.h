#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The base look-and-feel of the interface: JUCE's default dark colour scheme, with every font a
// widget asks for drawn in one of the embedded typefaces.
class TavGlobalLNF : public juce::LookAndFeel_V4
{
public:
    TavGlobalLNF() = default;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavGlobalLNF)
};
