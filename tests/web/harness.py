"""What the browser tests share: the loopback server, the browser, pixels.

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
import json
import os
import shutil
import struct
import tempfile
import threading
import zlib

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


@contextlib.contextmanager
def serve(site_dir):
    """The site on a free loopback port; yields its base address."""
    handler = functools.partial(SiteHandler, directory=site_dir)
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


# ---------------------------------------------------------------- pixels

def decode_png(data):
    """A PNG as (width, height, rows of RGB tuples); 8-bit RGB or RGBA only,
    which is what Chromium's screenshots are."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def ink(rows, threshold=96):
    """The set of pixels that differ clearly from the commonest colour (the
    background): what the text drew."""
    counts = {}
    for row in rows:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    return {(x, y) for y, row in enumerate(rows) for x, p in enumerate(row)
            if sum(abs(p[i] - background[i]) for i in range(3)) > threshold}


def difference(a, b):
    """How unlike two inked shapes are: the share of pixels inked in one only."""
    union = a | b
    return len(a ^ b) / len(union) if union else 0.0


# ------------------------------------------------------------ empty boxes

# Characters that no font draws (noncharacters): whatever font the caption
# has, these are drawn as the font's "missing glyph" box. A caption whose
# Chinese characters the browser found no font for looks just like them.
MISSING = "\ufdd0\ufdd1\ufdd2\ufdd3\ufdd4\ufdd5\ufdd6\ufdd7\ufdd8\ufdd9\ufdda\ufddb"


def caption_is_tofu(browser, element_id):
    """Whether the element's caption is drawn as boxes: its pixels against the
    same element with each character replaced by one that no font has."""
    element = browser.driver.find_element("id", element_id)
    real = ink(decode_png(element.screenshot_as_png)[2])
    # Only the Chinese characters are swapped: Latin letters beside them
    # ("内置Modem") are drawn alike either way.
    original = browser.js(
        "const e = document.getElementById(arguments[0]); const t = e.textContent;"
        "let i = 0; e.textContent = [...t].map(ch => /[\\u3000-\\u9fff\\uff00-\\uffef]/.test(ch)"
        " ? arguments[1][i++ % arguments[1].length] : ch).join(''); return t;",
        element_id, MISSING)
    try:
        boxes = ink(decode_png(element.screenshot_as_png)[2])
    finally:
        browser.js("document.getElementById(arguments[0]).textContent = arguments[1];",
                   element_id, original)
    return difference(real, boxes), len(real), len(boxes)


# ------------------------------------------------------------------ axe

def run_axe(browser, axe_path):
    """axe-core's WCAG 2.1 A and AA rules on the page as it is now."""
    if not browser.js("return typeof window.axe !== 'undefined'"):
        with open(axe_path, encoding="utf-8") as f:
            browser.js(f.read())
    result = browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {runOnly: {type: 'tag',"
        " values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}, resultTypes: ['violations']})"
        ".then(r => done(JSON.stringify(r.violations)), e => done('error: ' + e));")
    if result.startswith("error: "):
        raise AssertionError(result)
    return [
        "%s (%s): %s" % (v["id"], v["impact"], ", ".join(
            " ".join(n["target"]) for n in v["nodes"]))
        for v in json.loads(result)
    ]


def save(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
