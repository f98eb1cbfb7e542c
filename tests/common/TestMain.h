#pragma once

#include "FreshHomeForEachTest.h"
#include "TemporaryHome.h"
#include "XErrorHandler.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The shared main of the test programs: a temporary HOME for the program and a fresh one for each
// test, an X error handler, JUCE initialised, then every test.
inline int runKorvaTests (int argc, char** argv)
{
    TemporaryHome home;

    if (! home.isValid())
        return 2;

    testing::InitGoogleTest (&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append (new FreshHomeForEachTest);
    XErrorHandler::install();

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
