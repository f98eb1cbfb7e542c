// Draws the editor's six images: the two front-panel backgrounds (1792 x 768, twice the 896 x 384
// design), the three knob caps and the ratio slider thumb. Every image is 8-bit RGBA PNG.
//
// Usage: KorvaDrawImages <resources folder>   (reads fonts/, writes images/)

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// JUCE's default rotary range, which the editor's knobs keep.
constexpr float knobStartAngle = pi * 1.2f;
// JUCE measures these angles clockwise from twelve o'clock, so 1.2π starts the travel at lower
// left and 2.8π (the same as 0.8π) ends it at lower right, a sweep of 1.6π (288 degrees) with its
// middle at 2π, straight up.
constexpr float knobEndAngle = pi * 2.8f;

// main loads all four typefaces and stops before any drawing if one of them is null, so the
// drawing functions use them without checking.
struct Fonts
{
    juce::Typeface::Ptr jost, bold, medium, light;
};

// Every background function takes one of these, so the same drawing code produces both backgrounds
// and only the colours differ.
struct Palette
{
    juce::Colour panelTop, panelBottom, bar, recess, recessEdge, engraving, caption, accent, scale;
};

// Used for KORVA_BG.png, the background drawn with vintage false.
const Palette modernPalette {
    juce::Colour (0xff2c2e33), juce::Colour (0xff1b1c1f), juce::Colour (0xff131416),
    juce::Colour (0xff151618), juce::Colour (0xff3a3c42), juce::Colour (0xffe6e7e8),
    juce::Colour (0xff8d9096), juce::Colour (0xffe8772e), juce::Colour (0xffb9bcc2)
};

// Used for Korva_BG_MOD.png, the background drawn with vintage true.
const Palette vintagePalette {
    juce::Colour (0xff3b3327), juce::Colour (0xff211c15), juce::Colour (0xff17130e),
    juce::Colour (0xff1a1610), juce::Colour (0xff4d4232), juce::Colour (0xfff1e4c8),
    juce::Colour (0xffa8977a), juce::Colour (0xffe0a84a), juce::Colour (0xffd2c2a0)
};

// Returns an empty pointer when the file cannot be read, which main reports as missing fonts.
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return {};

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font fontOf (const juce::Typeface::Ptr& face, float height)
{
    return juce::Font (face).withHeight (height);
}

// The text is centred in the area and never shortened with an ellipsis, so a caption wider than
// its box is drawn as it is. The tracking default of 0.12 is an extra kerning factor.
void drawText (juce::Graphics& g, const juce::String& text, juce::Font font, juce::Rectangle<float> area,
               juce::Colour colour, float tracking = 0.12f)
{
    g.setColour (colour);
    g.setFont (font.withExtraKerningFactor (tracking));
    g.drawText (text, area, juce::Justification::centred, false);
}

// Fine horizontal grain, the same for every run.
void brushMetal (juce::Graphics& g, juce::Rectangle<float> area, float strength)
{
    // A fixed seed makes the grain identical on every run, so regenerating the images does not
    // change the PNGs.
    juce::Random random (0x4b4f5256);

    // Strips are 0.5 design units tall, which is one pixel row under the backgrounds' 2x
    // transform, so the 64-unit top bar gets 128 strips. Each strip is randomly lighter or darker,
    // with alpha between 0 and strength.
    for (float y = area.getY(); y < area.getBottom(); y += 0.5f)
    {
        const auto light = random.nextBool();
        g.setColour ((light ? juce::Colours::white : juce::Colours::black)
                         .withAlpha (strength * random.nextFloat()));
        g.fillRect (area.getX(), y, area.getWidth(), 0.5f);
    }
}

