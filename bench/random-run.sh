#!/usr/bin/env bash
# The long random run: user events on the headless form, each followed by a
# comparison of everything the user sees with the reference (tests/model/).
# `make test` runs 20,000 such events; this runs a million by default, in runs
# of 1000 events from consecutive seeds. A divergence prints its seed and the
# shortest event list that shows it, and the script fails.
#
#   bench/random-run.sh [first-seed [events]]     # defaults: 1 1000000
#   BUILD_DIR=build-x bench/random-run.sh 5000 200000
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
events=${2:-1000000}
build=${BUILD_DIR:-build}

./scripts/install-deps test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVALIN_WERROR=ON > /dev/null
cmake --build "$build" -j "$(nproc)" --target random_run
"$build/tests/random_run" --seed "$seed" --events "$events"
