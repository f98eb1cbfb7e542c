#!/usr/bin/env bash
# Builds the unit tests, the host test and the VST3 they load, and runs them through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencies.sh --tests
# The benchmarks are built too, so they keep compiling; they run only by hand, in Release.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKORVA_BUILD_TESTS=ON -DKORVA_BUILD_BENCHMARKS=ON
cmake --build build/test -j "$(nproc)"

# Editor tests need a display; a private Xvfb gives them one on a headless machine.
cd build/test
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)"
