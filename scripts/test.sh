#!/usr/bin/env bash
# Builds the unit tests, the host test and the VST3 they load, and runs them through ctest; then the
# unit tests once more in an optimised build, as one process, and the parser, kit and editor tests under
# the sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/dependencies.sh --tests
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKORVA_BUILD_TESTS=ON
cmake --build build/test -j "$(nproc)"

# Editor tests need a display; a private Xvfb gives them one on a headless machine. The test
# programs share that one display and run in parallel; those that put windows on it hold the
# "x-focus" lock (tests/CMakeLists.txt), so none takes another's keyboard focus.
cd build/test
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)"

# The unit tests again on the optimised build the plug-in ships with (Release flags): the fast paths
# must give the same results when the compiler inlines, vectorises and drops what a debug build keeps.
# They run as one process here, as a developer runs them, so no test leans on a fresh process. The
# benchmarks are built beside them, so they keep compiling; they run only by hand.
cd "$root"
cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release -DKORVA_BUILD_TESTS=ON -DKORVA_BUILD_HOST_TEST=OFF \
    -DKORVA_BUILD_BENCHMARKS=ON
cmake --build build/test-release --target KorvaUnitTests KorvaBenchmarks -j "$(nproc)"
xvfb-run -a -s "-screen 0 1920x1080x24" build/test-release/tests/KorvaUnitTests --gtest_brief=1

# The parsers that read outside bytes, and the interface kit and editor with their windows, timers and
# deferred calls, once more under AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# checks at exit): a clang build of their unit tests in build/sanitize, where any report fails the run.
cd "$root"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DKORVA_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS=-O1 -gline-tables-only"
cmake --build build/sanitize --target KorvaSanitizedTests -j "$(nproc)"
xvfb-run -a -s "-screen 0 1920x1080x24" build/sanitize/tests/sanitize/KorvaSanitizedTests --gtest_brief=1
