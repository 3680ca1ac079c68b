"""The web release as a user gets it, in headless Chromium.

    release_test.py CASE SITE ONE_FILE ZIP PUBLISH WORKER PAGE_FILES...

CASE is one of: single-file, installable, app-window, offline, update, zip. SITE is the
published site, ONE_FILE tovalin.html, ZIP the site's zip; PUBLISH and WORKER
are the publishing step and the service worker's template, and PAGE_FILES the
build's files before publishing, for the update case to publish a second build.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import harness  # noqa: E402  (the browser tests' server and browser)
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

# A processor and the keyboard and mouse ticked from the start: 95 + 2.5.
PICKS = (("Combo_cpu1", "Intel Core 2 Quad"), ("Combo_cpu2", "Core 2 Quad Q9650"))
TOTAL = "总功率:97.5w!"


def wait_form(browser):
    browser.wait(lambda: browser.js("return document.documentElement.dataset.tovalin")
                 in ("ready", "failed"), message="the page never finished starting")
    assert browser.js("return document.documentElement.dataset.tovalin") == "ready", \
        browser.js("return document.getElementById('StartupDetail').textContent")


def computes_total(browser):
    """Picks a processor as a user does and asks for the total."""
    wait_form(browser)
    driver = browser.driver
    for list_id, item in PICKS:
        browser.wait(lambda: driver.find_element(By.ID, list_id).is_enabled(),
                     message=list_id + " stayed disabled")
        Select(driver.find_element(By.ID, list_id)).select_by_visible_text(item)
    driver.find_element(By.ID, "Button1").click()
    browser.wait(lambda: driver.find_element(By.ID, "Edit_total").get_attribute("value") == TOTAL,
                 message="no total: %r" % driver.find_element(By.ID, "Edit_total")
                 .get_attribute("value"))


def build_of(browser):
    """The build whose loader the page asked for (its `?v=`). The page asks
    for it once its first frame is painted, which may be after it has loaded."""
    return browser.wait(lambda: browser.js(
        "const s = [...document.scripts].find(s => /tovalin\\.js\\?v=/.test(s.src));"
        " return s ? new URL(s.src).searchParams.get('v') : null"),
        message="the page never asked for tovalin.js")


def worker_build(browser):
    """The build whose set the service worker keeps, once it controls the page."""
    return browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready"
        ".then(() => new Promise(r => navigator.serviceWorker.controller ? r() :"
        "  navigator.serviceWorker.addEventListener('controllerchange', r)))"
        ".then(() => caches.keys())"
        ".then(names => done(names.filter(n => n.startsWith('tovalin-'))))"
        ".catch(e => done(['error: ' + e]))")


def wait_update_settled(browser):
    """Asks for the worker's update and waits until no new worker is being
    installed or waiting: it either took over or failed."""
    settled = browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.getRegistration().then(async (r) => {"
        "  try { await r.update(); } catch (e) {}"
        "  for (let i = 0; i < 200 && (r.installing || r.waiting); ++i)"
        "    await new Promise(t => setTimeout(t, 50));"
        "  done(!r.installing && !r.waiting);"
        "})")
    assert settled, "a new service worker never finished installing"


def wait_worker(browser, build):
    browser.wait(lambda: worker_build(browser) == ["tovalin-" + build], timeout=30,
                 message="the service worker never kept build %s alone: %s"
                 % (build, worker_build(browser)))


def single_file(one_file):
    # Saved into a folder of its own, as a download would be: nothing beside it.
    downloads = tempfile.mkdtemp(prefix="Downloads-")
    browser = harness.Browser()
    try:
        page = shutil.copy(one_file, downloads)
        browser.driver.get("file://" + urllib.parse.quote(page))
        computes_total(browser)
        fetched = browser.js("return performance.getEntriesByType('resource').map(e => e.name)")
        assert all(url.startswith("data:") for url in fetched), fetched
    finally:
        browser.quit()
        shutil.rmtree(downloads, ignore_errors=True)


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", data[16:24])


def installable(site):
    with harness.serve(site) as server:
        browser = harness.Browser()
        try:
            browser.driver.get(server.base)
            wait_form(browser)
            worker_build(browser)
            errors = browser.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
            assert errors["installabilityErrors"] == [], errors
            manifest = browser.driver.execute_cdp_cmd("Page.getAppManifest", {})
            assert manifest["errors"] == [], manifest["errors"]
            parsed = browser.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "fetch(document.querySelector('link[rel=manifest]').href)"
                ".then(r => r.json()).then(done, e => done(String(e)))")
        finally:
            browser.quit()
        # What the manifest says beyond installability: works under any
        # sub-path, and the icons are the sizes they claim.
        assert (parsed["name"], parsed["lang"], parsed["display"]) == \
            ("Tovalin", "zh-CN", "standalone"), parsed
        assert parsed["start_url"] == "./" and parsed["scope"] == "./", parsed
        purposes = set()
        for icon in parsed["icons"]:
            name = urllib.parse.urlparse(icon["src"]).path
            with open(os.path.join(site, name), "rb") as f:
                width, height = png_size(f.read())
            assert "%dx%d" % (width, height) == icon["sizes"], icon
            purposes.add((icon["purpose"], width))
        assert {("any", 192), ("any", 512), ("maskable", 512)} <= purposes, purposes


def app_window_closes(site):
    """An installed app opens in a window of its own with the site as its one
    page, not opened by a script; 关闭 closes that window. Headless Chromium
    cannot install, so the browser opens such a window itself."""
    with harness.serve(site) as server:
        browser = harness.Browser()
        try:
            driver = browser.driver
            driver.get("about:blank")
            opener = driver.current_window_handle
            app = driver.execute_cdp_cmd("Target.createTarget",
                                         {"url": server.base, "newWindow": True})["targetId"]
            browser.wait(lambda: app in driver.window_handles, message="no app window")
            driver.switch_to.window(app)
            wait_form(browser)
            assert browser.js("return [history.length, window.opener]") == [1, None]
            driver.find_element(By.ID, "Button2").click()
            browser.wait(lambda: driver.window_handles == [opener],
                         message="关闭 left the app's window open")
            driver.switch_to.window(opener)
        finally:
            browser.quit()


def offline(site):
    browser = harness.Browser()
    try:
        with harness.serve(site) as server:
            browser.driver.get(server.base)
            wait_form(browser)
            build = build_of(browser)
            wait_worker(browser, build)
        # The server is gone: the same address now refuses every connection.
        browser.driver.refresh()
        assert build_of(browser) == build
        computes_total(browser)
    finally:
        browser.quit()


def publish(files, out, publisher, worker):
    subprocess.run(["cmake", "-DFILES=" + ";".join(files), "-DOUT=" + out,
                    "-DWORKER=" + worker, "-P", publisher], check=True)


def update(publisher, worker, files):
    host = tempfile.mkdtemp(prefix="tovalin-host-")
    browser = harness.Browser()
    try:
        publish(files, host, publisher, worker)
        with harness.serve(host) as server:
            browser.driver.get(server.base)
            wait_form(browser)
            first = build_of(browser)
            wait_worker(browser, first)

            # A second build: a loader that differs by one statement, which
            # the page can only have run if it got this build's loader.
            second_files, scratch = [], tempfile.mkdtemp(prefix="tovalin-second-")
            for path in files:
                copy = shutil.copy(path, scratch)
                if os.path.basename(path) == "tovalin.js":
                    with open(copy, "a", encoding="utf-8") as f:
                        f.write("\nwindow.tovalinSecondBuild = true;\n")
                second_files.append(copy)
            first_loader = os.path.join(scratch, "first-tovalin.js")
            shutil.copy(os.path.join(host, "tovalin.js"), first_loader)

            # Caught half-way through the upload: the second build's files
            # but the first's Emscripten loader. The worker must keep the
            # first set rather than store that mix under the second's tag.
            publish(second_files, host, publisher, worker)
            shutil.copy(first_loader, os.path.join(host, "tovalin.js"))
            browser.driver.refresh()
            wait_update_settled(browser)
            assert worker_build(browser) == ["tovalin-" + first], worker_build(browser)

            # The upload completes.
            publish(second_files, host, publisher, worker)
            shutil.rmtree(scratch)

            browser.driver.refresh()
            second = build_of(browser)
            assert second != first, "the reload still shows the first build"
            computes_total(browser)
            assert browser.js("return window.tovalinSecondBuild === true"), \
                "the second page ran the first build's loader"
            wait_worker(browser, second)
        # And that second build is what is kept: offline, it still shows.
        browser.driver.refresh()
        assert build_of(browser) == second
        assert browser.js("return window.tovalinSecondBuild === true")
        computes_total(browser)
    finally:
        browser.quit()
        shutil.rmtree(host, ignore_errors=True)


def zip_holds_site(site, zip_path):
    expected = sorted(os.path.relpath(os.path.join(d, f), site)
                      for d, _, fs in os.walk(site) for f in fs)
    with zipfile.ZipFile(zip_path) as archive:
        names = sorted(n for n in archive.namelist() if not n.endswith("/"))
        assert names == expected, (names, expected)
        for name in names:
            with open(os.path.join(site, name), "rb") as f:
                assert archive.read(name) == f.read(), name + " differs from the site's"
        # Unpacked under a sub-path of a static host, the page must still find
        # every file: only relative addresses.
        host = tempfile.mkdtemp(prefix="tovalin-host-")
        try:
            archive.extractall(os.path.join(host, "apps", "tovalin"))
            with harness.serve(host) as server:
                browser = harness.Browser()
                try:
                    where = server.base + "apps/tovalin/"
                    browser.driver.get(where)
                    computes_total(browser)
                    worker_build(browser)
                    # What the page fetched and what its worker stored.
                    fetched = browser.driver.execute_async_script(
                        "const done = arguments[arguments.length - 1];"
                        "const urls = performance.getEntriesByType('resource').map(e => e.name);"
                        "caches.keys().then(names => Promise.all(names.map(n => caches.open(n)"
                        "  .then(c => c.keys()))))"
                        ".then(lists => done(urls.concat(...lists.map(l => l.map(r => r.url)))))")
                    assert len(fetched) > len(names), fetched
                    stray = [url for url in fetched if not url.startswith(where)]
                    assert stray == [], stray
                finally:
                    browser.quit()
        finally:
            shutil.rmtree(host, ignore_errors=True)


def main():
    case, site, one_file, zip_path, publisher, worker = sys.argv[1:7]
    if case == "single-file":
        single_file(one_file)
    elif case == "installable":
        installable(site)
    elif case == "app-window":
        app_window_closes(site)
    elif case == "offline":
        offline(site)
    elif case == "update":
        update(publisher, worker, sys.argv[7:])
    elif case == "zip":
        zip_holds_site(site, zip_path)
    else:
        sys.exit("no such case: " + case)
    print(case + ": passed")


if __name__ == "__main__":
    main()
