#!/usr/bin/env bash
# What a phone user waits for: the published page, its markup with the
# scripts taken out and the site with a module that only says ready (the
# module floor), loaded in turn RUNS rounds (default 5, 5 at least) in
# headless Chromium slowed as DevTools slows it: the processor by the host's
# Lighthouse benchmarkIndex over a low-tier phone's 264 (at least 4 times),
# Lighthouse's applied slow 4G, a phone's screen; first visits, served
# gzipped from the loopback. Prints first paint, largest paint and ready for
# each, their ratios against the goals, the multiplier and the module's
# gzipped size. A benchmark, not a test: `make test` does not run it. Run it
# on a quiet machine.
#
#   bench/web-phone.sh [RUNS]    after `make web`; WEB_DIR=build-web by default
#
# PHONE_SLOWDOWN=X slows the processor X times instead of calibrating.
set -euo pipefail

runs=${1:-5}
[ "$runs" -ge 5 ] 2>/dev/null || { echo "RUNS must be 5 or more, for a median worth the name" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
web=$(cd "${WEB_DIR:-$root/build-web}" && pwd)
# The tests' pinned Lighthouse measures the host's benchmarkIndex.
cli=$web/tests/web/npm/node_modules/lighthouse/cli/index.js
for f in site/index.html bench/static-form.html bench/module-floor/tovalin.wasm; do
    [ -f "$web/$f" ] || { echo "$web/$f is missing: run make web first" >&2; exit 1; }
done
[ -f "$cli" ] || { echo "$cli is missing: run make web first" >&2; exit 1; }
# Debian's Selenium, whatever other Python comes first on PATH.
exec /usr/bin/python3 "$root/bench/web/phone.py" "$runs" "$web/site" "$web/bench/static-form.html" \
    "$web/bench/module-floor" "$cli"
