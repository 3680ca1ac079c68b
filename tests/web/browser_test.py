#!/usr/bin/python3
"""The calculator's page in headless Chromium, driven as a user drives it.

Each class is one group of checks and runs in one browser session; ctest runs
each group as a test of its own (`browser_test.py FormTest`). The expected
controls come from the form description itself (written as JSON by
form_description_json, built with the page's compiler); a few places and
texts are also written out by hand below, so that a wrong shared table cannot
pass unnoticed.

  browser_test.py --site DIR --form-json FILE --axe FILE --artifacts DIR [Group ...]
"""

import argparse
import json
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

CONFIG = None  # the parsed command line
AUTHOR_PAGE = "https://zandry.github.io/tovalin/"
FORM_SIZE = (600, 322)
# A caption whose pixels differ from boxes by less than this is drawn as boxes.
# Real Chinese captions differ by about half or more; boxes by nothing at all.
TOFU_LIMIT = 0.2

# The element each kind of control must be, and what makes it so.
KIND_CHECKS = {
    "list": "e.tagName === 'SELECT' && !e.multiple",
    "box": "e.tagName === 'INPUT' && e.readOnly && (e.type === 'text' || e.type === '')",
    "memo": "e.tagName === 'TEXTAREA' && e.readOnly",
    "check": "e.tagName === 'INPUT' && e.type === 'checkbox'",
    "button": "e.tagName === 'BUTTON'",
    "label": "!['SELECT', 'INPUT', 'TEXTAREA', 'BUTTON'].includes(e.tagName)",
}

# What the page shows of every control, in one round trip: its place inside
# the form, its size, text, items and state.
SNAPSHOT = """
const form = document.getElementById(arguments[0]).getBoundingClientRect();
const kinds = arguments[2];
const out = {};
for (const c of arguments[1]) {
  const e = document.getElementById(c.name);
  if (!e) { out[c.name] = null; continue; }
  const r = e.getBoundingClientRect();
  const s = getComputedStyle(e);
  out[c.name] = {
    kindOk: Function('e', 'return ' + kinds[c.kind])(e),
    tag: e.tagName, left: r.left - form.left, top: r.top - form.top,
    width: r.width, height: r.height,
    text: e.textContent, value: e.value === undefined ? null : e.value,
    items: e.tagName === 'SELECT' ? [...e.options].map(o => o.text) : null,
    selectedIndex: e.tagName === 'SELECT' ? e.selectedIndex : null,
    disabled: !!e.disabled, checked: !!e.checked,
    href: e.getAttribute('href'), tabindex: e.getAttribute('tabindex'),
    weight: parseInt(s.fontWeight, 10), decoration: s.textDecorationLine,
    colour: s.color, fontSize: parseFloat(s.fontSize), visible: r.width > 0 && r.height > 0,
  };
}
return out;
"""



def form_description():
    with open(CONFIG.form_json, encoding="utf-8") as f:
        return json.load(f)


def handler_of(name, kind):
    return name + ("Select" if kind == "list" else "Click")


