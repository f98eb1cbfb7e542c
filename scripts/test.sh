#!/usr/bin/env bash
# Builds the unit tests, the host test and the VST3 they load, and runs them through ctest; then the
# unit tests once more in an optimised build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/dependencies.sh --tests
# The benchmarks are built too, so they keep compiling; they run only by hand, in Release.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKORVA_BUILD_TESTS=ON -DKORVA_BUILD_BENCHMARKS=ON
cmake --build build/test -j "$(nproc)"

# Editor tests need a display; a private Xvfb gives them one on a headless machine.
cd build/test
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)"

# The unit tests again on the optimised build the plug-in ships with (Release flags): the fast paths
# must give the same results when the compiler inlines, vectorises and drops what a debug build keeps.
cd "$root"
cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release -DKORVA_BUILD_TESTS=ON -DKORVA_BUILD_HOST_TEST=OFF
cmake --build build/test-release --target KorvaUnitTests -j "$(nproc)"
cd build/test-release
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)"
