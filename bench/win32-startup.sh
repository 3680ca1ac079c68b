#!/usr/bin/env bash
# Windows start-up benchmark: tovalin.exe's window against an empty Win32
# window of the same class style, title, place and size, each started RUNS
# times (default 30) under Wine on a private Xvfb. Prints the median time
# from starting the process to its first complete frame (and the range), the
# median peak RSS, the time ratio and the .exe's size.
#
#   bench/win32-startup.sh [RUNS]   after `make windows`; BUILD_DIR=build-windows by default
#
# BENCH_FLOOR=controls compares the calculator with a window of its 84
# controls bare instead (bench/win32/probe_controls.cpp): what is left is the
# cost of the calculator's own work, apart from having that many windows.
# BENCH_FLOOR=form runs those bare controls, the form's floor (the same
# controls in the calculator's fonts, with its list items and ticks at start:
# bench/win32/probe_form.cpp) and the calculator, and holds the calculator to
# 1.05 times the form's floor and 0.5 MB more memory.
#
# Both run in the build's test prefix with its Wine server kept running
# (`wineserver -p`) and warm, so neither pays for starting Wine's server and
# system processes; what is measured is a program's own start under a running
# Wine. The clock is a native runner's (bench/startup_runner.cpp, built here
# with the host's c++), outside Wine.
#
# Everything (Xvfb, the Wine server, the probes) runs on one CPU, CPU 0 unless
# BENCH_CPU says otherwise (BENCH_CPU= turns it off). A Windows program
# under Wine asks the Wine server for nearly everything a window does, one
# round trip at a time; on a virtual machine each round trip between two
# CPUs can wait ~100 us for the other one to wake, against ~12 us on one, and
# the start-ups then measure the hypervisor more than the programs.
set -euo pipefail

cpu=${BENCH_CPU-0}
if [ -n "$cpu" ] && [ -z "${TOVALIN_BENCH_PINNED:-}" ]; then
    TOVALIN_BENCH_PINNED=1 exec taskset -c "$cpu" "$0" "$@"
fi

runs=${1:-30}
[ "$runs" -ge 20 ] 2>/dev/null || { echo "RUNS must be 20 or more, for a median worth the name" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${BUILD_DIR:-$root/build-windows}")
bin=$build/bench/win32
exe=$build/src/frontends/win32/tovalin.exe
form_floor=()
case ${BENCH_FLOOR:-empty} in
empty) floor=$bin/startup_probe_empty.exe floor_name="empty window" ;;
controls) floor=$bin/startup_probe_controls.exe floor_name="bare controls" ;;
form)
    floor=$bin/startup_probe_controls.exe floor_name="bare controls"
    form_floor=(-f "form, fonts and items=$bin/startup_probe_form.exe" -g 1.05,0.5)
    ;;
*) echo "BENCH_FLOOR is empty, controls or form" >&2; exit 2 ;;
esac
for f in "$floor" "$bin/startup_probe_form.exe" "$bin/startup_probe_tovalin.exe" "$exe"; do
    [ -f "$f" ] || { echo "$f is missing: run make windows first" >&2; exit 1; }
done

# The Linux benchmark's runner, built here with the host's c++: the cross
# build makes Windows programs only.
runner=$bin/startup_runner
if [ ! -x "$runner" ] || [ "$root/bench/startup_runner.cpp" -nt "$runner" ]; then
    c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -o "$runner" "$root/bench/startup_runner.cpp"
fi

export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no menu entries in ~/.local
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$root/tests/win32/wine_prefix.sh" "$WINEPREFIX" >/dev/null
fi

work=$(mktemp -d)
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# The server and Wine's own processes, started once and kept, with none of
# the runner's pipes: a probe's stdout must close when the probe ends.
wineserver -k 2>/dev/null || true
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1

"$runner" -l wine "${form_floor[@]}" "$runs" "$floor" "$bin/startup_probe_tovalin.exe" "$floor_name"
echo "tovalin.exe: $(stat -c %s "$exe" | awk '{ printf "%.0f KiB", $1 / 1024 }')"
