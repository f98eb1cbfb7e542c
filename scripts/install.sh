#!/usr/bin/env bash
# Builds the Release KORVA.vst3 and installs it into ~/.vst3, where Linux hosts look for plug-ins.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencies.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVA_FULL_LTO=ON
cmake --build build/release --target KORVA_VST3 -j "$(nproc)"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/KORVA.vst3"
cp -R build/release/KORVA_artefacts/Release/VST3/KORVA.vst3 "$HOME/.vst3/"
echo "Installed $HOME/.vst3/KORVA.vst3"