void fillRecess (juce::Graphics& g, juce::Rectangle<float> area, const Palette& palette, float corner)
{
    // The sunken look comes from three passes: a translucent fill, a dark outline shifted up half
    // a unit, then a lighter edge shifted down half a unit.
    g.setColour (palette.recess.withAlpha (0.75f));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (area.translated (0.0f, -0.5f), corner, 1.0f);
    g.setColour (palette.recessEdge.withAlpha (0.6f));
    g.drawRoundedRectangle (area.translated (0.0f, 0.5f), corner, 0.75f);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float angle)
{
    const auto r = 4.5f;
    const auto body = juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre);
    g.setGradientFill ({ juce::Colour (0xff8a8d93), body.getTopLeft(), juce::Colour (0xff34363a), body.getBottomRight(), false });
    g.fillEllipse (body);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (body, 0.75f);

    // The slot is built around the origin so that the rotation turns it about its own centre. It
    // is translated to the screw's centre only after rotating; the other order would swing it
    // around the image origin.
    juce::Path slot;
    slot.addRectangle (-r * 0.75f, -0.6f, r * 1.5f, 1.2f);
    g.setColour (juce::Colour (0xff1a1b1d));
    g.fillPath (slot, juce::AffineTransform::rotation (angle).translated (centre));
}

// Ticks around a knob from the start to the end of its travel.
void drawKnobScale (juce::Graphics& g, juce::Point<float> centre, float radius, int ticks, const Palette& palette)
{
    for (int i = 0; i < ticks; ++i)
    {
        // t runs from 0 to 1 over the ticks and divides by ticks - 1, so at least two ticks are
        // needed. With 21 ticks the step is 1.6π / 20 = 0.08π.
        const auto t = (float) i / (float) (ticks - 1);
        const auto angle = knobStartAngle + t * (knobEndAngle - knobStartAngle);
        // Major ticks are the two ends and index ticks / 2. For odd counts (21 gives 0, 10, 20; 11
        // gives 0, 5, 10) the middle one lands at t = 0.5, straight up.
        const auto major = i == 0 || i == ticks - 1 || i == ticks / 2;
        const auto inner = centre.getPointOnCircumference (radius, angle);
        const auto outer = centre.getPointOnCircumference (radius + (major ? 4.5f : 2.5f), angle);
        g.setColour (palette.scale.withAlpha (major ? 0.9f : 0.55f));
        g.drawLine ({ inner, outer }, major ? 1.4f : 1.0f);
    }
}

