/*
 * Checks how BarButton draws and animates. A table of look cases is turned into configured
 * buttons, which are rendered once their level eases finish and then sampled for fill and text
 * colours. Other tests drive the level ease, the text cross-fade, corner radii, mouse and key
 * handling, and the ellipsis fitting of preset names. No test waits for a running timer: each
 * waits with waitPastFade and then calls timerCallback by hand to land on the final frame. Buttons
 * that should look alike are rendered with renderComponent and compared pixel for pixel with
 * imagesEqual.
 */
#include "KitTestSupport.h"

#include "kit/widgets/BarButton.h"

#include <gtest/gtest.h>

namespace
{
// Made per use: a font kept in a static would outlive JUCE's typeface cache.
juce::Font testFont()
{
    return { 30.0f, juce::Font::bold };
}

// Alpha above 240 of 255 counts as opaque and below 16 as transparent. A pixel in between
// satisfies neither, so a corner check fails on a half-covered pixel instead of passing by chance.
bool isOpaque (juce::Colour c)      { return c.getAlpha() > 240; }
bool isTransparent (juce::Colour c) { return c.getAlpha() < 16; }

// One row of the look table: the fields up to brightText are applied to a fresh button by
// makeButton, and fill and text are the ARGB colours expected in its rendering.
struct LookCase
{
    const char* name;
    bool roleStyle;
    const char* role; // nullptr: no "role" property
    int modeIndex;    // -1: no "modeIndex" property
    bool toggled;
    bool highlighted;
    bool enabled;
    bool hovered;     // level eased to 1
    bool accentHover;
    bool brightText;
    // Compared, with a tolerance of 1, against the pixel at (4, 20), which is mid-height near the
    // left edge of a 120 by 40 button.
    juce::uint32 fill;
    // Only needs to appear somewhere in the image; where the glyph lands is not checked.
    juce::uint32 text;
};

// Each row's name states the rule it pins down. For example, a disabled plain button keeps its
// idle colours whatever its toggle, highlight, hover and text flags say.
const LookCase lookCases[] = {
    { "plain idle",                 false, nullptr,   -1, false, false, true,  false, false, false, 0xFF383838, 0xFF1C1C1C },
    { "plain hovered and on",       false, nullptr,   -1, true,  false, true,  true,  false, false, 0xFF4C4C4C, 0xFFF2F0E9 },
    { "plain highlighted",          false, nullptr,   -1, false, true,  true,  false, false, false, 0xFF383838, 0xFFF2F0E9 },
    { "plain bright text",          false, nullptr,   -1, false, false, true,  false, false, true,  0xFF383838, 0xFFF2F0E9 },
    { "plain disabled ignores all", false, nullptr,   -1, true,  true,  false, true,  false, true,  0xFF383838, 0xFF1C1C1C },
    { "clip mode 1",                true,  "clip",     1, false, false, true,  false, false, false, 0xFFBE1E2C, 0xFFFFFFFF },
    { "clip mode 1 hovered",        true,  "clip",     1, false, false, true,  true,  false, false, 0xFFC84D5D, 0xFFFFFFFF },
    { "clean mode 2",               true,  "clean",    2, false, false, true,  false, false, false, 0xFFFFFFFF, 0xFFBE1E2C },
    { "clip mode 2 hovered",        true,  "clip",     2, false, false, true,  true,  false, false, 0xFFD67A85, 0xFFBE1E2C },
    { "clip mode 2 bright text",    true,  "clip",     2, false, false, true,  true,  false, true,  0xFFD67A85, 0xFFFFFFFF },
    { "clip without mode",          true,  "clip",    -1, true,  false, true,  false, false, false, 0xFF2D2D2D, 0xFFFFFFFF },
    { "manual highlighted",         true,  "manual",  -1, false, true,  true,  false, false, false, 0xFFD368AC, 0xFFFFFFFF },
    { "shortcut on hovered",        true,  "shortcut",-1, true,  false, true,  true,  false, false, 0xFFDC91C2, 0xFFFFFFFF },
    { "website off hovered",        true,  "website", -1, false, false, true,  true,  false, false, 0xFF4C4C4C, 0xFFFFFFFF },
    { "no role toggled",            true,  nullptr,   -1, true,  false, true,  false, false, false, 0xFFBE1E2C, 0xFFFFFFFF },
    { "other role highlighted",     true,  "ab",      -1, false, true,  true,  false, false, false, 0xFF2D2D2D, 0xFFFFFFFF },
    { "accent hover",               true,  "clip",     1, false, false, true,  true,  true,  false, 0xFFD368AC, 0xFFFFFFFF },
    { "role disabled",              true,  "clip",     1, true,  false, false, true,  false, true,  0x8C2D2D2D, 0xFF8E8E8E },
};

// Properties are set only when the row gives them, so the no-role and without-mode rows test a
// missing property rather than an empty one.
std::unique_ptr<BarButton> makeButton (const LookCase& c)
{
    auto button = std::make_unique<BarButton> ("b", testFont());
    button->setBounds (0, 0, 120, 40);
    button->setText ("M");
    button->roleStyle = c.roleStyle;
    button->accentHover = c.accentHover;
    button->brightText = c.brightText;

    if (c.role != nullptr)
        button->getProperties().set ("role", c.role);

    if (c.modeIndex >= 0)
        button->getProperties().set ("modeIndex", c.modeIndex);

    // dontSendNotification keeps the toggle change from reaching listeners or onClick.
    button->setToggleState (c.toggled, juce::dontSendNotification);
    button->setHighlighted (c.highlighted);
    button->setEnabled (c.enabled);

    // Hover is simulated by easing the level towards 1. The ease only finishes once the test waits
    // past the fade and ticks the timer.
    if (c.hovered)
        button->animateLevelTo (1.0f);

    return button;
}
} // namespace