class Session(unittest.TestCase):
    """One browser for the whole group; each test starts from a fresh page."""

    lang = "en-US"
    env = None

    @classmethod
    def setUpClass(cls):
        cls.form = form_description()
        cls.controls = {c["name"]: c for c in cls.form["controls"]}
        cls.server_cm = harness.serve(CONFIG.site)
        cls.server = cls.server_cm.__enter__()
        started = time.monotonic()
        try:
            cls.browser = harness.Browser(cls.lang, cls.env)
            print("  [%.1f s] browser start" % (time.monotonic() - started), file=sys.stderr)
        except Exception:
            cls.server_cm.__exit__(None, None, None)
            raise
        cls.driver = cls.browser.driver

    def run(self, result=None):
        # Where the time goes, in the test's log.
        started = time.monotonic()
        try:
            return super().run(result)
        finally:
            print("  [%.1f s] %s" % (time.monotonic() - started, self.id()), file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.browser.quit()
        finally:
            cls.server_cm.__exit__(None, None, None)

    # -- the page

    def open_page(self, path="index.html", state="ready"):
        self.driver.get(self.server.base + path)
        self.wait_state(state)

    def wait_state(self, state, timeout=20):
        self.browser.wait(
            lambda: self.browser.js("return document.documentElement.dataset.tovalin") == state,
            timeout, "page never reached state %r" % state)

    def el(self, name):
        return self.driver.find_element("id", name)

    def runs(self):
        """How many user events have run a handler since the page started: the
        page counts them, so that "exactly once" shows even where a second
        run would leave the same state."""
        return int(self.browser.js(
            "return document.documentElement.dataset.handlerRuns || '0'"))

    def value(self, name):
        return self.browser.js("return document.getElementById(arguments[0]).value", name)

    def disabled(self, name):
        return self.browser.js("return document.getElementById(arguments[0]).disabled", name)

    def pick(self, name, text):
        """A pick with the mouse: WebDriver's click on the list's item."""
        self.driver.find_element("xpath", "//select[@id=%s]/option[normalize-space(.)=%s]" % (
            json.dumps(name), json.dumps(text, ensure_ascii=False))).click()

    def total(self):
        self.el("Button1").click()
        return self.value("Edit_total")

    def external_loads(self):
        return self.browser.js(
            "return performance.getEntriesByType('resource').map(e => e.name)"
            ".filter(u => !u.startsWith(location.origin) && !u.startsWith('data:')"
            " && !u.startsWith('blob:'))")

    def assert_no_tofu(self, names, prefix):
        for name in names:
            with self.subTest(caption=name):
                diff, real, _ = harness.caption_is_tofu(self.browser, name)
                self.assertGreater(real, 0, "%s draws nothing" % name)
                self.assertGreater(diff, TOFU_LIMIT,
                                   "%s: %s is drawn as empty boxes" % (prefix, name))

    def screenshot(self, file_name):
        harness.save(os.path.join(CONFIG.artifacts, file_name),
                     self.driver.get_screenshot_as_png())


# Captions with Chinese characters that the tofu check reads, in several widths.
CHINESE_CAPTIONS = ("Label1", "Label15", "Label20", "Label23", "Button1", "Button2")


class FormTest(Session):
    """The form as the description gives it: elements, places, texts, order."""

    def setUp(self):
        self.open_page()

    def test_page(self):
        d = self.browser.js
        self.assertEqual(self.driver.title, "Tovalinv2.5")
        self.assertEqual(d("return document.documentElement.lang"), "zh-CN")
        viewport = d("return document.querySelector('meta[name=viewport]').content")
        self.assertIn("width=device-width", viewport)
        # Pinch-zoom stays on.
        self.assertNotIn("user-scalable=no", viewport.replace(" ", ""))
        self.assertNotIn("maximum-scale=1", viewport.replace(" ", ""))
        # The form is 600 wide, or a little wider where the browser's font
        # draws the credit label wider than it was laid out: never so narrow
        # that the label sticks out.
        form, credit = d("return ['Form1', 'Label27'].map("
                         "n => document.getElementById(n).getBoundingClientRect().toJSON())")
        self.assertEqual(round(form["height"]), FORM_SIZE[1])
        self.assertGreaterEqual(round(form["width"]), FORM_SIZE[0])
        self.assertLessEqual(round(form["width"]), FORM_SIZE[0] + 16)
        self.assertLessEqual(credit["right"], form["right"])
        self.assertEqual(d("return [...document.querySelectorAll('[tabindex]')]"
                           ".filter(e => e.tabIndex > 0).map(e => e.id)"), [])
        self.assertIn("<noscript>", open(os.path.join(CONFIG.site, "index.html"),
                                         encoding="utf-8").read())
        self.assertEqual(self.external_loads(), [])

    def test_controls_as_described(self):
        """Every control of the description: element, place, size, text, items, state."""
        controls = self.form["controls"]
        self.assertEqual(len(controls), 84)
        shown = self.browser.js(SNAPSHOT, "Form1", controls, KIND_CHECKS)
        for c in controls:
            with self.subTest(control=c["name"]):
                e = shown[c["name"]]
                self.assertIsNotNone(e, "no element with this id")
                self.assertTrue(e["kindOk"], "a %s shown as <%s>" % (c["kind"], e["tag"]))
                self.assertTrue(e["visible"])
                self.assertAlmostEqual(e["left"], c["left"], delta=0.5)
                self.assertAlmostEqual(e["top"], c["top"], delta=0.5)
                if c["kind"] == "label":
                    # A caption is at least as wide as the form lays it out:
                    # wider only where the browser's font draws it wider.
                    self.assertGreaterEqual(e["width"], c["width"] - 0.5)
                else:
                    self.assertAlmostEqual(e["width"], c["width"], delta=0.5)
                if c["kind"] != "label":
                    self.assertAlmostEqual(e["height"], c["height"], delta=0.5)
                if c["kind"] in ("label", "button"):
                    self.assertEqual(e["text"].rstrip(), c["caption"].rstrip())
                if c["kind"] == "list":
                    self.assertEqual(len(e["items"]), len(c["items"]))
                    self.assertEqual(e["items"], c["items"])
                    self.assertEqual(e["selectedIndex"], c["selectedIndex"])
                if c["kind"] in ("box", "memo"):
                    self.assertEqual(e["value"], "")
                if c["kind"] != "label":
                    self.assertEqual(e["disabled"], not c["enabled"])
                if c["kind"] == "check":
                    self.assertEqual(e["checked"], c["ticked"])
                self.assertEqual(e["weight"] >= 700, c["bold"], "bold")
                self.assertEqual("underline" in e["decoration"], c["underline"], "underline")
                if c["colour"] != "text":
                    self.assertEqual(e["colour"], {"red": "rgb(255, 0, 0)",
                                                   "blue": "rgb(0, 0, 255)"}[c["colour"]])
                if c["pointSize"] != 8:
                    self.assertAlmostEqual(e["fontSize"], c["pointSize"] * 96 / 72, delta=0.5)
        # Captions that name a control are tied to it, for a screen reader.
        ties = self.browser.js(
            "return arguments[0].map(c => { const l = document.getElementById(c.name);"
            " const t = document.getElementById(c.labelFor);"
            " return [c.name, l.htmlFor === c.labelFor || (t.getAttribute('aria-labelledby') || '')"
            ".split(' ').includes(c.name)]; })",
            [c for c in controls if c["labelFor"]])
        self.assertGreater(len(ties), 10)
        self.assertEqual([name for name, tied in ties if not tied], [])
        credit = shown["Label27"]
        self.assertEqual(credit["tag"], "A")
        self.assertEqual(credit["href"], AUTHOR_PAGE)

    def test_known_places_and_texts(self):
        """Written out by hand, not read from the shared description."""
        shown = self.browser.js(SNAPSHOT, "Form1", [
            {"name": n, "kind": k} for n, k in (
                ("Combo_cpu1", "list"), ("Edit_total", "box"), ("Button1", "button"),
                ("Check_km", "check"), ("Combo_disk1", "list"))], KIND_CHECKS)
        cpu, total = shown["Combo_cpu1"], shown["Edit_total"]
        self.assertEqual([round(cpu[k]) for k in ("left", "top", "width", "height")],
                         [48, 48, 121, 21])
        self.assertEqual([round(total[k]) for k in ("left", "top", "width", "height")],
                         [400, 168, 177, 32])
        self.assertEqual(shown["Button1"]["text"], "计算总功率")
        self.assertTrue(shown["Check_km"]["checked"])
        self.assertEqual(cpu["items"][0], "AMD Athlon")
        self.assertEqual(shown["Combo_disk1"]["items"],
                         ["迈拓(金钻)", "日立", "三星", "西部数据", "希捷"])

    def test_accessible_names(self):
        """What a screen reader hears: each focusable control's name, as on the desktop."""
        for c in self.form["controls"]:
            if c["tab"] < 0 and c["name"] != "Label27":
                continue
            with self.subTest(control=c["name"]):
                handle = self.driver.execute_cdp_cmd("Runtime.evaluate", {
                    "expression": "document.getElementById(%s)" % json.dumps(c["name"])})
                nodes = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
                    "objectId": handle["result"]["objectId"], "fetchRelatives": False})["nodes"]
                self.assertEqual(nodes[0].get("name", {}).get("value"), c["accessibleName"])

    def tab_walk(self, start=None, steps=80):
        """The ids that Tab visits, from the start of the page or from an element."""
        if start:
            self.browser.js("document.getElementById(arguments[0]).focus()", start)
        else:
            self.browser.js("document.activeElement && document.activeElement.blur();"
                            "window.focus()")
        seen = []
        for _ in range(steps):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            now = self.browser.js("return document.activeElement && document.activeElement.id")
            if not now or now in seen:
                break
            seen.append(now)
        return seen

    def test_tab_order(self):
        focusable = sorted((c for c in self.form["controls"] if c["tab"] >= 0),
                           key=lambda c: c["tab"])
        expected = [c["name"] for c in focusable if c["enabled"]]
        # The credit label is a real link, which a keyboard reaches last.
        self.assertEqual(self.tab_walk(), expected + ["Label27"])
        # A count box joins the walk once its row is ticked.
        self.el("Check_cdrom").click()
        self.assertEqual(self.tab_walk("Check_cdrom", 2), ["Combo_cdrom", "Edit_cdrom"])

    def test_screenshot_and_captions(self):
        self.screenshot("web-desktop.png")
        self.assert_no_tofu(CHINESE_CAPTIONS, "desktop")

    def test_axe_at_start(self):
        self.assertEqual(harness.run_axe(self.browser, CONFIG.axe), [])