// A shallow well the knob sits in.
void drawKnobSeat (juce::Graphics& g, juce::Rectangle<float> bounds, const Palette& palette)
{
    // The well is inset 6% of the width on each side; a 128-wide place gets a 7.68-unit inset.
    const auto well = bounds.reduced (bounds.getWidth() * 0.06f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (well);
    g.setColour (palette.recessEdge.withAlpha (0.7f));
    g.drawEllipse (well.translated (0.0f, 0.6f), 0.8f);
}

void drawKnobPlace (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& caption,
                    float captionY, const Fonts& fonts, const Palette& palette, float captionSize, int ticks)
{
    drawKnobSeat (g, bounds, palette);
    // The radius is half the place width plus 1.5, so ticks start just outside the knob's bounds.
    // For the 128 gain knobs the longest tick reaches 64 + 1.5 + 4.5 = 70 from the centre.
    drawKnobScale (g, bounds.getCentre(), bounds.getWidth() * 0.5f + 1.5f, ticks, palette);
    // The caption box is 60 units wider than the knob and centred on it, so captions such as
    // RELEASE are centred over a 64-wide knob.
    drawText (g, caption, fontOf (fonts.bold, captionSize),
              { bounds.getX() - 30.0f, captionY, bounds.getWidth() + 60.0f, captionSize + 4.0f }, palette.engraving);
}

void drawSectionHeader (juce::Graphics& g, const juce::String& text, float x, float right, float y,
                        const Fonts& fonts, const Palette& palette)
{
    const auto font = fontOf (fonts.medium, 9.5f).withExtraKerningFactor (0.3f);
    // The gap left for the text is its measured width in the kerned font plus 14 units. The rules
    // run from each end up to that gap, which is centred between x and right; for LEVEL the centre
    // is (40 + 316) / 2 = 178.
    const auto textWidth = (float) font.getStringWidthFloat (text) + 14.0f;
    const auto centre = (x + right) * 0.5f;

    g.setColour (palette.caption.withAlpha (0.5f));
    // The rules sit 6 units below y, the middle of the 12-unit text box drawn below.
    g.fillRect (x, y + 6.0f, centre - textWidth * 0.5f - x, 0.75f);
    g.fillRect (centre + textWidth * 0.5f, y + 6.0f, right - centre - textWidth * 0.5f, 0.75f);

    g.setColour (palette.caption);
    g.setFont (font);
    g.drawText (text, juce::Rectangle<float> (x, y, right - x, 12.0f), juce::Justification::centred, false);
}

void drawMeterPlace (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& caption,
                     const Fonts& fonts, const Palette& palette)
{
    // The recess reaches 4 units past the meter on every side, giving the meter a border inside
    // the recess.
    fillRecess (g, bounds.expanded (4.0f), palette, 4.0f);

    // dB marks beside the meter: 0 at the top down to the floor.
    const auto marks = juce::StringArray { "0", "6", "12", "18", "24", "30", "40" };

    for (int i = 0; i < marks.size(); ++i)
    {
        // The seven marks are spaced evenly over the height whatever their labels, so on a
        // 192-unit meter they sit 192 / 6 = 32 units apart.
        const auto y = bounds.getY() + bounds.getHeight() * (float) i / (float) (marks.size() - 1);
        g.setColour (palette.scale.withAlpha (0.6f));
        g.fillRect (bounds.getRight() + 6.0f, y - 0.4f, 4.0f, 0.8f);
        g.setFont (fontOf (fonts.medium, 7.5f));
        g.setColour (palette.caption);
        g.drawText (marks[i], juce::Rectangle<float> (bounds.getRight() + 11.0f, y - 5.0f, 16.0f, 10.0f),
                    juce::Justification::centredLeft, false);
    }

    drawText (g, caption, fontOf (fonts.bold, 10.0f),
              { bounds.getX() - 10.0f, bounds.getBottom() + 9.0f, bounds.getWidth() + 20.0f, 14.0f }, palette.engraving);
}

void drawRatioTrack (juce::Graphics& g, const Fonts& fonts, const Palette& palette)
{
    // The thumb's centre travels from y 319 (ratio 3) up to y 132 (infinite) inside the slider's
    // bounds (412, 112, 40, 227); the marks follow the ratio's skewed range.
    const auto bottom = 319.0f, top = 132.0f;
    // The recess is 6 wide at x 429, centred on x 432, the middle of the slider bounds (412 + 40 /
    // 2). It reaches 6 units past both ends of the thumb's travel.
    fillRecess (g, { 429.0f, top - 6.0f, 6.0f, bottom - top + 12.0f }, palette, 3.0f);

    struct Mark { const char* text; float position; };
    const Mark marks[] { { "INF", 1.0f }, { "20", 0.727f }, { "8", 0.5f }, { "4", 0.306f }, { "3", 0.0f } };

    for (const auto& mark : marks)
    {
        // position is the fraction of the travel from the bottom: "8" at 0.5 gives 319 + (132 -
        // 319) * 0.5 = 225.5.
        const auto y = bottom + (top - bottom) * mark.position;
        g.setColour (palette.scale.withAlpha (0.6f));
        // The two tick rows (416 to 424 and 440 to 448) are placed symmetrically about the track
        // centre at 432, and the labels start at 451.
        g.fillRect (416.0f, y - 0.4f, 8.0f, 0.8f);
        g.fillRect (440.0f, y - 0.4f, 8.0f, 0.8f);
        g.setFont (fontOf (fonts.medium, 7.5f));
        g.setColour (palette.caption);
        g.drawText (mark.text, juce::Rectangle<float> (451.0f, y - 5.0f, 18.0f, 10.0f), juce::Justification::centredLeft, false);
    }

    drawText (g, "RATIO", fontOf (fonts.bold, 10.0f), { 400.0f, 96.0f, 64.0f, 14.0f }, palette.engraving);
}

void drawTopBar (juce::Graphics& g, const Fonts& fonts, const Palette& palette, bool vintage)
{
    const auto bar = juce::Rectangle<float> (0.0f, 0.0f, 896.0f, 64.0f);
    // The vertical gradient runs from a brightened bar colour at y 0 to the plain bar colour at y
    // 64, the bar's bottom.
    g.setGradientFill ({ palette.bar.brighter (0.15f), 0.0f, 0.0f, palette.bar, 0.0f, 64.0f, false });
    g.fillRect (bar);
    brushMetal (g, bar, 0.025f);

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (0.0f, 63.0f, 896.0f, 1.0f);
    g.setColour (palette.recessEdge.withAlpha (0.8f));
    // This edge line lies at y 64, on top of the panel, so it is only visible because
    // drawBackground draws the top bar after the panel.
    g.fillRect (0.0f, 64.0f, 896.0f, 0.75f);

    // Word mark, left of the preset bar that starts at x 172.
    g.setColour (palette.engraving);
    g.setFont (fontOf (fonts.jost, 30.0f).withExtraKerningFactor (0.06f));
    g.drawText ("KORVA", juce::Rectangle<float> (22.0f, 12.0f, 120.0f, 36.0f), juce::Justification::centredLeft, false);

    g.setColour (palette.accent);
    g.fillEllipse (118.0f, 40.0f, 5.0f, 5.0f);

    g.setColour (palette.caption);
    g.setFont (fontOf (fonts.medium, 7.0f).withExtraKerningFactor (0.35f));
    g.drawText (vintage ? "VINTAGE" : "TAVRIX", juce::Rectangle<float> (23.0f, 44.0f, 120.0f, 10.0f),
                juce::Justification::centredLeft, false);

    // Seat for the preset bar and the slot and panel buttons.
    fillRecess (g, { 168.0f, 11.0f, 684.0f, 42.0f }, palette, 8.0f);
}

// The panel covers y 64 to 384, the design height below the top bar. Its layers go in order:
// gradient, grain, light, screws, plates, headers, knob places, ratio track, meters, labels.
void drawPanel (juce::Graphics& g, const Fonts& fonts, const Palette& palette, bool vintage)
{
    const auto panel = juce::Rectangle<float> (0.0f, 64.0f, 896.0f, 320.0f);
    g.setGradientFill ({ palette.panelTop, 0.0f, 64.0f, palette.panelBottom, 0.0f, 384.0f, false });
    g.fillRect (panel);
    brushMetal (g, panel, vintage ? 0.035f : 0.03f);

    // A soft light from above, then the panel edge.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.05f), 448.0f, 40.0f,
                         juce::Colours::transparentWhite, 448.0f, 260.0f, true });
    // The light is a radial gradient centred at x 448, the middle of the 896-wide panel. It fades
    // out 220 units below its centre, at y 260.
    g.fillRect (panel);

    // Three corners: the size-menu button sits in the bottom-right one, on bare panel.
    for (auto corner : { juce::Point<float> (12.0f, 78.0f), juce::Point<float> (884.0f, 78.0f),
                         juce::Point<float> (12.0f, 370.0f) })
        drawScrew (g, corner, corner.x * 0.01f + corner.y * 0.02f);

    // Section plates.
    fillRecess (g, { 30.0f, 96.0f, 296.0f, 248.0f }, palette, 10.0f);

    // LEVEL's header sits inside the plate at y 104, while the other three headers share y 80
    // above their controls.
    drawSectionHeader (g, "LEVEL", 40.0f, 316.0f, 104.0f, fonts, palette);
    drawSectionHeader (g, "DYNAMICS", 330.0f, 456.0f, 80.0f, fonts, palette);
    drawSectionHeader (g, "COLOUR", 464.0f, 688.0f, 80.0f, fonts, palette);
    drawSectionHeader (g, "METERS", 704.0f, 856.0f, 80.0f, fonts, palette);

    // The gain knobs are 128 units square, centred at (112, 224) and (256, 224), with 21 ticks.
    // The other five are 64 units with 11 ticks and smaller captions.
    drawKnobPlace (g, { 48.0f, 160.0f, 128.0f, 128.0f }, "INPUT", 128.0f, fonts, palette, 12.0f, 21);
    drawKnobPlace (g, { 192.0f, 160.0f, 128.0f, 128.0f }, "OUTPUT", 128.0f, fonts, palette, 12.0f, 21);
    drawKnobPlace (g, { 336.0f, 128.0f, 64.0f, 64.0f }, "ATTACK", 102.0f, fonts, palette, 9.5f, 11);
    drawKnobPlace (g, { 336.0f, 256.0f, 64.0f, 64.0f }, "RELEASE", 230.0f, fonts, palette, 9.5f, 11);
    drawKnobPlace (g, { 464.0f, 128.0f, 64.0f, 64.0f }, "DRIVE", 102.0f, fonts, palette, 9.5f, 11);
    drawKnobPlace (g, { 544.0f, 128.0f, 64.0f, 64.0f }, "DETAIL", 102.0f, fonts, palette, 9.5f, 11);
    drawKnobPlace (g, { 624.0f, 128.0f, 64.0f, 64.0f }, "DEPTH", 102.0f, fonts, palette, 9.5f, 11);

    drawRatioTrack (g, fonts, palette);

    drawMeterPlace (g, { 713.0f, 116.0f, 48.0f, 192.0f }, "GR", fonts, palette);
    drawMeterPlace (g, { 793.0f, 116.0f, 48.0f, 192.0f }, "OUT", fonts, palette);

    // The gain knobs' scale ends.
    for (auto centreX : { 112.0f, 256.0f })
    {
        g.setFont (fontOf (fonts.medium, 8.0f));
        g.setColour (palette.caption);
        // MIN and MAX go at radius 80 from the gain knob centres. This lies beyond the ticks'
        // outer reach of 70, at the two ends of the knob travel.
        const auto start = juce::Point<float> (centreX, 224.0f).getPointOnCircumference (80.0f, knobStartAngle);
        const auto end = juce::Point<float> (centreX, 224.0f).getPointOnCircumference (80.0f, knobEndAngle);
        g.drawText ("MIN", juce::Rectangle<float> (24.0f, 10.0f).withCentre (start), juce::Justification::centred, false);
        g.drawText ("MAX", juce::Rectangle<float> (24.0f, 10.0f).withCentre (end), juce::Justification::centred, false);
    }

    g.setColour (palette.accent.withAlpha (0.85f));
    // An accent rule runs across the colour section's full width, 464 to 688, below its knobs and
    // above the stage caption.
    g.fillRect (464.0f, 214.0f, 224.0f, 1.5f);
    drawText (g, vintage ? "VINTAGE COLOUR STAGE" : "MODERN COLOUR STAGE", fontOf (fonts.light, 9.0f),
              { 464.0f, 220.0f, 224.0f, 12.0f }, palette.caption, 0.3f);
}

