#!/usr/bin/env bash
# The long differential run: COUNT random user events from SEED on one front
# end's real window and on the headless form, every control of the window
# compared with the form's after each event (tests/model/shown.h). `make
# test` runs a few thousand events on the Qt window and a few hundred under
# Wine; this runs as many as asked. A divergence prints the shortest event
# list that shows it and the first control that differs, and the script fails.
#
#   bench/differential-run.sh qt|win32|web [SEED [COUNT]]     # defaults: 1 20000
#
# BUILD_DIR (qt), WINDOWS_DIR (win32) or WEB_DIR (web) point at another build
# directory. The page runs in ENGINE (chromium by default; firefox, webkit),
# from an even seed: the page shows a decimal point for the browser's
# English, and odd seeds make the runs with a decimal comma (an odd SEED is
# taken as the next even one). The page's divergence lists every event up to
# it, unshrunk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
front=${1:-}
seed=${2:-1}
count=${3:-20000}
export TOVALIN_DIFFERENTIAL="$seed $count"

case $front in
qt)
    build=${BUILD_DIR:-$root/build}
    "$root/scripts/install-deps" test
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVALIN_WERROR=ON \
        -DBUILD_TESTING=ON > /dev/null
    cmake --build "$build" -j "$(nproc)" --target gui_differential
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= \
        "$build/tests/gui_differential"
    ;;
win32)
    build=$(realpath -m "${WINDOWS_DIR:-$root/build-windows}")
    "$root/scripts/install-deps" windows
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVALIN_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" > /dev/null
    cmake --build "$build" -j "$(nproc)" --target win32_differential
    export WINEPREFIX=$build/wineprefix
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$root/tests/win32/wine_prefix.sh" "$WINEPREFIX" > /dev/null
    fi
    status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$root/scripts/wine-run" "$build/tests/win32/win32_differential.exe" || status=$?
    wineserver -k 2> /dev/null || true
    exit $status
    ;;
web)
    build=$(realpath -m "${WEB_DIR:-$root/build-web}")
    engine=${ENGINE:-chromium}
    seed=$(( seed + seed % 2 ))
    "$root/scripts/install-deps" web
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DTOVALIN_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" > /dev/null
    cmake --build "$build" -j "$(nproc)"
    runs=$build/tests/web/differential-$seed-$count.json
    node "$build/tests/web/differential_json.js" "$seed" "$count" > "$runs"
    TOVALIN_NPM_DIR=$build/tests/web/npm node --test-reporter=tap \
        "$root/tests/web/differential_test.mjs" --engine "$engine" --group Differential \
        --site "$build/site" --differential-json "$runs"
    ;;
*)
    echo "usage: $0 qt|win32|web [SEED [COUNT]]" >&2
    exit 2
    ;;
esac