# The eleven accessory rows: unit wattage text, and the texts for counts 3 and 10.
ACCESSORIES = [
    ("cdrom", "23", "69", "230"),
    ("vcard", "26.4", "79.2", "264"),
    ("ncard", "6.8", "20.4", "68"),
    ("scard", "8.5", "25.5", "85"),
    ("modem", "6", "18", "60"),
    ("scsi", "10", "30", "100"),
    ("usb", "2.5", "7.5", "25"),
    ("1394", "8", "24", "80"),
    ("fdrive", "4", "12", "40"),
    ("cfan", "3", "9", "30"),
    ("chfan", "3", "9", "30"),
]

# Picks by mouse and by keyboard: the list, how, what is picked or pressed,
# and the model box that the handler fills, to show it did its work.
PICKS = [
    ("Combo_board1", "mouse", "Intel", "Combo_board2"),
    ("Combo_cpu1", "mouse", "Intel Core 2 Quad", "Combo_cpu2"),
    ("Combo_graphics1", "mouse", "NVIDIA", "Combo_graphics2"),
    ("Combo_disk1", "mouse", "希捷", "Combo_disk2"),
    ("Combo_ram1", "mouse", "DDR2", "Combo_ram2"),
    ("Combo_cpu1", "keyboard", Keys.ARROW_DOWN, "Combo_cpu2"),
    ("Combo_board1", "keyboard", "N", "Combo_board2"),
    ("Combo_ram1", "keyboard", Keys.ARROW_DOWN, "Combo_ram2"),
]


