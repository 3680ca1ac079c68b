#!/usr/bin/env bash
# Lighthouse benchmark: the published page against the same markup with its
# scripts taken out (the web start-up benchmark's static page), both served
# gzipped from the loopback and audited in turn RUNS times each (default 5,
# 3 at least) with Lighthouse's phone and desktop presets. Prints the
# category scores, total blocking time and the paints side by side, and the
# page's ratios to its markup against their goals. A benchmark, not a test:
# `make test` does not run it.
#
#   bench/web-lighthouse.sh [RUNS]    after `make web`; WEB_DIR=build-web by default
#
# LIGHTHOUSE_KEEP=DIR keeps every report there as JSON. CHROME_PATH picks
# the browser (Debian's chromium by default).
set -euo pipefail

runs=${1:-5}
[ "$runs" -ge 3 ] 2>/dev/null || { echo "RUNS must be 3 or more, for a median worth the name" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
web=$(cd "${WEB_DIR:-$root/build-web}" && pwd)
# The tests' pinned Lighthouse, which the web build installs with npm ci.
cli=$web/tests/web/npm/node_modules/lighthouse/cli/index.js
for f in site/index.html bench/static-form.html; do
    [ -f "$web/$f" ] || { echo "$web/$f is missing: run make web first" >&2; exit 1; }
done
[ -f "$cli" ] || { echo "$cli is missing: run make web first" >&2; exit 1; }
exec /usr/bin/python3 "$root/bench/web/lighthouse.py" "$runs" "$web/site" "$web/bench/static-form.html" \
    "$cli" ${LIGHTHOUSE_KEEP:+"$LIGHTHOUSE_KEEP"}
