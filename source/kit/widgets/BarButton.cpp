/*
 * One 16 ms timer drives two animations. The first is the hover level, eased by smoothstep from
 * levelStart to levelTarget over fadeMs. The second is the text cross-fade that setTextAnimated
 * starts, timed from its own start, and the timer stops once both are done. Mouse handlers raise
 * the level on enter and press and lower it on exit. Painting fills the cached outline with a Look
 * from plainLook or roleLook; a disabled role button takes its own path, the only one that draws
 * the cross-fade.
 */
#include "BarButton.h"

#include "AnimationTiming.h"
#include "Smoothstep.h"

namespace
{

// Fraction of fadeMs since startMs, clamped to 0..1, so 125 ms elapsed gives 0.5. The unsigned
// subtraction stays right across a wrap of the millisecond counter.
float progressSince (juce::uint32 startMs) noexcept
{
    const auto elapsed = juce::Time::getMillisecondCounter() - startMs;
    return juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) TavUI::fadeMs);
}

// Byte alpha with exact ends; between them it rounds, so 0.2 gives 51.
juce::uint8 alphaByte (float proportion) noexcept
{
    if (proportion <= 0.0f)
        return 0;

    if (proportion >= 1.0f)
        return 255;

    return (juce::uint8) juce::roundToInt (proportion * 255.0f);
}

const juce::Colour plainFill { 0xFF383838 };
const juce::Colour plainHover { 0xFF4C4C4C };
const juce::Colour plainDarkText { 0xFF1C1C1C };
const juce::Colour plainLightText { 0xFFF2F0E9 };

const juce::Colour roleDark { 0xFF2D2D2D };
const juce::Colour roleDarkHover { 0xFF4C4C4C };
const juce::Colour roleRed { 0xFFBE1E2C };
const juce::Colour roleRedHover { 0xFFC84D5D };
const juce::Colour roleWhiteHover { 0xFFD67A85 };
const juce::Colour roleAccent { 0xFFD368AC };
const juce::Colour roleAccentHover { 0xFFDC91C2 };
const juce::Colour roleDisabledFill { 0x8C2D2D2D };
const juce::Colour roleDisabledText { 0xFF8E8E8E };
} // namespace

float singleLineTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    // A width of 1e10 means the line is never curtailed, so the whole text is measured.
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, 1.0e10f, false);
    return glyphs.getBoundingBox (0, -1, false).getWidth();
}

juce::String fitTextWithEllipsis (const juce::String& text, const juce::Font& font, float maxWidth)
{
    if (maxWidth <= 0.0f || singleLineTextWidth (text, font) <= maxWidth)
        return text;

    // One leading and one trailing space stay outside the shortened core. The jmax keeps the
    // core's end from falling before its start when the text is a single space.
    const juce::String lead = text.startsWithChar (' ') ? " " : "";
    const juce::String trail = text.endsWithChar (' ') ? " " : "";
    const auto core = text.substring (lead.length(), juce::jmax (lead.length(), text.length() - trail.length()));

    // If even the bare ellipsis is too wide, the trailing space is dropped too.
    if (singleLineTextWidth (lead + "..." + trail, font) > maxWidth)
        return lead + "...";

    // trimEnd keeps a cut after a space from leaving a gap, so "Big Room" kept to 4 gives
    // "Big...".
    const auto candidate = [&] (int kept) { return lead + core.substring (0, kept).trimEnd() + "..." + trail; };

    int best = 0;

    // Binary search for the most characters whose candidate fits, taking width to grow with the
    // count; for a 10-character core it tries 5, then 8 or 2. best stays 0, just the ellipsis, if
    // nothing fits.
    for (int low = 0, high = core.length(); low <= high;)
    {
        const auto mid = (low + high) / 2;

        if (singleLineTextWidth (candidate (mid), font) <= maxWidth)
        {
            best = mid;
            low = mid + 1;
        }
        else
        {
            high = mid - 1;
        }
    }

    return candidate (best);
}

