#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tavrix::ui
{
/** The message of a dialog: centred, wrapped text that scrolls with a thin auto-hiding vertical
    scroll bar when it is taller than the label. A short text is centred vertically.

    Text, font and colour are set through juce::Label. JUCE's Label gives no notice of a font
    change, so an owner that changes the font of a laid-out label calls resized() afterwards. */
class ModalMessageLabel : public juce::Label,
                          private juce::ScrollBar::Listener
{
public:
    ModalMessageLabel();
    ~ModalMessageLabel() override;

    /** The height the text needs at this label width, scroll-bar gutter and margin included. */
    int getTextHeightForWidth (int width) const;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

    static constexpr int scrollBarWidth = 10;
    static constexpr int textGutter = 14;   // right of the text: the scroll bar and a gap

protected:
    void textWasChanged() override;

private:
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    juce::TextLayout makeLayout (int labelWidth) const;
    float textHeight() const noexcept { return textLayout.getHeight(); }

    juce::TextLayout textLayout;
    juce::ScrollBar scrollBar { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalMessageLabel)
};
} // namespace Tavrix::ui
