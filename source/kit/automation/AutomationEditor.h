#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tavAaxAutomation
{
struct ParameterSearch
{
    bool found = false;
    int index = -1;
};

// The plug-in editor's base. Under the AAX wrapper type an invisible shield lies over the whole
// editor; it takes a mouse-down only while the gesture chord is held over a control tagged with
// a parameter, and reports that parameter's index to the host, which then runs its own gesture
// for it. Under every other wrapper type there is no shield and every index is -1.
class Editor : public juce::AudioProcessorEditor
{
public:
    class GestureShield;

    explicit Editor (juce::AudioProcessor& processor);
    ~Editor() override;

    int getControlParameterIndex (juce::Component& component) override;

private:
    std::unique_ptr<GestureShield> shield;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

// Paints nothing, takes no keyboard focus and is hidden from accessibility; it stays the
// editor's front child and covers all of it.
class Editor::GestureShield final : public juce::Component,
                                    private juce::ComponentListener
{
public:
    explicit GestureShield (Editor& owner);
    ~GestureShield() override;

    void mouseDown (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;

    int getRecordedIndex() const noexcept { return recordedIndex; }

private:
    friend ParameterSearch findParameterAt (GestureShield&, juce::Point<int>);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentChildrenChanged (juce::Component& component) override;

    int recordedIndex = -1;
    Editor& owner;
    bool searching = false;   // the shield answers no hit test while it looks beneath itself
    bool raising = false;     // bringing itself to the front changes the owner's children again

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GestureShield)
};

// Looks beneath the shield for a tagged control at a point in the shield's coordinates. A control
// tagged with an index that is no automatable parameter (any more) is still found, with index -1.
ParameterSearch findParameterAt (Editor::GestureShield& shield, juce::Point<int> shieldPoint);
} // namespace tavAaxAutomation