BarButton::BarButton (const juce::String& buttonName, const juce::Font& textFont)
    : juce::Button (buttonName),
      font (textFont)
{
}

BarButton::~BarButton()
{
    stopTimer();
}

void BarButton::setText (const juce::String& newText)
{
    if (newText == getButtonText())
        return;

    setButtonText (newText);
    outline.invalidate();
    repaint();
}

void BarButton::setFont (const juce::Font& newFont)
{
    font = newFont;
    outline.invalidate();
}

void BarButton::setTextAnimated (const juce::String& newText)
{
    if (newText == getButtonText() && ! crossFadeActive)
        return;

    // previousText is the text being replaced. crossFade rises from 0 to 1 on its own clock,
    // independent of the hover level.
    previousText = getButtonText();
    pendingText = newText;
    crossFadeActive = true;
    crossFade = 0.0f;

    setButtonText (newText);
    crossFadeStartTime = juce::Time::getMillisecondCounter();
    startTimer (TavUI::frameIntervalMs);
    outline.invalidate();
    repaint();
}

void BarButton::setCornerRadius (float radius)
{
    setCornerRadii (radius, radius, radius, radius);
}

void BarButton::setCornerRadii (float topLeft, float topRight, float bottomLeft, float bottomRight)
{
    cornerRadii = { topLeft, topRight, bottomLeft, bottomRight };
    outline.invalidate();
    repaint();
}

void BarButton::animateLevelTo (float target)
{
    target = juce::jlimit (0.0f, 1.0f, target);

    if (target == level && ! isTimerRunning())
        return;

    // Starts from the current level, so leaving mid-fade at 0.4 eases from 0.4 to 0 over a full
    // fadeMs.
    levelStart = level;
    levelTarget = target;
    levelStartTime = juce::Time::getMillisecondCounter();
    startTimer (TavUI::frameIntervalMs);
}

void BarButton::setHighlighted (bool shouldBeHighlighted)
{
    if (highlighted == shouldBeHighlighted)
        return;

    highlighted = shouldBeHighlighted;
    repaint();
}

void BarButton::finishAnimation()
{
    if (! isTimerRunning())
        return;

    stopTimer();
    level = levelTarget;
    crossFade = 1.0f;
    crossFadeActive = false;
    previousText = getButtonText();
    pendingText.clear();
    repaint();
}

void BarButton::timerCallback()
{
    // When only setTextAnimated started the timer, levelStartTime is long past, so t is 1 and the
    // level stays at levelTarget.
    const auto t = progressSince (levelStartTime);
    // The last step lands on the target itself, not on a rounding of start + (target - start).
    level = t >= 1.0f ? levelTarget : levelStart + (levelTarget - levelStart) * smoothstep (t);

    if (crossFadeActive)
    {
        const auto u = progressSince (crossFadeStartTime);
        crossFade = smoothstep (u);

        if (u >= 1.0f)
        {
            crossFade = 1.0f;
            crossFadeActive = false;
            previousText = getButtonText();
            pendingText.clear();
        }
    }
    else
    {
        crossFade = 1.0f;
    }

    if (t >= 1.0f && ! crossFadeActive)
        stopTimer();

    repaint();
}

