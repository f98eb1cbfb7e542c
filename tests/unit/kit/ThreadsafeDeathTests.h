#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kitTest
{
// Runs the death test's statement in a child that runs the test afresh, with an X connection of
// its own, so that a fault ends only the child.
struct ThreadsafeDeathTests
{
    ThreadsafeDeathTests()   { GTEST_FLAG_SET (death_test_style, "threadsafe"); }
    ~ThreadsafeDeathTests()  { GTEST_FLAG_SET (death_test_style, style); }

    const std::string style = GTEST_FLAG_GET (death_test_style);
};
} // namespace kitTest
