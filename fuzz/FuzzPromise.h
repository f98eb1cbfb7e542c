/*
 * Declares the libFuzzer entry point and a check macro that prints its message to stderr and
 * aborts when the condition is false. The do/while wrapper makes the macro one statement, so it
 * can follow an unbraced if and still be followed by that if's else, as the fuzzers use it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// C linkage keeps the name unmangled, which is how libFuzzer finds each fuzzer's definition of
// this function.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

// A broken promise is a crash to libFuzzer, which then keeps the input that broke it.
#define FUZZ_PROMISE(condition, what)                                        \
    do                                                                       \
    {                                                                        \
        if (! (condition))                                                   \
        {                                                                    \
            std::fprintf (stderr, "Broken promise: %s\n", what);             \
            std::abort();                                                    \
        }                                                                    \
    } while (false)