void BarButton::mouseEnter (const juce::MouseEvent& event)
{
    juce::Button::mouseEnter (event);
    animateLevelTo (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& event)
{
    juce::Button::mouseExit (event);

    // While the menuHoverLock property is true, leaving keeps the level up; only a later
    // animateLevelTo lowers it.
    if (! (bool) getProperties().getWithDefault ("menuHoverLock", false))
        animateLevelTo (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& event)
{
    // A right press skips juce::Button, so it never arms or clicks; rightPressActive makes the
    // matching mouseUp skip Button as well.
    if (event.mods.isRightButtonDown())
    {
        rightPressActive = true;
        animateLevelTo (1.0f);

        if (onRightMouseDown)
            onRightMouseDown (event);

        return;
    }

    rightPressActive = false;
    juce::Button::mouseDown (event);
    animateLevelTo (1.0f);
}

void BarButton::mouseUp (const juce::MouseEvent& event)
{
    if (rightPressActive)
    {
        rightPressActive = false;
        return;
    }

    juce::Button::mouseUp (event);
}

bool BarButton::keyPressed (const juce::KeyPress&)
{
    return false;
}

juce::Rectangle<int> BarButton::textArea() const noexcept
{
    // Each subtraction is clamped at 0: width 50 with inset 30 gives 20, then 0.
    const auto width = juce::jmax (0, juce::jmax (0, getWidth() - textInset) - textInset);
    return { textInset, 0, width, getHeight() };
}

BarButton::Look BarButton::plainLook() const
{
    const auto enabled = isEnabled();
    // Disabled plain buttons get no hover tint, and their text stays dark even when toggled.
    const auto mix = enabled ? juce::jlimit (0.0f, 1.0f, level) : 0.0f;
    const auto light = enabled && (getToggleState() || highlighted || brightText);
    return { plainFill.interpolatedWith (plainHover, mix), light ? plainLightText : plainDarkText };
}

BarButton::Look BarButton::roleLook() const
{
    const auto role = getProperties().getWithDefault ("role", juce::String()).toString();
    const auto modeIndex = (int) getProperties().getWithDefault ("modeIndex", -1);
    const auto on = getToggleState();

    juce::Colour base = roleDark, hover = roleDarkHover, textColour = juce::Colours::white;

    // clip and clean follow modeIndex and ignore the toggle: 1 is red, 2 is white with red text,
    // and other values stay dark. A missing role reads as empty and takes the last branch.
    if (role == "clip" || role == "clean")
    {
        if (modeIndex == 1)
        {
            base = roleRed;
            hover = roleRedHover;
        }
        else if (modeIndex == 2)
        {
            base = juce::Colours::white;
            hover = roleWhiteHover;
            textColour = roleRed;
        }
    }
    else if (role == "manual" || role == "website" || role == "shortcut")
    {
        if (on || highlighted)
        {
            base = roleAccent;
            hover = roleAccentHover;
        }
    }
    else if (on)
    {
        base = roleRed;
        hover = roleRedHover;
    }

    if (accentHover)
        hover = roleAccent;

    if (brightText)
        textColour = juce::Colours::white;

    const auto mix = juce::jlimit (0.0f, 1.0f, level);
    // Below 0.001 the exact base is drawn, not a near-base blend.
    return { level > 0.001f ? base.interpolatedWith (hover, mix) : base, textColour };
}

void BarButton::paintDisabledRoleText (juce::Graphics& g, juce::Rectangle<int> area) const
{
    const auto isPresetDisplay = (bool) getProperties().getWithDefault ("isPresetDisplay", false);
    auto shown = getButtonText();

    // Preset displays are shortened and skip the cross-fade, drawing one text at full colour.
    if (isPresetDisplay)
        shown = fitTextWithEllipsis (shown, font, (float) area.getWidth());

    // Old and new text share the area at opposite alphas: at crossFade 0.25 they get 191 and 64.
    if (crossFadeActive && ! isPresetDisplay && previousText.isNotEmpty())
    {
        g.setColour (roleDisabledText.withAlpha (alphaByte (1.0f - crossFade)));
        g.drawText (previousText, area, justification, true);
        g.setColour (roleDisabledText.withAlpha (alphaByte (crossFade)));
    }
    else
    {
        g.setColour (roleDisabledText);
    }

    g.drawText (shown, area, justification, true);
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight());
    const auto& path = outline.get (bounds, cornerRadii);
    const auto area = textArea();
    g.setFont (font);

    if (roleStyle && ! isEnabled())
    {
        g.setColour (roleDisabledFill);
        g.fillPath (path);
        paintDisabledRoleText (g, area);
        return;
    }

    // Every other button draws its current text once, so no cross-fade shows there.
    const auto look = roleStyle ? roleLook() : plainLook();
    g.setColour (look.fill);
    g.fillPath (path);
    g.setColour (look.text);
    g.drawText (getButtonText(), area, justification, true);
}