class EventTest(Session):
    """User events on the page: picks, ticks, the total, the link, close, errors."""

    def setUp(self):
        self.open_page()

    def test_each_pick_runs_its_handler_once(self):
        for name, how, what, model in PICKS:
            with self.subTest(list=name, how=how):
                self.open_page()
                if how == "mouse":
                    self.pick(name, what)
                else:
                    self.el(name).send_keys(what)
                self.browser.wait(lambda: self.runs(), 5, "no handler ran")
                time.sleep(0.2)  # a second run, were there one, would be counted by now
                self.assertEqual(self.runs(), 1)
                self.assertNotEqual(self.browser.js(
                    "return document.getElementById(arguments[0]).selectedIndex", name), -1)
                # The handler did its work: the row's model box is filled.
                self.assertFalse(self.disabled(model))
                self.assertGreater(self.browser.js(
                    "return document.getElementById(arguments[0]).options.length", model), 0)
                if how == "mouse":
                    # The item the list already shows, picked again: the
                    # browser reports no change, so no handler runs.
                    self.pick(name, what)
                    self.assertEqual(self.runs(), 1)

    def test_selection_from_code_raises_nothing(self):
        # Picking a new model puts the processor count back to "1" from code.
        self.pick("Combo_cpu1", "Intel Core 2 Quad")
        self.pick("Combo_cpu2", "Core 2 Quad Q9650")
        self.pick("Combo_cpu3", "2")
        self.assertEqual(self.value("Edit_cpu"), "190")
        self.pick("Combo_cpu2", "Core 2 Quad Q6600")
        self.assertEqual(self.value("Combo_cpu3"), "1")
        self.assertEqual(self.value("Edit_cpu"), "105")
        # Clearing an accessory row puts its count back to "1" from code.
        self.el("Check_cdrom").click()
        self.pick("Combo_cdrom", "3")
        self.el("Check_cdrom").click()
        self.assertEqual(self.value("Combo_cdrom"), "1")
        # Seven user events, seven handler runs: the two resets ran none.
        self.assertEqual(self.runs(), 7)
        # A selection set by a script is no pick either.
        self.browser.js("const e = document.getElementById('Combo_ram1');"
                        "e.selectedIndex = 1; e.value = e.options[2].value;")
        self.assertEqual(self.runs(), 7)
        self.assertTrue(self.disabled("Combo_ram2"))

    def row(self, row):
        """An accessory row as the user sees it: ticked, count box usable,
        count shown, wattage shown; and the handler runs so far."""
        return self.browser.js(
            "const [c, n, w] = ['Check_', 'Combo_', 'Edit_']"
            ".map(p => document.getElementById(p + arguments[0]));"
            "return [c.checked, !n.disabled, n.value, w.value,"
            " +(document.documentElement.dataset.handlerRuns || 0)]", row)

    def test_every_accessory_row_ticks(self):
        for row, one, three, ten in ACCESSORIES:
            check = self.el("Check_" + row)
            with self.subTest(row=row):
                *state, runs = self.row(row)
                self.assertEqual(state, [False, False, "1", ""])
                check.click()
                self.assertEqual(self.row(row), [True, True, "1", one, runs + 1])
                self.pick("Combo_" + row, "3")
                self.assertEqual(self.row(row), [True, True, "3", three, runs + 2])
                self.pick("Combo_" + row, "10")
                self.assertEqual(self.row(row), [True, True, "10", ten, runs + 3])
                check.click()
                self.assertEqual(self.row(row), [False, False, "1", "", runs + 4])
        # Every row ticked at once: the total counts each row's unit wattage.
        for row, *_ in ACCESSORIES:
            self.el("Check_" + row).click()
        self.assertEqual(self.total(), "总功率:103.7w!")

    def test_a_click_on_a_rows_name_ticks_it(self):
        self.el("Label7").click()
        self.assertEqual(self.row("cdrom"), [True, True, "1", "23", 1])
        self.el("Label7").click()
        self.assertEqual(self.row("cdrom"), [False, False, "1", "", 2])

    def test_keyboard_and_mouse_row(self):
        look = ("const e = document.getElementById(arguments[0]);"
                "return [e.classList.contains('greyed'), getComputedStyle(e).color]")
        normal = [self.browser.js(look, n) for n in ("Label21", "Label22")]
        self.assertEqual([greyed for greyed, _ in normal], [False, False])
        self.el("Check_km").click()
        greyed = [self.browser.js(look, n) for n in ("Label21", "Label22")]
        self.assertEqual([g for g, _ in greyed], [True, True])
        self.assertNotEqual([c for _, c in greyed], [c for _, c in normal])
        self.assertEqual(self.total(), "总功率:0w!")
        self.el("Check_km").click()
        self.assertEqual([self.browser.js(look, n) for n in ("Label21", "Label22")], normal)
        self.assertEqual(self.total(), "总功率:2.5w!")

    def test_total(self):
        self.assertEqual(self.value("Edit_total"), "")
        self.assertEqual(self.total(), "总功率:2.5w!")
        self.el("Check_vcard").click()
        self.assertEqual(self.value("Edit_total"), "总功率:2.5w!")
        self.assertEqual(self.total(), "总功率:28.9w!")
        self.assertEqual(self.total(), "总功率:28.9w!")
        self.assertEqual(self.runs(), 4)
        # A screen reader is told the new total, politely.
        self.assertEqual(self.browser.js(
            "return [...document.querySelectorAll('[aria-live=polite]')]"
            ".map(e => e.textContent.trim())"), ["总功率:28.9w!"])
        self.screenshot("web-desktop-total.png")

    def test_axe_after_a_total(self):
        self.el("Check_vcard").click()
        self.pick("Combo_cpu1", "Intel Core 2 Quad")
        self.pick("Combo_cpu2", "Core 2 Quad Q9650")
        self.assertEqual(self.total(), "总功率:123.9w!")
        self.assertEqual(harness.run_axe(self.browser, CONFIG.axe), [])

    def test_dark_scheme(self):
        """Under a dark colour scheme the total and the memo stay readable."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            self.open_page()
            self.pick("Combo_cpu1", "Intel Core 2 Quad")
            self.pick("Combo_cpu2", "Core 2 Quad Q9650")
            self.assertEqual(self.total(), "总功率:97.5w!")
            self.assertNotEqual(self.value("Memo"), "")
            self.screenshot("web-desktop-dark.png")
            self.assertEqual(harness.run_axe(self.browser, CONFIG.axe), [])
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def page_targets(self):
        return [t for t in self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
                if t["type"] == "page"]

    def test_credit_link_opens_one_tab(self):
        before = {t["targetId"] for t in self.page_targets()}
        main = self.driver.current_window_handle
        self.el("Label27").click()
        self.browser.wait(lambda: len(self.page_targets()) > len(before), 5, "no new tab")
        time.sleep(0.5)  # a second tab, were one opened, would be there by now
        new = [t for t in self.page_targets() if t["targetId"] not in before]
        # The address the new tab was asked to load; every host but the
        # loopback resolves to nothing, so nothing is fetched from outside.
        self.assertEqual([t["url"] for t in new], [AUTHOR_PAGE])
        self.assertFalse(new[0]["canAccessOpener"], "opened without noopener")
        self.assertEqual(self.runs(), 1)
        self.assertEqual(self.driver.current_url, self.server.base + "index.html",
                         "the page itself navigated away")
        for handle in self.driver.window_handles:
            if handle != main:
                self.driver.switch_to.window(handle)
                self.driver.close()
        self.driver.switch_to.window(main)
        self.assertEqual(self.external_loads(), [])

    def test_close_button(self):
        self.el("Button2").click()
        self.wait_state("ended", 5)
        self.assertEqual(self.driver.find_elements("id", "Form1"), [])
        self.assertIn("计算器已关闭", self.el("Ended").text)
        again = self.el("Restart")
        self.assertEqual(self.browser.js("return document.activeElement.id"), "Restart")
        again.click()
        self.wait_state("ready", 10)
        self.assertEqual(self.value("Edit_total"), "")
        self.assertEqual(self.total(), "总功率:2.5w!")

    def test_close_button_closes_a_window_a_script_opened(self):
        main = self.driver.current_window_handle
        self.browser.js("window.open(location.href, '_blank', 'popup')")
        self.browser.wait(lambda: len(self.driver.window_handles) == 2, 5, "no window")
        opened = [h for h in self.driver.window_handles if h != main][0]
        self.driver.switch_to.window(opened)
        try:
            self.wait_state("ready")
            self.el("Button2").click()
        finally:
            self.driver.switch_to.window(main)
        self.browser.wait(lambda: self.driver.window_handles == [main], 5,
                          "the window stayed open")

    def test_error_dialog(self):
        # An item the calculator never put into the list: its handler throws
        # when it reads the list's text, as any handler's exception would.
        self.browser.js("document.getElementById('Combo_cpu1').add(new Option('X'))")
        self.pick("Combo_cpu1", "X")
        box = self.browser.wait(lambda: self.browser.js(
            "const d = document.getElementById('ErrorBox'); return d.open && d"), 5,
            "no error box")
        self.assertTrue(self.browser.js("return arguments[0].matches(':modal')", box))
        self.assertEqual(box.tag_name, "dialog")
        self.assertIn("Combo_cpu1", self.el("ErrorMessage").text)
        self.assertEqual(len(box.find_elements("tag name", "button")), 1)
        self.assertEqual(len(box.find_elements("tag name", "svg")), 1, "no stop icon")
        self.el("ErrorOk").click()
        self.browser.wait(lambda: not self.browser.js(
            "return document.getElementById('ErrorBox').open"), 5, "the box stayed")
        # The page carries on.
        self.pick("Combo_cpu1", "Intel Core 2 Quad")
        self.assertFalse(self.disabled("Combo_cpu2"))
        self.el("Check_cdrom").click()
        self.assertEqual(self.value("Edit_cdrom"), "23")


class GermanTest(Session):
    """The browser's language sets the decimal separator."""

    lang = "de-DE"
    # Chromium's own number formatting follows the process's locale, not the
    # browser's language: an English one here, so that a page which formats
    # without navigator.languages shows a point and fails.
    env = {"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8", "LANGUAGE": ""}

    def test_total_and_boxes_use_a_comma(self):
        self.open_page()
        self.assertEqual(self.browser.js("return navigator.languages[0]"), "de-DE")
        self.el("Check_vcard").click()
        self.assertEqual(self.value("Edit_vcard"), "26,4")
        self.assertEqual(self.total(), "总功率:28,9w!")


