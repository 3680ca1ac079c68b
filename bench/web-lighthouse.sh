#!/usr/bin/env bash
# Lighthouse benchmark on the same low-tier phone on any host: the host's
# Lighthouse benchmarkIndex measured first, the processor slowed by it over
# a low-tier phone's 264 (at least 4 times), slow 4G. The published page, the
# same markup with its scripts taken out, and the site with a module that
# only says ready (the module floor), served gzipped from the loopback and
# audited in turn RUNS rounds (default 5, 5 at least), the order turned about
# every round; each once with simulated throttling and once with the
# processor really slowed, for its trace. Prints the multiplier with every
# figure, the category scores and metrics, the page's against its markup's
# with the goals, the longest main-thread task after the first contentful
# paint, and the download gzipped. A benchmark, not a test: `make test` does
# not run it. Run it on a quiet machine.
#
#   bench/web-lighthouse.sh [RUNS]    after `make web`; WEB_DIR=build-web by default
#
# LIGHTHOUSE_KEEP=DIR keeps every report and trace there. CHROME_PATH picks
# the browser (Debian's chromium by default). With --applied first, it runs
# bench/web-phone.sh's benchmark instead, which needs the same build.
set -euo pipefail

bench=lighthouse.py
if [ "${1:-}" = --applied ]; then
    bench=phone.py
    shift
fi
runs=${1:-5}
[ "$runs" -ge 5 ] 2>/dev/null || { echo "RUNS must be 5 or more, for a median worth the name" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
web=$(cd "${WEB_DIR:-$root/build-web}" && pwd)
# The tests' pinned Lighthouse, which the web build installs with npm ci.
cli=$web/tests/web/npm/node_modules/lighthouse/cli/index.js
for f in site/index.html bench/static-form.html bench/module-floor/tovalin.wasm; do
    [ -f "$web/$f" ] || { echo "$web/$f is missing: run make web first" >&2; exit 1; }
done
[ -f "$cli" ] || { echo "$cli is missing: run make web first" >&2; exit 1; }
if [ "$bench" = phone.py ]; then
    # Debian's Selenium, whatever other Python comes first on PATH.
    exec /usr/bin/python3 "$root/bench/web/phone.py" "$runs" "$web/site" "$web/bench/static-form.html" \
        "$web/bench/module-floor" "$cli"
fi
exec /usr/bin/python3 "$root/bench/web/lighthouse.py" "$runs" "$web/site" "$web/bench/static-form.html" \
    "$cli" "$web/bench/module-floor" ${LIGHTHOUSE_KEEP:+"$LIGHTHOUSE_KEEP"}
