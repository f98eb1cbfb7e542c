#!/usr/bin/env bash
# Installs the Debian packages that building and testing KORVA needs, skipping what is there.
set -euo pipefail

packages=(build-essential cmake pkg-config patch juce-modules-source libgtest-dev libbenchmark-dev libexpat1-dev)
if [ "${1:-}" = "--tests" ]; then
    # clang and its sanitizer runtimes build the parsers' tests under ASan and UBSan.
    packages+=(xvfb xauth clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
