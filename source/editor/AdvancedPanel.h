#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark rounded panel behind the advanced, info and developer controls.
class AdvancedPanel final : public juce::Component
{
public:
    AdvancedPanel() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedPanel)
};
