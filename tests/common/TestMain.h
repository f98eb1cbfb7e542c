#pragma once

#include "FreshHomeForEachTest.h"
#include "TemporaryHome.h"
#include "XErrorHandler.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// What every run of a test program stands on: a temporary HOME, an X error handler and JUCE
// initialised, for as long as `run` runs.
template <typename Run>
int runInKorvaTestSetting (Run&& run)
{
    TemporaryHome home;

    if (! home.isValid())
        return 2;

    XErrorHandler::install();

    juce::ScopedJuceInitialiser_GUI juce;
    return run();
}

// The shared main of the test programs: every test, each with a fresh HOME of its own.
inline int runKorvaTests (int argc, char** argv)
{
    return runInKorvaTestSetting ([&]
    {
        testing::InitGoogleTest (&argc, argv);
        testing::UnitTest::GetInstance()->listeners().Append (new FreshHomeForEachTest);
        return RUN_ALL_TESTS();
    });
}
