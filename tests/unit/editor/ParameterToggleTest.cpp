/*
 * Checks that toggling flips a normalised parameter value around 0.5. It also checks that each
 * toggleParameter call on the processor's bypass parameter reaches the host as its own bracketed
 * group in the recorded event string.
 */
#include "GestureRecorder.h"
#include "editor/commands/ParameterToggle.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

TEST (ParameterToggle, FlipsAroundTheMiddle)
{
    EXPECT_EQ (toggledParameterValue (0.0f), 1.0f);
    EXPECT_EQ (toggledParameterValue (0.49f), 1.0f);
    // 0.5 itself counts as on, so it flips to 0. Anything below it, down to 0.49, flips to 1.
    EXPECT_EQ (toggledParameterValue (0.5f), 0.0f);
    EXPECT_EQ (toggledParameterValue (1.0f), 0.0f);
}

TEST (ParameterToggle, FlipsBypassInsideOneGesture)
{
    KorvaAudioProcessor processor;
    auto* bypass = findParameter (processor, ParameterIds::bypass);
    ASSERT_NE (bypass, nullptr);
    GestureRecorder host (*bypass);

    // The bypass parameter starts at 0, so the first toggle must land on 1 and the second must
    // return it to 0.
    ASSERT_TRUE (toggleParameter (bypass));
    EXPECT_EQ (bypass->getValue(), 1.0f);
    ASSERT_TRUE (toggleParameter (bypass));
    EXPECT_EQ (bypass->getValue(), 0.0f);

    EXPECT_EQ (host.events, "(v)(v)");
    // A null parameter is refused with false rather than dereferenced.
    EXPECT_FALSE (toggleParameter (nullptr));
}
