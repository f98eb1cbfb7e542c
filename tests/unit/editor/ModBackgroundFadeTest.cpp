/*
 * Drives ModBackgroundFade with explicit millisecond timestamps instead of a timer. fadeTo reports
 * whether a fade started and advance reports whether it is still running; the level follows
 * smoothstep t*t*(3 - 2t) over 250 ms from wherever it stood. setLevel clamps to 0..1 and cancels
 * any running fade.
 */
#include "editor/overlays/ModBackgroundFade.h"

#include <gtest/gtest.h>

TEST (ModBackgroundFade, FadesWithSmoothstepOver250Ms)
{
    ModBackgroundFade fade;
    ASSERT_TRUE (fade.fadeTo (true, 1000));

    EXPECT_TRUE (fade.advance (1000));
    EXPECT_FLOAT_EQ (fade.getLevel(), 0.0f);
    EXPECT_TRUE (fade.advance (1050));
    // At 50 ms, t = 0.2, so the level is 0.04 * 2.6 = 0.104.
    EXPECT_NEAR (fade.getLevel(), (3.0f - 2.0f * 0.2f) * 0.04f, 1.0e-6f);
    EXPECT_TRUE (fade.advance (1125));
    // At 125 ms, t = 0.5 and smoothstep gives exactly 0.5.
    EXPECT_FLOAT_EQ (fade.getLevel(), 0.5f);
    // At the full 250 ms advance returns false and the level lands exactly on 1.
    EXPECT_FALSE (fade.advance (1250));
    EXPECT_FLOAT_EQ (fade.getLevel(), 1.0f);
    EXPECT_FALSE (fade.isFading());
}

TEST (ModBackgroundFade, FadingToTheLevelItAlreadyHasStartsNothing)
{
    ModBackgroundFade fade;
    fade.setLevel (1.0f);
    EXPECT_FALSE (fade.fadeTo (true, 0));
    EXPECT_FALSE (fade.isFading());

    fade.setLevel (0.0f);
    EXPECT_FALSE (fade.fadeTo (false, 0));
}

TEST (ModBackgroundFade, ACallDuringAFadeRestartsTowardTheNewTarget)
{
    // On, then off at once (the level has not moved yet), then on again: the layer must end on.
    ModBackgroundFade fade;
    fade.setLevel (1.0f);
    // Starting a fade leaves the level where it was until advance is called.
    ASSERT_TRUE (fade.fadeTo (false, 0));
    EXPECT_FLOAT_EQ (fade.getLevel(), 1.0f);
    EXPECT_TRUE (fade.fadeTo (true, 0));
    fade.advance (300);
    EXPECT_FLOAT_EQ (fade.getLevel(), 1.0f);

    // Half-way down, back up: the new fade starts from the current level with the full 250 ms.
    ASSERT_TRUE (fade.fadeTo (false, 1000));
    fade.advance (1125);
    ASSERT_FLOAT_EQ (fade.getLevel(), 0.5f);
    // The new fade runs from 0.5 to 1 over a full 250 ms, so 125 ms later it is at 0.5 + 0.5 * 0.5
    // = 0.75.
    ASSERT_TRUE (fade.fadeTo (true, 1125));
    fade.advance (1250);
    EXPECT_FLOAT_EQ (fade.getLevel(), 0.75f);
    EXPECT_TRUE (fade.isFading());
    EXPECT_FALSE (fade.advance (1375));
    EXPECT_FLOAT_EQ (fade.getLevel(), 1.0f);
}

TEST (ModBackgroundFade, SetLevelClampsAndStopsARunningFade)
{
    ModBackgroundFade fade;
    fade.fadeTo (true, 0);
    fade.setLevel (2.0f);
    EXPECT_FLOAT_EQ (fade.getLevel(), 1.0f);
    EXPECT_FALSE (fade.isFading());
    EXPECT_FALSE (fade.advance (100));
    EXPECT_FLOAT_EQ (fade.getLevel(), 1.0f);

    fade.setLevel (-1.0f);
    EXPECT_FLOAT_EQ (fade.getLevel(), 0.0f);
}

TEST (ModBackgroundFade, SurvivesTheMillisecondCounterWrapping)
{
    ModBackgroundFade fade;
    // The start lies 100 ms before the 32-bit counter wraps, so 24 is 125 ms later by unsigned
    // difference, giving 0.5.
    fade.fadeTo (true, 0xFFFFFFFFu - 100u);
    fade.advance (24u);   // 125 ms later, past the wrap
    EXPECT_FLOAT_EQ (fade.getLevel(), 0.5f);
}
