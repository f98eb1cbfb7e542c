#!/usr/bin/env bash
# Loads a built KORVA.vst3 into Debian's Ardour 7 without its interface (ardour7-lua, Dummy backend),
# saves an Ardour preset of it, loads that preset back, and saves and reopens the session. A host
# that stops answering is ended after a minute and the run fails.
#   bash tools/ardour/preset-round-trip.sh build/test/KORVA_artefacts/Debug/VST3/KORVA.vst3
set -euo pipefail
bundle="$(realpath "${1:?the KORVA.vst3 to load}")"
here="$(cd "$(dirname "$0")" && pwd)"

command -v ardour7-lua > /dev/null || { echo "needs Debian's ardour package" >&2; exit 2; }

# Ardour finds VST3 plug-ins in ~/.vst3, and lists them once its scanner has indexed them.
mkdir -p ~/.vst3
rm -rf ~/.vst3/KORVA.vst3
cp -a "$bundle" ~/.vst3/KORVA.vst3  # its own times, older than the scan's index
LD_LIBRARY_PATH=/usr/lib/ardour7 xvfb-run -a /usr/lib/ardour7/ardour-vst3-scanner -f -q ~/.vst3/KORVA.vst3 > /dev/null 2>&1
sleep 1  # the index is read by its time, to the second

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
status=0
KORVA_ARDOUR_SESSION="$work/session" timeout 60 xvfb-run -a ardour7-lua "$here/preset-round-trip.lua" \
    > "$work/log" 2>&1 || status=$?
grep '^korva: ' "$work/log" || true
printf 'korva: ardour7-lua ended with %s after %.1f s\n' "$status" "$(echo "$(date +%s.%N) - $start" | bc)"
[ "$status" -eq 0 ] && grep -q '^korva: done' "$work/log"
