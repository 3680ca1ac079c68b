"""Start-up of the web page against its floor, a static page of the same form.

Both pages are served from the loopback and loaded alternately in one headless
Chromium, with the HTTP cache and the service worker bypassed, so every load
downloads and compiles everything as a first visit does. Both hold the form in
their markup; the floor has no script. A load's "shown" is the first frame
painted once every control of the form is in the document with all its
initial items; the page's "ready" is when the module has taken the form over
(data-tovalin="ready"). The same observer, installed before either page's
first byte is parsed, times both. Prints medians, ranges, the three ratios
against their goals, and the gzipped bytes each page downloads.

With MODULE_FLOOR_DIR (a tovalin.js and tovalin.wasm that only say ready,
see probe_module.cpp), a third page is loaded in turn with the two: the site
with that module in place of the calculator's. It is the least any page
that starts a module of this kind, as this one must, can do; the page's
shown and ready are also given against it.

    web_startup.py RUNS SITE_DIR STATIC_PAGE [MODULE_FLOOR_DIR]
"""

import gzip
import html.parser
import json
import os
import re
import shutil
import statistics
import sys
import tempfile
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402  (the loopback server and headless Chromium)


class FormOfPage(html.parser.HTMLParser):
    """The ids of the static page's form elements, and each list's number of
    items."""

    def __init__(self):
        super().__init__()
        self.ids, self.lists, self.current = [], {}, None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs and tag not in ("option",):
            self.ids.append(attrs["id"])
        if tag == "select":
            self.current = attrs["id"]
            self.lists[self.current] = 0
        elif tag == "option" and self.current:
            self.lists[self.current] += 1

    def handle_endtag(self, tag):
        if tag == "select":
            self.current = None


# Runs before the page's own first script. A MutationObserver is called after
# every batch of insertions; the time is since navigation start. The frame
# painted after the whole form is there is when it is shown.
PROBE = """
(() => {
  const ids = %s, lists = %s;
  const whole = () => ids.every((id) => document.getElementById(id)) &&
    Object.entries(lists).every(([id, n]) => document.getElementById(id).options.length >= n);
  const observer = new MutationObserver(() => {
    if (window.__whole === undefined && whole()) {
      window.__whole = performance.now();
      observer.disconnect();
      // A task posted from the frame's callback runs once the frame has been
      // painted. At the highest priority it runs before whatever else the
      // page queued in that frame, which would otherwise be timed as if the
      // frame had taken that long.
      requestAnimationFrame(() => {
        const painted = () => { window.__shown = performance.now(); };
        if (window.scheduler && scheduler.postTask) {
          scheduler.postTask(painted, {priority: 'user-blocking'});
        } else {
          const channel = new MessageChannel();
          channel.port1.onmessage = painted;
          channel.port2.postMessage(0);
        }
      });
    }
  });
  observer.observe(document, {childList: true, subtree: true});
  new MutationObserver(() => {
    if (window.__ready === undefined && document.documentElement.dataset.tovalin === 'ready')
      window.__ready = performance.now();
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-tovalin']});
  // The takeover: every call of the module's start(), which the loader
  // hands whenShown(), timed and added up.
  window.__takeover = 0;
  Object.defineProperty(window, 'Module', {configurable: true, set(module) {
    delete window.Module;
    window.Module = module;
    const whenShown = module.whenShown;
    if (whenShown) module.whenShown = (start) => whenShown(() => {
      const began = performance.now();
      try { return start(); } finally { window.__takeover += performance.now() - began; }
    });
  }});
})();
"""

# What the page is held to, against the static page (times) or in bytes.
GOALS = {"shown": 1.05, "ready": 1.25, "download": 80 * 1024}


def gzipped_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9))


def load(browser, url, ready):
    """One load of url; (shown ms, ready ms or None, files fetched, the
    takeover's ms)."""
    browser.driver.get("about:blank")
    browser.driver.get(url)
    browser.wait(lambda: browser.js("return window.__shown !== undefined"
                                    + (" && window.__ready !== undefined" if ready else "")),
                 timeout=30, message="the form of %s was never shown or ready" % url)
    shown, when_ready, fetched, takeover = browser.js(
        "return [window.__shown, window.__ready === undefined ? null : window.__ready,"
        " [location.href].concat(performance.getEntriesByType('resource').map(e => e.name)),"
        " window.__takeover]")
    return shown, when_ready, fetched, takeover