class StartupFailureTest(Session):
    """No blank page when the calculator cannot start: a browser without
    WebAssembly, a module that is missing, a module that is not one."""

    CASES = [("no WebAssembly", "index.html", "delete globalThis.WebAssembly;"),
             ("module missing", "fault/no-wasm/index.html", None),
             ("module broken", "fault/bad-wasm/index.html", None)]

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Each case is about what the network gives; a service worker that
        # an earlier case installed must not answer instead.
        cls.driver.execute_cdp_cmd("Network.enable", {})
        cls.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})

    def test_failure_page(self):
        for case, path, before_load in self.CASES:
            with self.subTest(case=case):
                script = None
                if before_load:
                    script = self.driver.execute_cdp_cmd(
                        "Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
                try:
                    self.open_page(path, state="failed")
                finally:
                    if script:
                        self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                    script)
                text = self.browser.js("return document.body.innerText")
                self.assertRegex(text, "[\u4e00-\u9fff]", "no Chinese message")
                self.assertRegex(text, "[A-Za-z]{4,} [A-Za-z]{2,}", "no English message")
                self.assertFalse(self.browser.js(
                    "const f = document.getElementById('Form1');"
                    "return !!f && f.getBoundingClientRect().height > 0"), "the form shows")

    def test_without_javascript(self):
        self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.driver.get(self.server.base + "index.html")
            # WebDriver's own scripts still run; the page's do not.
            text = self.browser.js("return document.body.innerText")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertIn("JavaScript", text)
        self.assertRegex(text, "[\u4e00-\u9fff]", "no Chinese message")
        # Nothing is loading that never will.
        self.assertNotIn("Loading", text)


