#!/usr/bin/env bash
# Loads a built KORVA.vst3 into Debian's Ardour 7 without its interface (ardour7-lua, Dummy backend),
# saves an Ardour preset of it, loads that preset back, and saves and reopens the session. A host
# that stops answering is ended after a minute and the run fails. It runs in a temporary home of its
# own: the user's ~/.vst3 and settings are never touched.
#   bash tools/ardour/preset-round-trip.sh build/test/KORVA_artefacts/Debug/VST3/KORVA.vst3
set -euo pipefail
bundle="$(realpath "${1:?the KORVA.vst3 to load}")"
here="$(cd "$(dirname "$0")" && pwd)"

command -v ardour7-lua > /dev/null || { echo "needs Debian's ardour package" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A home of its own, so that a KORVA installed in the user's ~/.vst3, Ardour's settings and scan
# index (XDG folders) and the plug-in's own files stay as they are.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"

# Ardour finds VST3 plug-ins in $HOME/.vst3, and lists them once its scanner has indexed them.
cp -a "$bundle" "$HOME/.vst3/KORVA.vst3"  # its own times, older than the scan's index
LD_LIBRARY_PATH=/usr/lib/ardour7 xvfb-run -a /usr/lib/ardour7/ardour-vst3-scanner -f -q "$HOME/.vst3/KORVA.vst3" > /dev/null 2>&1
sleep 1  # the index is read by its time, to the second

start=$(date +%s.%N)
status=0
KORVA_ARDOUR_SESSION="$work/session" timeout 60 xvfb-run -a ardour7-lua "$here/preset-round-trip.lua" \
    > "$work/log" 2>&1 || status=$?
grep '^korva: ' "$work/log" || true
printf 'korva: ardour7-lua ended with %s after %.1f s\n' "$status" "$(echo "$(date +%s.%N) - $start" | bc)"
[ "$status" -eq 0 ] && grep -q '^korva: done' "$work/log"