def downloaded(root, base, urls):
    """Gzipped bytes of the files behind urls that lie under base (the
    folder root is served as), and their names."""
    total, names = 0, []
    for url in dict.fromkeys(urls):
        if not url.startswith(base):
            continue
        name = urllib.parse.unquote(urllib.parse.urlparse(url[len(base):]).path) or "index.html"
        local = os.path.join(root, name)
        if os.path.isfile(local):
            total += gzipped_size(local)
            names.append(name)
    return total, names


def summary(values):
    return "median %7.1f ms  range %7.1f .. %7.1f" % (
        statistics.median(values), min(values), max(values))


def main():
    runs, site, static = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    module_floor = sys.argv[4] if len(sys.argv) > 4 else None
    parser = FormOfPage()
    with open(static, encoding="utf-8") as f:
        parser.feed(f.read())
    if len(parser.lists) != 25:
        sys.exit("the static page holds %d lists, not the form's 25" % len(parser.lists))

    # One folder served: the site at its top, the floor beside it.
    root = tempfile.mkdtemp(prefix="tovalin-bench-")
    try:
        shutil.copytree(site, root, dirs_exist_ok=True)
        shutil.copy(static, os.path.join(root, "static.html"))
        if module_floor:
            harness.copy_with_module(site, module_floor, os.path.join(root, "module-floor"))
        with harness.serve(root) as server:
            browser = harness.Browser()
            try:
                cdp = browser.driver.execute_cdp_cmd
                cdp("Network.enable", {})
                cdp("Network.setCacheDisabled", {"cacheDisabled": True})
                cdp("Network.setBypassServiceWorker", {"bypass": True})
                cdp("Page.addScriptToEvaluateOnNewDocument",
                    {"source": PROBE % (json.dumps(parser.ids), json.dumps(parser.lists))})
                pages = {"static": server.base + "static.html", "web": server.base}
                if module_floor:
                    pages["floor"] = server.base + "module-floor/"
                shown = {name: [] for name in pages}
                ready = {name: [] for name in pages if name != "static"}
                takeover = {name: [] for name in ready}
                fetched = {}
                for name in pages:  # Chromium's own first-start costs, not counted
                    load(browser, pages[name], name in ready)
                names = list(pages)
                for run in range(runs):
                    # Turn about which goes first, so that none always follows another.
                    order = names[run % len(names):] + names[:run % len(names)]
                    for name in order:
                        when_shown, when_ready, files, took = load(browser, pages[name], name in ready)
                        shown[name].append(when_shown)
                        if name in ready:
                            ready[name].append(when_ready)
                            takeover[name].append(took)
                        fetched[name] = files
            finally:
                browser.quit()
        print("web start-up, %d loads of each page in turn, HTTP cache and service worker bypassed"
              % runs)
        sizes = {}
        for name in pages:
            local = os.path.join(root, "module-floor") if name == "floor" else root
            base = pages[name].rsplit("/", 1)[0] + "/"
            sizes[name], files = downloaded(local, base, fetched[name])
            if name == "web":
                # The goal is the calculator's own: the page, its module
                # script and its WebAssembly, not the icon and the manifest.
                own, _ = downloaded(local, base, [u for u in fetched[name] if u == base or re.search(
                    r"(index\.html|tovalin\.[0-9a-f]{16}\.(js|wasm))$", u)])
            print("%-6s shown  %s" % (name, summary(shown[name])))
            if name in ready:
                print("%-6s ready  %s" % (name, summary(ready[name])))
                print("%-6s takeover, start() in all its calls  %s" % (name, summary(takeover[name])))
            print("%-6s downloads %.1f KB gzipped (%s)" % (
                name, sizes[name] / 1024, ", ".join(files)))
        median = {name: statistics.median(values) for name, values in shown.items()}
        floor = median["static"]
        web_ready = statistics.median(ready["web"])
        for label, value, goal in (
                ("shown, page/static", median["web"] / floor, GOALS["shown"]),
                ("ready, page/static shown", web_ready / floor, GOALS["ready"]),
                ("download, page/%d KB" % (GOALS["download"] // 1024), own / GOALS["download"], 1.0)):
            print("ratio %-28s %.2f  (goal at most %.2f: %s)" % (
                label, value, goal, "met" if value <= goal else "NOT met"))
        if "floor" in pages:
            floor_ready = statistics.median(ready["floor"])
            print("module floor: shown %.2f and ready %.2f times the static page's shown"
                  % (median["floor"] / floor, floor_ready / floor))
            print("ratio %-28s %.2f" % ("shown, page/module floor", median["web"] / median["floor"]))
            print("ratio %-28s %.2f" % ("ready, page/module floor", web_ready / floor_ready))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
