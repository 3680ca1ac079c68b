"""What a phone user waits for: the page, its scriptless markup and the module
floor on a low-tier phone, with the throttling applied to a real browser.

Lighthouse's simulated throttling (web-lighthouse.sh) runs the page at full
speed and models a phone from the trace; that model counts a fetch started
before the first frame against the largest paint, whatever the fetch
actually delays. Here the browser itself is slowed, as DevTools does: the
processor by the host's Lighthouse benchmarkIndex over a low-tier phone's
264 (at least four times), the link to Lighthouse's applied slow 4G
(562.5 ms a request, 1474.56 kbit/s down, 607.5 up), a 412x823 screen at
1.75x. What shows when is then what the phone would show.

Three pages, served gzipped from the loopback, are loaded in turn each round,
the order turned about every round: the page as published, the same markup
with its scripts taken out (the least any page showing this form can do) and
the site with the module floor in place of the calculator's module, started
by the same loader, so fetched the way the page fetches its own. Every load
is a first visit: the browser's cache is cleared and disabled, the service
worker bypassed, the origin's storage cleared. Each load gives its first
contentful paint, its largest contentful paint (the last candidate the
browser reported once the page is ready) and, with a module, when the page
says it is ready (data-tovalin="ready"), all from navigation start. Prints
the medians and ranges, the ratios against the goals, the multiplier, and the
module's size gzipped.

    phone.py RUNS SITE_DIR STATIC_PAGE MODULE_FLOOR_DIR LIGHTHOUSE_CLI

PHONE_SLOWDOWN=X skips the calibration and slows the processor X times.
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # nothing written into the source tree
import harness  # noqa: E402  (the loopback server and headless Chromium)
import lighthouse  # noqa: E402  (the gzipping server and the host's benchmarkIndex)

# Lighthouse's applied slow 4G (its DevTools throttling): the simulated
# link's 150 ms round trip and 1.6 Mbit/s down, 750 kbit/s up, with the
# factors Lighthouse applies to a real browser's.
SLOW_4G = {"offline": False, "latency": 562.5,
           "downloadThroughput": 1474.56 * 1024 / 8, "uploadThroughput": 607.5 * 1024 / 8}
# Lighthouse's phone screen.
PHONE_SCREEN = {"width": 412, "height": 823, "deviceScaleFactor": 1.75, "mobile": True}
# The page against its markup and against the module floor; the module
# (script and WebAssembly) gzipped, in bytes.
GOAL_LARGEST_PAINT = 1.05
GOAL_READY = 1.10
GOAL_MODULE_BYTES = 34000
LEAST_ROUNDS = 5

# Before the page's own first script: the paints as the browser reports them
# and when the page says it is ready, from navigation start.
PROBE = """
(() => {
  window.__paints = {lcp: null};
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        window.__paints.lcp = e.renderTime || e.startTime;
        const el = e.element;
        window.__paints.what = (el ? el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') : '?') + ' ' + e.size;
      }
    }).observe({type: 'largest-contentful-paint', buffered: true});
  } catch (e) {}
  new MutationObserver(() => {
    if (window.__ready === undefined && document.documentElement.dataset.tovalin === 'ready')
      window.__ready = performance.now();
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-tovalin']});
})();
"""

# Once the page is loaded (and ready, with a module), the largest paint is
# the last candidate reported after the next two frames. A slowed browser may
# report its first paint a few frames after the load event: frames are
# awaited until both paints are there (a bounded number, so that a page that
# never paints still ends the run with its reason).
SETTLED = """
const done = arguments[arguments.length - 1];
const fcp = () => performance.getEntriesByName('first-contentful-paint')[0];
let frames = 0;
const settle = () => {
  if ((!fcp() || window.__paints.lcp === null) && ++frames < 600) return requestAnimationFrame(settle);
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {
    done([fcp() ? fcp().startTime : null, window.__paints.lcp,
          window.__ready === undefined ? null : window.__ready, window.__paints.what]);
  }, 0)));
};
settle();
"""


def host_slowdown(cli, static_url, reports):
    """The host's benchmarkIndex as Lighthouse measures it (the median of
    three runs of the markup) and the multiplier it gives."""
    indexes = []
    for i in range(3):
        out = os.path.join(reports, "calibrate-%d.json" % (i + 1))
        report = lighthouse.audit(cli, static_url, out, categories=("performance",))
        indexes.append(report.get("environment", {}).get("benchmarkIndex"))
    index = statistics.median(indexes)
    return index, indexes, max(lighthouse.LEAST_SLOWDOWN, index / lighthouse.LOW_TIER_PHONE_INDEX)


def throttle(browser, slowdown):
    cdp = browser.driver.execute_cdp_cmd
    cdp("Network.enable", {})
    cdp("Network.setCacheDisabled", {"cacheDisabled": True})
    cdp("Network.setBypassServiceWorker", {"bypass": True})
    cdp("Network.emulateNetworkConditions", SLOW_4G)
    cdp("Emulation.setCPUThrottlingRate", {"rate": slowdown})
    cdp("Emulation.setDeviceMetricsOverride", PHONE_SCREEN)
    cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    cdp("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})


def load(browser, url, origin, with_module):
    """One first visit of url: (first paint, largest paint, ready or None)
    in ms, and what the largest paint painted (element and area)."""
    cdp = browser.driver.execute_cdp_cmd
    browser.driver.get("about:blank")
    cdp("Network.clearBrowserCache", {})
    cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
    browser.driver.get(url)
    browser.wait(lambda: browser.js(
        "return document.readyState === 'complete'"
        + (" && window.__ready !== undefined" if with_module else "")),
        timeout=60, message="%s never loaded%s" % (url, " or got ready" if with_module else ""))
    first, largest, ready, what = browser.driver.execute_async_script(SETTLED)
    if first is None or largest is None:
        sys.exit("%s reported no paint" % url)
    return first, largest, ready, what


def spread(values):
    return "%6.0f ms (%.0f-%.0f)" % (statistics.median(values), min(values), max(values))


def gzipped(path):
    """The size with `gzip -9`, which the goal is counted in: Python's zlib
    at the same level makes .wasm some 1 % larger."""
    with open(path, "rb") as f:
        return len(subprocess.run(["gzip", "-9cn"], stdin=f, capture_output=True, check=True).stdout)


def main():
    runs, site, static, module_floor, cli = (int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4],
                                             sys.argv[5])
    if runs < LEAST_ROUNDS:
        sys.exit("at least %d rounds, for a median worth the name" % LEAST_ROUNDS)
    root = tempfile.mkdtemp(prefix="tovalin-phone-")
    reports = tempfile.mkdtemp(prefix="tovalin-phone-reports-")
    try:
        shutil.copytree(site, root, dirs_exist_ok=True)
        shutil.copy(static, os.path.join(root, "static.html"))
        harness.copy_with_module(site, module_floor, os.path.join(root, "module-floor"))
        pages = ["page", "static", "floor"]
        with harness.serve(root, lighthouse.CompressingHandler) as server:
            urls = {"page": server.base, "static": server.base + "static.html",
                    "floor": server.base + "module-floor/"}
            if os.environ.get("PHONE_SLOWDOWN"):
                slowdown = float(os.environ["PHONE_SLOWDOWN"])
                calibration = "PHONE_SLOWDOWN"
            else:
                index, indexes, slowdown = host_slowdown(cli, urls["static"], reports)
                calibration = "host benchmarkIndex %.0f (%s) over a low-tier phone's %d" % (
                    index, ", ".join("%.0f" % i for i in indexes), lighthouse.LOW_TIER_PHONE_INDEX)
            print("the processor slowed x%.2f: %s" % (slowdown, calibration), file=sys.stderr, flush=True)
            origin = server.base.rstrip("/")
            results = {name: [] for name in pages}
            browser = harness.Browser()
            try:
                throttle(browser, slowdown)
                for name in pages:  # the browser's own first-start costs, not counted
                    load(browser, urls[name], origin, name != "static")
                for run in range(runs):
                    # Turn about which goes first, so that none always follows another.
                    order = pages[run % len(pages):] + pages[:run % len(pages)]
                    for name in order:
                        results[name].append(load(browser, urls[name], origin, name != "static"))
                        first, largest, ready, what = results[name][-1]
                        print("  x%.2f round %d %-6s first paint %5.0f  largest %5.0f (%s)  ready %s" % (
                            slowdown, run + 1, name, first, largest, what,
                            "    -" if ready is None else "%5.0f" % ready), file=sys.stderr, flush=True)
            finally:
                browser.quit()

        print("a low-tier phone, applied throttling: the processor slowed x%.2f (%s), slow 4G "
              "(562.5 ms, 1474.56/607.5 kbit/s), 412x823 at 1.75x; %d rounds, each page in turn, "
              "first visits served gzipped from the loopback" % (slowdown, calibration, runs))
        print("median (range), x%.2f" % slowdown)
        print("%-8s %-24s %-24s %-24s" % ("", "first paint", "largest paint", "ready"))
        median = {}
        for name in pages:
            rows = results[name]
            columns = [[r[i] for r in rows] for i in range(3)]
            median[name] = [statistics.median(c) if c[0] is not None else None for c in columns]
            print("%-8s %-24s %-24s %-24s" % (name, spread(columns[0]), spread(columns[1]),
                                              spread(columns[2]) if columns[2][0] is not None else "-"))

        def verdict(value, goal):
            return "goal at most %.2f: %s" % (goal, "met" if value <= goal else "NOT met")

        page, static_page, floor = median["page"], median["static"], median["floor"]
        print()
        print("ratios of medians, x%.2f:" % slowdown)
        print("  first paint    page/markup %.2f   floor/markup %.2f" % (
            page[0] / static_page[0], floor[0] / static_page[0]))
        print("  largest paint  page/markup %.2f   floor/markup %.2f   %s" % (
            page[1] / static_page[1], floor[1] / static_page[1],
            verdict(page[1] / static_page[1], GOAL_LARGEST_PAINT)))
        print("  ready          page/floor  %.2f   floor/markup's largest paint %.2f   %s" % (
            page[2] / floor[2], floor[2] / static_page[1], verdict(page[2] / floor[2], GOAL_READY)))

        module = {re.sub(r"\.[0-9a-f]{16}", "", n): gzipped(os.path.join(site, n))
                  for n in sorted(os.listdir(site)) if re.fullmatch(r"tovalin\.[0-9a-f]{16}\.(js|wasm)", n)}
        floor_module = sum(gzipped(os.path.join(module_floor, n)) for n in ("tovalin.js", "tovalin.wasm"))
        total = sum(module.values())
        print("  module, gzip -9: %d bytes (%s), the floor's %d   goal at most %d: %s" % (
            total, ", ".join("%s %d" % item for item in module.items()), floor_module, GOAL_MODULE_BYTES,
            "met" if total <= GOAL_MODULE_BYTES else "NOT met"))
    finally:
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(reports, ignore_errors=True)


if __name__ == "__main__":
    main()
