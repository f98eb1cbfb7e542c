/*
 * Checks the hitbox look-and-feel's button background: transparent at rest, and a translucent
 * rounded fill while hovered or pressed. For a button that also implements HoverLevelSource, the
 * fill's alpha follows the button's hover level instead of the flags. The button's text is never
 * drawn.
 */
#include "kit/ComponentImage.h"
#include "editor/looks/HoverLevelSource.h"
#include "editor/looks/TavrixHitboxLNF.h"

#include <gtest/gtest.h>

namespace
{
// Lets the test set the hover level directly instead of animating it.
struct EasedButton : juce::TextButton, HoverLevelSource
{
    float getHoverLevel() const noexcept override { return level; }
    float level = 0.0f;
};

juce::Image renderBackground (TavrixHitboxLNF& lnf, juce::Button& button, bool highlighted, bool down)
{
    auto image = juce::Image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    // Red is passed as the background colour, yet the fill's red channel reads near 0x1C, so the
    // fill colour does not come from this argument.
    lnf.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    return image;
}
}

TEST (TavrixHitboxLNF, PlainButtonsHighlightOnlyWhileHoveredOrPressed)
{
    TavrixHitboxLNF lnf;
    juce::TextButton button ("Info");
    button.setSize (128, 64);

    // With neither flag set, nothing at all is drawn.
    EXPECT_TRUE (imageIsTransparent (renderBackground (lnf, button, false, false)));

    for (auto [highlighted, down] : { std::pair { true, false }, { false, true }, { true, true } })
    {
        const auto image = renderBackground (lnf, button, highlighted, down);
        const auto centre = image.getPixelAt (64, 32);
        // The full fill alpha is 204 of 255.
        EXPECT_EQ (centre.getAlpha(), 204);
        EXPECT_NEAR (centre.getRed(), 0x1C, 1);   // read back from premultiplied storage
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);   // rounded corners
    }
}

TEST (TavrixHitboxLNF, EasedButtonFollowsItsHoverLevel)
{
    TavrixHitboxLNF lnf;
    EasedButton button;
    button.setSize (128, 64);

    struct Case { float level; int alpha; };
    // The alpha scales with the level: 0.5 gives half of 204, which is 102, and 0.001 still rounds
    // to 0.
    const Case cases[] { { 0.0f, 0 }, { 0.001f, 0 }, { 0.5f, 102 }, { 1.0f, 204 } };

    for (const auto& c : cases)
    {
        button.level = c.level;
        // The level alone decides: hover and press flags make no difference.
        EXPECT_EQ (renderBackground (lnf, button, true, true).getPixelAt (64, 32).getAlpha(), c.alpha) << c.level;
        EXPECT_EQ (renderBackground (lnf, button, false, false).getPixelAt (64, 32).getAlpha(), c.alpha) << c.level;
    }
}

TEST (TavrixHitboxLNF, NeverDrawsText)
{
    TavrixHitboxLNF lnf;
    juce::TextButton button ("INFO");
    button.setLookAndFeel (&lnf);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setSize (128, 64);

    // Even with a white text colour set, the whole button renders transparent at rest, so no text
    // is drawn.
    EXPECT_TRUE (imageIsTransparent (renderComponent (button)));
    // Detaches the look-and-feel before the locals are destroyed.
    button.setLookAndFeel (nullptr);
}