TEST (BarButton, LooksDrawTheirFillAndTextColours)
{
    // All buttons are built before a single waitPastFade, so one wait covers every row's ease
    // instead of one wait per row.
    std::vector<std::unique_ptr<BarButton>> buttons;

    for (const auto& c : lookCases)
        buttons.push_back (makeButton (c));

    kitTest::waitPastFade();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& c = lookCases[i];
        auto& button = *buttons[i];
        // One tick after the fade has run out moves each eased level to its end, so the colours
        // checked are those of a settled hover.
        button.timerCallback();
        const auto image = renderComponent (button);

        // Left of the centred glyph, on the straight part of the bar: only the fill.
        EXPECT_TRUE (kitTest::sameColour (image.getPixelAt (4, 20), juce::Colour (c.fill), 1))
            << c.name << ": fill " << image.getPixelAt (4, 20).toDisplayString (true);
        EXPECT_TRUE (kitTest::containsColour (image, juce::Colour (c.text))) << c.name << ": text";
    }
}

TEST (BarButton, CornersFollowTheirOwnRadii)
{
    BarButton button ("b", testFont());
    button.setBounds (0, 0, 60, 40);
    // The first and last radii round the top-left and bottom-right corners, and the two zeros
    // leave the other corners square. Pixels (0, 0) and (59, 39) therefore fall outside the shape,
    // while (59, 0) and (0, 39) fall inside it.
    button.setCornerRadii (12.0f, 0.0f, 0.0f, 12.0f);

    auto image = renderComponent (button);
    EXPECT_TRUE (isTransparent (image.getPixelAt (0, 0)));  // rounded top-left
    EXPECT_TRUE (isOpaque (image.getPixelAt (59, 0)));      // square top-right
    EXPECT_TRUE (isOpaque (image.getPixelAt (0, 39)));      // square bottom-left
    EXPECT_TRUE (isTransparent (image.getPixelAt (59, 39))); // rounded bottom-right

    // A single radius of 0 squares all four corners at once, so the pixels that were cut off turn
    // opaque.
    button.setCornerRadius (0.0f);
    image = renderComponent (button);
    EXPECT_TRUE (isOpaque (image.getPixelAt (0, 0)));
    EXPECT_TRUE (isOpaque (image.getPixelAt (59, 39)));
}

