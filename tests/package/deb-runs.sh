#!/usr/bin/env bash
# The .deb, unpacked into an empty folder, runs from there: headless, and in a window
# (when there is a display) where it draws a frame of the home page.
#   deb-runs.sh CPACK_CONFIG
set -euo pipefail
config=$1
work=$(mktemp -d)
# Under the sanitizer build the display's libraries keep memory to the end of the process;
# leaks are the unit tests' business, the install layout is this one's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
trap 'rm -rf "$work"' EXIT

cpack --config "$config" -G DEB -B "$work/pack" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pack/skybolt_*.deb)
dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/bin/skybolt"
[ -x "$program" ] || { echo "no usr/bin/skybolt in $deb"; exit 1; }

# Nothing outside the unpacked folder points at assets, and the run starts elsewhere.
cd "$work"
env -u SKYBOLT_ASSETS "$program" --headless --seconds 3 --data-dir "$work/data" --report "$work/headless.json" \
  >"$work/headless.log" 2>&1 || { echo "the headless run failed:"; cat "$work/headless.log"; exit 1; }
grep -q "\"assets\": *\"$work/root/usr/share/skybolt\"" "$work/headless.json" ||
  { echo "assets not taken from the package:"; cat "$work/headless.json"; exit 1; }

if [ -n "${DISPLAY:-}" ]; then
  env -u SKYBOLT_ASSETS SDL_AUDIODRIVER=dummy "$program" --frames 30 --data-dir "$work/data" \
    --screenshot "$work/frame.png" --report "$work/window.json" >"$work/window.log" 2>&1 ||
    { echo "the window run failed:"; cat "$work/window.log"; exit 1; }
  size=$(stat -c %s "$work/frame.png")
  # A drawn home page (sky, hills, title, buttons) is far bigger than an empty frame.
  [ "$size" -gt 20000 ] || { echo "the frame looks empty ($size bytes)"; exit 1; }
  grep -q '"clipsMissing": *\[\]' "$work/window.json" || { echo "clips missing:"; cat "$work/window.json"; exit 1; }
fi
echo "the package runs from $work/root"
