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
#   bench/startup.sh instructions  the instructions each runs to its first frame
#
# The second counts, under valgrind's callgrind, one run of each: a busy
# machine spreads the times, but hardly the counts, so compare builds or
# probes on a shared machine with these.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = instructions ]; then
    runs=
    "$root/scripts/install-deps" bench
else
    runs=${1:-30}
    [ "$runs" -ge 20 ] 2>/dev/null || { echo "RUNS must be 20 or more, for a median worth the name" >&2; exit 2; }
fi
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

if [ -z "$runs" ]; then
    echo "instructions to the first frame, one run each under callgrind"
    counts=()
    for probe in "empty window=empty" "Chinese caption, system font=caption" \
        "form, no logic=form" "calculator=tovalin"; do
        valgrind --tool=callgrind --callgrind-out-file=/dev/null \
            "$bin/startup_probe_${probe#*=}" >/dev/null 2>"$work/callgrind.log"
        count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind.log")
        [ -n "$count" ] || { cat "$work/callgrind.log" >&2; exit 1; }
        counts+=("$count")
        printf '%-30s %8.1f million\n' "${probe%=*}" "$(echo "$count" | awk '{ print $1 / 1e6 }')"
    done
    awk -v empty="${counts[0]}" -v caption="${counts[1]}" -v form="${counts[2]}" \
        -v calculator="${counts[3]}" 'BEGIN {
        printf "Chinese caption, system font: %.2f times the empty window\n", caption / empty
        printf "form, no logic: %.2f times the empty window\n", form / empty
        printf "calculator: %.2f times the empty window\n", calculator / empty
        ratio = calculator / form
        printf "calculator against form, no logic: %.3f (goal 1.05: %s)\n", ratio,
            ratio <= 1.05 ? "met" : "missed"
    }'
    exit 0
fi

"$bin/startup_runner" -x "Chinese caption, system font=$bin/startup_probe_caption" \
    -f "form, no logic=$bin/startup_probe_form" -g 1.05,1 \
    "$runs" "$bin/startup_probe_empty" "$bin/startup_probe_tovalin"