// A level ease is started partway and then retargeted. Targets outside 0 to 1 are clamped: 2 ends
// at exactly 1, -1 at exactly 0, and 0.3 stays 0.3. After that the timer stops.
TEST (BarButton, LevelAnimationEndsExactlyAtItsClampedTarget)
{
    struct Case { float target; float expected; };

    for (const auto c : { Case { 2.0f, 1.0f }, Case { -1.0f, 0.0f }, Case { 0.3f, 0.3f } })
    {
        BarButton button ("b", testFont());
        button.animateLevelTo (1.0f);
        // Sleeping 60 ms and ticking once leaves the first ease strictly between 0 and 1, so the
        // second call starts from the middle of a running ease.
        juce::Thread::sleep (60);
        button.timerCallback();
        ASSERT_GT (button.getLevel(), 0.0f);
        ASSERT_LT (button.getLevel(), 1.0f);

        button.animateLevelTo (c.target);
        EXPECT_TRUE (button.isTimerRunning());
        kitTest::waitPastFade();
        button.timerCallback();

        // Exact float equality holds because the last frame sets the clamped target itself, not an
        // eased value close to it.
        EXPECT_EQ (button.getLevel(), c.expected) << c.target;
        EXPECT_FALSE (button.isTimerRunning());
    }
}

TEST (BarButton, AnEaseToTheLevelItHasStartsNoTimerAndAFinishedOneShowsItsLastFrame)
{
    BarButton button ("b", testFont());

    // A fresh button's level is 0, and -1 clamps to 0 as well, so neither call has anywhere to
    // ease and no timer starts.
    for (const auto target : { 0.0f, -1.0f })
    {
        button.animateLevelTo (target);
        EXPECT_FALSE (button.isTimerRunning()) << target;
    }

    button.animateLevelTo (1.0f);
    // A level ease and a text cross-fade now run on the same timer, so finishAnimation has to end
    // both of them.
    button.setTextAnimated ("c");
    ASSERT_TRUE (button.isTimerRunning());

    button.finishAnimation();
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (button.getLevel(), 1.0f);
    EXPECT_FALSE (button.isCrossFadeActive());
    EXPECT_EQ (button.getCrossFade(), 1.0f);
    // After finishing, the previous text equals the shown text, just as it does when a cross-fade
    // settles by itself.
    EXPECT_EQ (button.getPreviousText(), "c");
}

// A right press goes to onRightMouseDown when that is set and is dropped otherwise. In neither
// case does juce::Button see the press: there is no click, the button is not left down, and the
// level eases to the hover value 1.
TEST (BarButton, RightPressRaisesTheLevelAndNeverClicks)
{
    for (const bool withCallback : { true, false })
    {
        BarButton button ("b", testFont());
        button.setBounds (0, 0, 80, 30);
        button.setVisible (true);
        button.setTriggeredOnMouseDown (true); // a press that reached juce::Button would click at once
        int clicks = 0, rightPresses = 0;
        button.onClick = [&] { ++clicks; };

        if (withCallback)
            button.onRightMouseDown = [&] (const juce::MouseEvent& e) { ++rightPresses; EXPECT_TRUE (e.mods.isRightButtonDown()); };

        button.mouseDown (kitTest::mouseEvent (button, kitTest::rightButton));
        button.mouseUp (kitTest::mouseEvent (button, {}));

        EXPECT_EQ (clicks, 0);
        EXPECT_EQ (rightPresses, withCallback ? 1 : 0);
        EXPECT_FALSE (button.isDown());
        EXPECT_TRUE (button.isTimerRunning()); // easing towards the hover colour

        kitTest::waitPastFade();
        button.timerCallback();
        EXPECT_EQ (button.getLevel(), 1.0f);
    }

    // The same button clicks on a left press, so the right press above was really kept from it.
    BarButton button ("b", testFont());
    button.setBounds (0, 0, 80, 30);
    button.setVisible (true);
    button.setTriggeredOnMouseDown (true);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.mouseDown (kitTest::mouseEvent (button, kitTest::leftButton));
    EXPECT_EQ (clicks, 1);
}

