"""Start-up of the web page against its floor, a static page of the same form.

Both pages are served from the loopback and loaded alternately in one headless
Chromium, with the HTTP cache and the service worker bypassed, so every load
downloads and compiles everything as a first visit does. A load counts as
usable when every list of the form is in the document with all its initial
items (the brand lists filled); the same observer, installed before either
page's first byte is parsed, times both. Prints medians, ranges, the ratio of
the medians and the gzipped bytes each page downloads.

    web_startup.py RUNS SITE_DIR STATIC_PAGE
"""

import gzip
import html.parser
import json
import os
import shutil
import statistics
import sys
import tempfile
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import harness  # noqa: E402  (the loopback server and headless Chromium)


class ListsOfPage(html.parser.HTMLParser):
    """Every <select> of the static page with the number of its items."""

    def __init__(self):
        super().__init__()
        self.lists, self.current = {}, None

    def handle_starttag(self, tag, attrs):
        if tag == "select":
            self.current = dict(attrs)["id"]
            self.lists[self.current] = 0
        elif tag == "option" and self.current:
            self.lists[self.current] += 1

    def handle_endtag(self, tag):
        if tag == "select":
            self.current = None


# Runs before the page's own first script. A MutationObserver is called after
# every batch of insertions, the parser's and the module's alike; the time is
# since navigation start. The frame painted after that is when the form is on
# screen.
PROBE = """
(() => {
  const lists = %s;
  const usable = () => Object.entries(lists).every(([id, n]) => {
    const list = document.getElementById(id);
    return list && list.tagName === 'SELECT' && list.options.length >= n;
  });
  const observer = new MutationObserver(() => {
    if (window.__usable === undefined && usable()) {
      window.__usable = performance.now();
      observer.disconnect();
      // A message posted from the frame's callback is handled once the
      // frame has been painted.
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { window.__shown = performance.now(); };
        channel.port2.postMessage(0);
      });
    }
  });
  observer.observe(document, {childList: true, subtree: true});
})();
"""


def gzipped_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9))


def load(browser, url):
    """One load of url; (usable ms, shown ms, files fetched)."""
    browser.driver.get("about:blank")
    browser.driver.get(url)
    browser.wait(lambda: browser.js("return window.__shown !== undefined"), timeout=30,
                 message="the form of %s never became usable" % url)
    usable, shown, fetched = browser.js(
        "return [window.__usable, window.__shown,"
        " [location.href].concat(performance.getEntriesByType('resource').map(e => e.name))]")
    return usable, shown, fetched


def downloaded(root, base, urls):
    """Gzipped bytes of the files behind urls, and their names."""
    total, names = 0, []
    for url in dict.fromkeys(urls):
        path = urllib.parse.urlparse(url).path
        path = path + "index.html" if path.endswith("/") else path
        name = urllib.parse.unquote(path.lstrip("/"))
        local = os.path.join(root, name)
        if url.startswith(base) and os.path.isfile(local):
            total += gzipped_size(local)
            names.append(name)
    return total, names


def summary(values):
    return "median %7.1f ms  range %7.1f .. %7.1f" % (
        statistics.median(values), min(values), max(values))


def main():
    runs, site, static = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    parser = ListsOfPage()
    with open(static, encoding="utf-8") as f:
        parser.feed(f.read())
    if len(parser.lists) != 25:
        sys.exit("the static page holds %d lists, not the form's 25" % len(parser.lists))

    # One folder served: the site at its top, the floor beside its stylesheet
    # so that both pages download and apply the same styles.
    root = tempfile.mkdtemp(prefix="tovalin-bench-")
    try:
        shutil.copytree(site, root, dirs_exist_ok=True)
        shutil.copy(static, os.path.join(root, "static.html"))
        with harness.serve(root) as server:
            browser = harness.Browser()
            try:
                cdp = browser.driver.execute_cdp_cmd
                cdp("Network.enable", {})
                cdp("Network.setCacheDisabled", {"cacheDisabled": True})
                cdp("Network.setBypassServiceWorker", {"bypass": True})
                cdp("Page.addScriptToEvaluateOnNewDocument",
                    {"source": PROBE % json.dumps(parser.lists)})
                pages = {"static": server.base + "static.html", "web": server.base}
                times = {name: ([], []) for name in pages}
                fetched = {}
                load(browser, pages["web"])  # Chromium's own first-start costs, not counted
                load(browser, pages["static"])
                for run in range(runs):
                    # Alternate which goes first, so neither always follows the other.
                    order = ("static", "web") if run % 2 == 0 else ("web", "static")
                    for name in order:
                        usable, shown, files = load(browser, pages[name])
                        times[name][0].append(usable)
                        times[name][1].append(shown)
                        fetched[name] = files
            finally:
                browser.quit()
        print("web start-up, %d alternate loads each, HTTP cache and service worker bypassed"
              % runs)
        sizes = {}
        for name in ("static", "web"):
            sizes[name], names = downloaded(root, pages[name].rsplit("/", 1)[0] + "/",
                                            fetched[name])
            print("%-6s usable %s" % (name, summary(times[name][0])))
            print("%-6s shown  %s" % (name, summary(times[name][1])))
            print("%-6s downloads %.1f KB gzipped (%s)" % (
                name, sizes[name] / 1024, ", ".join(names)))
        for label, index in (("usable", 0), ("shown", 1)):
            print("ratio web/static, %s: %.2f" % (label, statistics.median(times["web"][index])
                                                  / statistics.median(times["static"][index])))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
