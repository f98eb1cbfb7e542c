/*
 * Measures how wide a text is on one line by laying out its glyphs on an effectively unbounded
 * line and rounding their bounding box's width up.
 */
#include "kit/dialogs/MeasureTextWidth.h"

namespace TavDialog
{
int measureTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, 1.0e10f, false);
    return (int) std::ceil (glyphs.getBoundingBox (0, -1, false).getWidth());
}
} // namespace TavDialog