// With the menuHoverLock property set to true, the level stays at 1 after the mouse leaves, while
// the unlocked button eases back to 0.
TEST (BarButton, MenuHoverLockKeepsTheHoverLevelOnExit)
{
    BarButton locked ("locked", testFont()), free ("free", testFont());
    locked.getProperties().set ("menuHoverLock", true);

    for (auto* b : { &locked, &free })
        b->mouseEnter (kitTest::mouseEvent (*b, {}));

    kitTest::waitPastFade();

    for (auto* b : { &locked, &free })
    {
        // This tick lands each level at 1 before mouseExit, so the exit starts from a settled
        // hover.
        b->timerCallback();
        b->mouseExit (kitTest::mouseEvent (*b, {}));
    }

    kitTest::waitPastFade();

    for (auto* b : { &locked, &free })
        b->timerCallback();

    EXPECT_EQ (locked.getLevel(), 1.0f);
    EXPECT_EQ (free.getLevel(), 0.0f);
}

// keyPressed returns false for Return and does not click, so the key passes on to the parent
// component.
TEST (BarButton, ReturnKeyIsLeftToTheParent)
{
    BarButton button ("b", testFont());
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (clicks, 0);
}

TEST (BarButton, TextCrossFadeRunsOnceAndSettles)
{
    BarButton button ("b", testFont());
    button.setText ("A");

    // Animating to the text already shown starts nothing: there is no fade and no timer, and the
    // previous text stays empty.
    button.setTextAnimated ("A");
    EXPECT_FALSE (button.isCrossFadeActive());
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_TRUE (button.getPreviousText().isEmpty());

    // The new text is shown at once and the old text is kept as the previous text. The fade begins
    // at 0 and runs on the timer.
    button.setTextAnimated ("B");
    EXPECT_EQ (button.getButtonText(), "B");
    EXPECT_EQ (button.getPreviousText(), "A");
    EXPECT_EQ (button.getCrossFade(), 0.0f);
    EXPECT_TRUE (button.isCrossFadeActive());

    // Sleeping 100 ms and ticking once puts the fade strictly between 0 and 1.
    juce::Thread::sleep (100);
    button.timerCallback();
    EXPECT_GT (button.getCrossFade(), 0.0f);
    EXPECT_LT (button.getCrossFade(), 1.0f);

    // The same text again while fading restarts the fade from the text now shown.
    button.setTextAnimated ("B");
    EXPECT_EQ (button.getPreviousText(), "B");
    EXPECT_EQ (button.getCrossFade(), 0.0f);

    // After the fade, the cross-fade reads exactly 1, is no longer active and has stopped the
    // timer. The previous text stays at the last text shown.
    kitTest::waitPastFade();
    button.timerCallback();
    EXPECT_EQ (button.getCrossFade(), 1.0f);
    EXPECT_FALSE (button.isCrossFadeActive());
    EXPECT_EQ (button.getPreviousText(), "B");
    EXPECT_FALSE (button.isTimerRunning());
}

// At cross-fade 0, only a disabled role-style button that is not a preset display still draws the
// old text. An enabled button and a preset display both draw the new text at once. Each case must
// therefore render the same as a button set directly to shownAtStart.
TEST (BarButton, OnlyADisabledRoleButtonDrawsTheCrossFade)
{
    struct Case { const char* name; bool enabled; bool presetDisplay; const char* shownAtStart; };

    for (const auto c : { Case { "disabled", false, false, "OLD" },
                          Case { "enabled", true, false, "NEW" },
                          Case { "preset display", false, true, "NEW" } })
    {
        auto make = [&] (const juce::String& text)
        {
            auto b = std::make_unique<BarButton> ("b", testFont());
            b->setBounds (0, 0, 140, 40);
            b->roleStyle = true;
            b->setEnabled (c.enabled);
            // The property is set in every case, false included, so only its value differs between
            // cases.
            b->getProperties().set ("isPresetDisplay", c.presetDisplay);
            b->setText (text);
            return b;
        };

        auto fading = make ("OLD");
        fading->setTextAnimated ("NEW"); // cross-fade at 0: only the old text shows
        const auto expected = make (c.shownAtStart);

        EXPECT_TRUE (imagesEqual (renderComponent (*fading), renderComponent (*expected))) << c.name;
    }
}

