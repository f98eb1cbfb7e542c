#pragma once

#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

// Gives every test a temporary HOME and application-data folder of its own, made before its
// fixture and removed after it, so that no test sees the preset folders, settings or flag files
// another left behind, whether the tests run in one process or each in its own.
class FreshHomeForEachTest : public testing::EmptyTestEventListener
{
public:
    void OnTestStart (const testing::TestInfo&) override
    {
        home = std::make_unique<TemporaryHome>();

        if (! home->isValid())
            ADD_FAILURE() << "no temporary home folder could be made";
    }

    void OnTestEnd (const testing::TestInfo&) override
    {
        home.reset();
    }

private:
    std::unique_ptr<TemporaryHome> home;
};
