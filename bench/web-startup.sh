#!/usr/bin/env bash
# Web start-up benchmark: the page against a static HTML page of the same 84
# controls and no script, loaded in turn RUNS times each (default 60) in
# headless Chromium with the HTTP cache and the service worker bypassed.
# Prints the medians and ranges of the time until the form is shown (both)
# and until the page's module has taken it over (ready), the ratios of shown
# to shown, of ready to the static page's shown and of the page's gzipped
# download to 80 KB, each against its goal. A third page is loaded in turn:
# the site with a module that only says ready (the module floor), and the
# page is also given against it.
#
#   bench/web-startup.sh [RUNS]     after `make web`; WEB_DIR=build-web by default
set -euo pipefail

runs=${1:-60}
[ "$runs" -ge 20 ] 2>/dev/null || { echo "RUNS must be 20 or more, for a median worth the name" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
web=${WEB_DIR:-$root/build-web}
for f in site/index.html bench/static-form.html bench/module-floor/tovalin.wasm; do
    [ -f "$web/$f" ] || { echo "$web/$f is missing: run make web first" >&2; exit 1; }
done
# Debian's Selenium, whatever other Python comes first on PATH.
exec /usr/bin/python3 "$root/bench/web/web_startup.py" "$runs" "$web/site" "$web/bench/static-form.html" \
    "$web/bench/module-floor"