// A preset display shortens its text to fit inside its insets: 160 minus 10 on each side leaves
// the 140 passed to fitTextWithEllipsis below. The rendering must match that of a plain disabled
// role button showing the fitted text.
TEST (BarButton, PresetDisplayShortensItsTextWithAnEllipsis)
{
    BarButton button ("b", testFont());
    button.setBounds (0, 0, 160, 40);
    button.textInset = 10;
    button.roleStyle = true;
    button.setEnabled (false);
    button.getProperties().set ("isPresetDisplay", true);
    button.setText (" A long preset name ");

    const auto fitted = fitTextWithEllipsis (" A long preset name ", testFont(), 140.0f);
    // Guards against a name short enough to fit, in which case both buttons would match without
    // any shortening having happened.
    ASSERT_TRUE (fitted.endsWith ("... "));

    // Has no isPresetDisplay property, so it draws the already fitted text as given.
    BarButton expected ("b", testFont());
    expected.setBounds (0, 0, 160, 40);
    expected.textInset = 10;
    expected.roleStyle = true;
    expected.setEnabled (false);
    expected.setText (fitted);

    EXPECT_TRUE (imagesEqual (renderComponent (button), renderComponent (expected)));
}

// Text that already fits comes back unchanged, and so does text given any width of 0 or less.
// Otherwise the leading space stays, the shortened text ends in "... ", and its width is at most
// the width given.
TEST (FitTextWithEllipsis, KeepsFramingSpacesAndFitsTheWidth)
{
    const juce::Font font { 20.0f };
    const juce::String text (" Factory/Very Long Preset Name ");
    const auto full = singleLineTextWidth (text, font);

    EXPECT_EQ (fitTextWithEllipsis (text, font, full + 1.0f), text);
    EXPECT_EQ (fitTextWithEllipsis (text, font, 0.0f), text);
    EXPECT_EQ (fitTextWithEllipsis (text, font, -5.0f), text);

    for (const auto width : { full * 0.3f, full * 0.5f, full * 0.9f })
    {
        const auto fitted = fitTextWithEllipsis (text, font, width);
        EXPECT_TRUE (fitted.startsWith (" ")) << fitted;
        EXPECT_TRUE (fitted.endsWith ("... ")) << fitted;
        EXPECT_LE (singleLineTextWidth (fitted, font), width) << fitted;

        // The longest prefix: one more character of the core no longer fits.
        const auto kept = fitted.substring (1, fitted.length() - 4);
        EXPECT_TRUE (text.substring (1).startsWith (kept)) << fitted;
        // Builds the same text with one more character of the original before the ellipsis.
        // trimEnd removes a trailing space, so if that extra character is a space, longer has the
        // same length as fitted and the width check is skipped.
        const auto longer = " " + text.substring (1, kept.length() + 2).trimEnd() + "... ";
        if (longer.length() > fitted.length())
        {
            EXPECT_GT (singleLineTextWidth (longer, font), width) << fitted;
        }
    }

    // Narrower than the framed ellipsis itself: only the leading space and "...".
    EXPECT_EQ (fitTextWithEllipsis (text, font, singleLineTextWidth (" ... ", font) - 1.0f), " ...");
    // Even at a width of 1 the result is "..." rather than empty, and text without framing spaces
    // has none to keep.
    EXPECT_EQ (fitTextWithEllipsis ("Unframed text", font, 1.0f), "...");
}
