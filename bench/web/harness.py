"""What the web start-up benchmark needs: the loopback server and the browser.

The site is served by a small http.server on 127.0.0.1 that the test starts
and stops itself. Paths under /fault/<kind>/ serve the same site with one
fault put in, so the start-up failure page can be reached without a second
copy of the site. Chromium runs headless with its own fresh profile, and every
host but the loopback resolves to nothing, so no test loads anything from
outside.
"""

import contextlib
import functools
import http.server
import os
import re
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # A browser refuses to compile a module streamed as anything else.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    # Faults by name: what a request for a .wasm file gets instead.
    FAULTS = ("no-wasm", "bad-wasm")

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every page load fetches afresh: a cached module would hide a fault.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        fault = None
        parts = self.path.split("/")
        if len(parts) > 3 and parts[1] == "fault" and parts[2] in self.FAULTS:
            fault = parts[2]
            self.path = "/" + "/".join(parts[3:])
        if fault and self.path.split("?")[0].endswith(".wasm"):
            if fault == "no-wasm":
                self.send_error(404)
                return
            body = b"\0asm\x01\0\0\0 this is not a module"
            self.send_response(200)
            self.send_header("Content-Type", "application/wasm")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()


def copy_with_module(site, module_dir, folder):
    """The site copied to folder with the module in module_dir (a tovalin.js
    and tovalin.wasm) in place of its own, under the names the published
    page asks for (tovalin.<hash>.js and .wasm)."""
    shutil.copytree(site, folder)
    for published in os.listdir(folder):
        match = re.fullmatch(r"tovalin\.[0-9a-f]{16}\.(js|wasm)", published)
        if match:
            shutil.copy(os.path.join(module_dir, "tovalin." + match.group(1)),
                        os.path.join(folder, published))


@contextlib.contextmanager
def serve(site_dir, handler_class=SiteHandler):
    """The site on a free loopback port; yields its base address."""
    handler = functools.partial(handler_class, directory=site_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        server.base = "http://127.0.0.1:%d/" % server.server_address[1]
        yield server
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


class Browser:
    """One headless Chromium with a fresh profile, through chromedriver."""

    def __init__(self, lang="en-US", env=None):
        self.profile = tempfile.mkdtemp(prefix="tovalin-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in (
            "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-quic", "--disable-dev-shm-usage",
            "--user-data-dir=" + self.profile,
            "--window-size=1000,700",
            "--lang=" + lang,
            # Nothing outside the loopback: every other name resolves to nothing.
            "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
        ):
            options.add_argument(arg)
        options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        service_env = dict(os.environ)
        service_env.update(env or {})
        service = Service(CHROMEDRIVER, env=service_env)
        try:
            self.driver = webdriver.Chrome(service=service, options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_script_timeout(30)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def wait(self, condition, timeout=20, message=""):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(
            lambda d: condition(), message)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)
