#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavRescale
{
// Painted behind groups of adjacent buttons: for each pair that touches edge to edge at the same
// height, a 2 px seam over their common edge, so the two read as one joined control. It lies over
// the buttons' parent at its origin, as the buttons' bounds are used as they are.
class JoinedUnderlay : public juce::Component
{
public:
    static constexpr int maxPairs = 3;

    JoinedUnderlay();

    // Neither component is owned; an index outside 0..2 is ignored.
    void setPair (int index, juce::Component* left, juce::Component* right);
    void setUnderlayColour (juce::Colour newColour);

    void paint (juce::Graphics&) override;

private:
    struct Pair
    {
        juce::Component::SafePointer<juce::Component> left, right;
    };

    std::array<Pair, maxPairs> pairs;
    juce::Colour colour { 0x00000000 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JoinedUnderlay)
};
} // namespace tavRescale
