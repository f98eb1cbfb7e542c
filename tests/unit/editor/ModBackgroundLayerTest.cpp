#include "EditorFixture.h"

namespace
{
using Layer = KorvaAudioProcessorEditor::ModBackgroundLayer;

bool finishesAt (Layer& layer, float level)
{
    return EditorFixture::pumpUntil ([&] { return ! layer.isTimerRunning(); }) && layer.getLevel() == level;
}
} // namespace

TEST (ModBackgroundLayer, FadesInAndOutAndThenStopsItsTimer)
{
    Layer layer;

    layer.fadeTo (true);
    EXPECT_TRUE (layer.isTimerRunning());
    auto previous = layer.getLevel();
    auto rising = true;
    ASSERT_TRUE (EditorFixture::pumpUntil ([&]
    {
        rising = rising && layer.getLevel() >= previous;
        previous = layer.getLevel();
        return ! layer.isTimerRunning();
    }));
    EXPECT_TRUE (rising);
    EXPECT_EQ (layer.getLevel(), 1.0f);

    layer.fadeTo (false);
    EXPECT_TRUE (finishesAt (layer, 0.0f));
}

TEST (ModBackgroundLayer, FadingToTheLevelItHasStartsNoTimer)
{
    Layer layer;
    layer.fadeTo (false);
    EXPECT_FALSE (layer.isTimerRunning());

    layer.setLevel (1.0f);
    layer.fadeTo (true);
    EXPECT_FALSE (layer.isTimerRunning());
    EXPECT_EQ (layer.getLevel(), 1.0f);
}

// MOD switched on and straight off again, before the first frame has moved the level: the off
// must not be lost, nor the on of the reverse order.
TEST (ModBackgroundLayer, ACallDuringAFadeRestartsTowardTheNewTarget)
{
    Layer layer;
    layer.fadeTo (true);
    layer.fadeTo (false);
    EXPECT_TRUE (layer.isTimerRunning());
    EXPECT_TRUE (finishesAt (layer, 0.0f));

    layer.setLevel (1.0f);
    layer.fadeTo (false);
    layer.fadeTo (true);
    EXPECT_TRUE (finishesAt (layer, 1.0f));

    // Half-way back, on again: it turns round from where it is.
    layer.fadeTo (false);
    ASSERT_TRUE (EditorFixture::pumpUntil ([&] { return layer.getLevel() < 0.9f; }));
    layer.fadeTo (true);
    EXPECT_TRUE (finishesAt (layer, 1.0f));
}

TEST (ModBackgroundLayer, SettingTheLevelClampsItAndStopsAFade)
{
    Layer layer;
    layer.fadeTo (true);
    layer.setLevel (2.0f);
    EXPECT_EQ (layer.getLevel(), 1.0f);
    EXPECT_FALSE (layer.isTimerRunning());

    layer.fadeTo (false);
    layer.setLevel (-1.0f);
    EXPECT_EQ (layer.getLevel(), 0.0f);
    EXPECT_FALSE (layer.isTimerRunning());

    EditorFixture::pump (100);   // a stopped fade must not move the level any more
    EXPECT_EQ (layer.getLevel(), 0.0f);
}

TEST (ModBackgroundLayer, DrawsItsImageAtHalfSizeWithTheLevelAsOpacity)
{
    juce::Image image (juce::Image::ARGB, 8, 4, true);
    image.clear (image.getBounds(), juce::Colours::red);

    Layer layer;
    layer.setImage (image);
    layer.setBounds (0, 0, 8, 4);

    const auto alphaAt = [&] (int x, int y) { return layer.createComponentSnapshot (layer.getLocalBounds()).getPixelAt (x, y).getAlpha(); };

    EXPECT_EQ (alphaAt (1, 1), 0);      // level 0 draws nothing
    layer.setLevel (0.5f);
    EXPECT_NEAR (alphaAt (1, 1), 128, 1);
    layer.setLevel (1.0f);
    EXPECT_EQ (alphaAt (1, 1), 255);
    EXPECT_EQ (alphaAt (5, 1), 0);      // 8 x 4 image pixels cover 4 x 2 design pixels
    EXPECT_EQ (alphaAt (1, 3), 0);
}
