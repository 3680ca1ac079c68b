#!/usr/bin/env bash
# Start-up benchmark: the calculator's window against an empty Qt window of the
# same size and title (the floor), that window with one Chinese caption in
# the system's font (the floor of showing Chinese at all), and the window with
# the calculator's 84 controls as plain Qt widgets in its own font and no logic
# (the floor of this form), each started RUNS times (default 30) under a
# private Xvfb, which runs the real X11 platform plugin a desktop user gets
# (the offscreen platform would skip the X connection and the plugin load, a
# large part of a real start). Prints the median time to the first painted
# frame, the median peak RSS, and each one's ratio and difference to the
# floor; last, the calculator against the floor of its form, with the goals:
# at most 1.05 times its time and 1 MB more memory.
#
#   bench/startup.sh [RUNS]        after `make test`; BUILD_DIR=build by default
set -euo pipefail

runs=${1:-30}
[ "$runs" -ge 20 ] 2>/dev/null || { echo "RUNS must be 20 or more, for a median worth the name" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${BUILD_DIR:-$root/build}/bench
for exe in startup_runner startup_probe_empty startup_probe_caption startup_probe_form \
    startup_probe_tovalin; do
    [ -x "$bin/$exe" ] || { echo "$bin/$exe is missing: run make test first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then  # Qt warns on every start without one
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

"$bin/startup_runner" -x "Chinese caption, system font=$bin/startup_probe_caption" \
    -f "form, no logic=$bin/startup_probe_form" -g 1.05,1 \
    "$runs" "$bin/startup_probe_empty" "$bin/startup_probe_tovalin"