juce::Image drawBackground (const Fonts& fonts, const Palette& palette, bool vintage)
{
    // The image starts cleared to transparent. The scale of 2 lets every drawing call use the 896
    // x 384 design coordinates.
    juce::Image image (juce::Image::ARGB, 1792, 768, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // The panel must come first: the top bar's bottom edge line is drawn over the panel's first
    // row.
    drawPanel (g, fonts, palette, vintage);
    drawTopBar (g, fonts, palette, vintage);
    return image;
}

struct KnobStyle
{
    juce::Colour skirt, capTop, capBottom, pointer;
    // grooves is the number of knurl lines spaced evenly around the skirt edge.
    int grooves;
};

// A cap seen from above, pointer straight up: the look-and-feel rotates the whole image.
juce::Image drawKnob (int size, const KnobStyle& style)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = (float) size;
    const auto centre = juce::Point<float> (s * 0.5f, s * 0.5f);

    // The rings nest by fractions of size, so one layout serves 128 and 256. For 128 the shadow is
    // inset 2.56, the skirt 10.24 (107.52 wide) and the cap a further 11.52 (84.48 wide).
    const auto shadow = juce::Rectangle<float> (s, s).reduced (s * 0.02f);
    g.setGradientFill ({ juce::Colours::black.withAlpha (0.6f), centre, juce::Colours::transparentBlack,
                         { centre.x, shadow.getY() }, true });
    g.fillEllipse (shadow);

    const auto skirt = juce::Rectangle<float> (s, s).reduced (s * 0.08f);
    g.setGradientFill ({ style.skirt.brighter (0.35f), skirt.getTopLeft(), style.skirt.darker (0.6f), skirt.getBottomRight(), false });
    g.fillEllipse (skirt);

    // Knurled edge.
    for (int i = 0; i < style.grooves; ++i)
    {
        // Each groove is a radial line from 0.44 to 0.5 of the skirt width, that is from 88% of
        // the skirt radius to its edge.
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) style.grooves;
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawLine ({ centre.getPointOnCircumference (skirt.getWidth() * 0.44f, angle),
                      centre.getPointOnCircumference (skirt.getWidth() * 0.5f, angle) }, s * 0.008f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (skirt, s * 0.008f);

    const auto cap = skirt.reduced (s * 0.09f);
    g.setGradientFill ({ style.capTop, cap.getX(), cap.getY(), style.capBottom, cap.getRight(), cap.getBottom(), false });
    g.fillEllipse (cap);

    // Concentric machining on the cap.
    for (float r = cap.getWidth() * 0.5f; r > s * 0.04f; r -= s * 0.018f)
    {
        g.setColour (juce::Colours::white.withAlpha (0.025f));
        g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), s * 0.004f);
    }

    g.setGradientFill ({ juce::Colours::white.withAlpha (0.22f), { centre.x, cap.getY() },
                         juce::Colours::transparentWhite, { centre.x, centre.y + cap.getHeight() * 0.1f }, false });
    g.fillEllipse (cap.reduced (s * 0.01f));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (cap, s * 0.006f);

    juce::Path pointer;
    const auto width = s * 0.05f;
    // The pointer starts 3% of size below the skirt top and is 36% of the cap height long. Its
    // darker copy is drawn first, 0.6% of size lower, to read as a shadow.
    pointer.addRoundedRectangle (centre.x - width * 0.5f, skirt.getY() + s * 0.03f, width, cap.getHeight() * 0.36f, width * 0.5f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (pointer, juce::AffineTransform::translation (0.0f, s * 0.006f));
    g.setColour (style.pointer);
    g.fillPath (pointer);
    return image;
}

