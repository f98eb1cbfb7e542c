/*
 * Draws the label's text from a cached TextLayout instead of through Label's own painting. resized
 * rebuilds that layout at the current width and sets the scroll bar's range from the text height.
 * paint then either offsets the layout by the scroll position or centres it vertically. New text
 * resets the scroll to the top, and a colour change rebuilds the layout because the colour is part
 * of it.
 */
#include "kit/dialogs/ModalMessageLabel.h"

namespace Tavrix::ui
{
namespace
{
    // Tall enough that createLayout never cuts off a message's lines.
    constexpr float layoutHeightLimit = 10000000.0f;
    constexpr double smoothWheelStep = 512.0;   // trackpads send small deltas
    constexpr double notchedWheelStep = 140.0;

    int textWidthFor (int labelWidth) noexcept
    {
        // Kept at 1 or more so that a label narrower than the gutter still gets a valid layout
        // width.
        return juce::jmax (1, labelWidth - ModalMessageLabel::textGutter);
    }
} // namespace

ModalMessageLabel::ModalMessageLabel()
    : juce::Label ({}, {})
{
    setMinimumHorizontalScale (1.0f);
    setEditable (false, false, false);

    scrollBar.setAutoHide (true);
    scrollBar.setSingleStepSize (20.0);
    scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80FFFFFFu));
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);
}

ModalMessageLabel::~ModalMessageLabel()
{
    scrollBar.removeListener (this);
}

int ModalMessageLabel::getTextHeightForWidth (int width) const
{
    // The 4 extra pixels match the margin resized adds to the scroll range.
    return (int) std::ceil (makeLayout (width).getHeight()) + 4;
}

juce::TextLayout ModalMessageLabel::makeLayout (int labelWidth) const
{
    juce::AttributedString text;
    text.append (getText(), getFont(), findColour (juce::Label::textColourId));
    text.setJustification (juce::Justification::centred);

    juce::TextLayout layout;
    layout.createLayout (text, (float) textWidthFor (labelWidth), layoutHeightLimit);
    return layout;
}

void ModalMessageLabel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // With no scrolling needed, the wheel goes to Label's own handling.
    if (! scrollBar.isVisible())
    {
        juce::Label::mouseWheelMove (e, wheel);
        return;
    }

    const auto step = wheel.isSmooth ? smoothWheelStep : notchedWheelStep;
    // A notched wheel delta of 0.1 moves the view by 14 pixels, and a smooth one by about 51; the
    // scroll bar keeps the new start within its limits.
    scrollBar.setCurrentRangeStart (scrollBar.getCurrentRangeStart() - wheel.deltaY * step);
}

void ModalMessageLabel::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    // Too narrow to leave any text column beside the gutter.
    if (width < textGutter + 1)
        return;

    // Clipped so that the text never runs under the scroll bar.
    g.reduceClipRegion (0, 0, width - textGutter, height);

    // When scrolling, the layout is shifted up by the scroll offset. Otherwise a 40-pixel text in
    // a 100-pixel label starts at 30, and a text taller than the label starts at 0.
    const auto y = scrollBar.isVisible() ? (float) -scrollBar.getCurrentRangeStart()
                                         : juce::jmax (0.0f, ((float) height - textHeight()) * 0.5f);
    textLayout.draw (g, { 0.0f, y, (float) textWidthFor (width), textHeight() });
}

void ModalMessageLabel::resized()
{
    juce::Label::resized();

    // Rebuilt on every resize, since the line wrapping depends on the width.
    textLayout = makeLayout (getWidth());

    const auto height = getHeight();
    const auto needed = (double) textHeight() + 4.0;
    scrollBar.setBounds (getWidth() - scrollBarWidth, 0, scrollBarWidth, height);
    // The limit is the larger of the text height plus 4 and the label's height; when the label's
    // height is the larger, the visible range covers everything and the auto-hiding bar hides.
    scrollBar.setRangeLimits (0.0, juce::jmax (needed, (double) height));
    // Keeps the current start while the visible span follows the new height.
    scrollBar.setCurrentRange (scrollBar.getCurrentRangeStart(), (double) height);
}

void ModalMessageLabel::colourChanged()
{
    resized();
    repaint();
}

void ModalMessageLabel::textWasChanged()
{
    // New text always starts scrolled to the top.
    scrollBar.setCurrentRangeStart (0.0);
    resized();
    repaint();
}

void ModalMessageLabel::scrollBarMoved (juce::ScrollBar*, double)
{
    repaint();
}
} // namespace Tavrix::ui