class EmptyBoxCheckTest(Session):
    """The empty-box check itself fails where Chromium has no Chinese font: a
    fontconfig that knows only DejaVu leaves the captions as boxes."""

    @classmethod
    def setUpClass(cls):
        cls.fonts = tempfile.TemporaryDirectory(prefix="tovalin-fonts-")
        conf = os.path.join(cls.fonts.name, "fonts.conf")
        with open(conf, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                    "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                    "<cachedir>%s</cachedir></fontconfig>\n" % cls.fonts.name)
        cls.env = {"FONTCONFIG_FILE": conf}
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.fonts.cleanup()

    def test_boxes_are_caught(self):
        self.open_page()
        self.screenshot("web-no-chinese-font.png")
        for name in CHINESE_CAPTIONS:
            with self.subTest(caption=name):
                diff, real, _ = harness.caption_is_tofu(self.browser, name)
                self.assertGreater(real, 0)
                self.assertLessEqual(diff, TOFU_LIMIT, "boxes not recognised as boxes")


def main():
    global CONFIG
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--form-json", required=True)
    parser.add_argument("--axe", required=True)
    parser.add_argument("--artifacts", required=True)
    CONFIG, rest = parser.parse_known_args()
    started = time.monotonic()
    program = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False)
    print("browser tests: %.1f s" % (time.monotonic() - started))
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