juce::Image drawSliderThumb()
{
    juce::Image image (juce::Image::ARGB, 80, 48, true);
    juce::Graphics g (image);

    const auto body = juce::Rectangle<float> (4.0f, 4.0f, 72.0f, 40.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // The shadow is the body grown by 2 and moved down 1.5, drawn before the body so the body
    // covers all but its lower fringe.
    g.fillRoundedRectangle (body.expanded (2.0f).translated (0.0f, 1.5f), 7.0f);

    g.setGradientFill ({ juce::Colour (0xff55585e), 0.0f, body.getY(), juce::Colour (0xff1e1f22), 0.0f, body.getBottom(), false });
    g.fillRoundedRectangle (body, 6.0f);

    for (int i = 0; i < 4; ++i)
    {
        // Four grip lines run down from y 10 in 3.5 steps, and their mirrors run up from 36.8 (44
        // - 7.2). That leaves the band around the centre at 24 free for the accent stripe at 22.5
        // to 25.5.
        const auto y = body.getY() + 6.0f + (float) i * 3.5f;
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRect (body.getX() + 8.0f, y, body.getWidth() - 16.0f, 1.2f);
        g.fillRect (body.getX() + 8.0f, body.getBottom() - 7.2f - (float) i * 3.5f, body.getWidth() - 16.0f, 1.2f);
    }

    g.setColour (juce::Colour (0xffe8772e));
    g.fillRoundedRectangle (body.getX() + 6.0f, body.getCentreY() - 1.5f, body.getWidth() - 12.0f, 3.0f, 1.5f);

    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawRoundedRectangle (body.reduced (0.5f), 6.0f, 1.0f);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // JUCE's FileOutputStream appends to an existing file, so the old PNG is deleted first;
    // otherwise the new image would follow the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 means wrong usage; 1 means missing fonts or a failed write.
    if (argc != 2)
    {
        std::cerr << "usage: KorvaDrawImages <resources folder>\n";
        return 2;
    }

    // Sets up JUCE's GUI subsystem, which the typeface loading and image drawing below run inside.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the current directory. getChildFile also accepts an
    // absolute path as given.
    const auto resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto fontsFolder = resources.getChildFile ("fonts");
    const Fonts fonts { loadTypeface (fontsFolder.getChildFile ("JostBlack.ttf")),
                        loadTypeface (fontsFolder.getChildFile ("MontserratBold.ttf")),
                        loadTypeface (fontsFolder.getChildFile ("MontserratMedium.ttf")),
                        loadTypeface (fontsFolder.getChildFile ("MontserratLight.ttf")) };

    if (fonts.jost == nullptr || fonts.bold == nullptr || fonts.medium == nullptr || fonts.light == nullptr)
    {
        std::cerr << "fonts missing in " << fontsFolder.getFullPathName() << "\n";
        return 1;
    }

    const auto images = resources.getChildFile ("images");
    // The result is not checked. If the folder cannot be made, the first PNG write fails and main
    // returns 1.
    images.createDirectory();

    const KnobStyle red { juce::Colour (0xff2a2b2e), juce::Colour (0xff3a3c41), juce::Colour (0xff151618), juce::Colour (0xffe0412f), 72 };
    const KnobStyle orange { juce::Colour (0xff2a2b2e), juce::Colour (0xff3a3c41), juce::Colour (0xff151618), juce::Colour (0xffe8772e), 48 };
    const KnobStyle black { juce::Colour (0xff26272a), juce::Colour (0xff33353a), juce::Colour (0xff121315), juce::Colour (0xffeeeeee), 48 };

    // The && chain stops at the first failed write, so the images after it are not written. The
    // red knob is drawn at 256 pixels and the other two at 128.
    const bool ok = writePng (drawBackground (fonts, modernPalette, false), images.getChildFile ("KORVA_BG.png"))
                 && writePng (drawBackground (fonts, vintagePalette, true), images.getChildFile ("Korva_BG_MOD.png"))
                 && writePng (drawKnob (128, black), images.getChildFile ("KORVA_KNOB_BLACK.png"))
                 && writePng (drawKnob (128, orange), images.getChildFile ("KORVA_KNOB_ORANGE.png"))
                 && writePng (drawKnob (256, red), images.getChildFile ("KORVA_KNOB_RED.png"))
                 && writePng (drawSliderThumb(), images.getChildFile ("KORVA_SLIDER.png"));

    return ok ? 0 : 1;
}
