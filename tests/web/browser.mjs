// What the browser tests need of a browser, the same in every engine: one
// thin layer over each engine's own automation client, so that a test case
// is written once and knows no engine.
//
//   chromium  Debian's Chromium through puppeteer-core (CDP)
//   firefox   Debian's Firefox ESR through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (W3C
//             WebDriver) and selenium-webdriver, on an X display of its own
//
// Each browser starts with a fresh profile and reaches nothing but the
// loopback. Where an engine or its automation cannot do a thing, the layer
// throws Unsupported with the reason, for the case to skip with it.
//
// The loopback site server lives here too (serve()).

import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

// The npm packages are installed into the build tree (npm ci), not beside
// this file: TOVALIN_NPM_DIR names the folder whose node_modules holds them.
const npm = createRequire(path.join(process.env.TOVALIN_NPM_DIR || import.meta.dirname || '.', 'x.js'));
const puppeteer = npm('puppeteer-core');
const { PNG } = npm('pngjs');
const { Builder, By, Key } = npm('selenium-webdriver');

export const ENGINES = ['chromium', 'firefox', 'webkit'];

export const PROGRAMS = {
  chromium: '/usr/bin/chromium',
  firefox: '/usr/bin/firefox-esr',
  webkitDriver: '/usr/bin/WebKitWebDriver',
  xvfb: '/usr/bin/Xvfb',
};

// What an engine or its automation cannot do; the reason says which and why.
export class Unsupported extends Error {
  constructor(reason) {
    super(reason);
    this.name = 'Unsupported';
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// How long the page or the browser may take to show what a case waits for.
// A wait ends as soon as it is shown, so the margin costs nothing where all
// is well; it must hold on a busy two-core machine, where a service worker's
// update was seen to take more than 30 s.
export const PATIENCE = 120000;

// Asks `probe` every 50 ms until it answers something true, for `timeout` ms.
// `what` says what was waited for: a text, or a function that tells it at
// the end (with what the probe saw last).
export async function poll(probe, timeout, what) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) {
      throw new Error(`timed out after ${timeout} ms: ${typeof what === 'function' ? what() : what}`);
    }
    await sleep(50);
  }
}

// ------------------------------------------------------------------ server

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  // A browser refuses to compile a module streamed as anything else.
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css',
};

// Paths under /fault/<name>/ serve the same site with one fault put in, so
// that the start-up failure page can be reached without a second copy of the
// site. Each fault looks at the file asked for and either answers in its own
// way (returns true) or lets the site answer.
export const FAULTS = {
  // The module is missing.
  'no-wasm': (file, res) => {
    if (!file.endsWith('.wasm')) return false;
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return true;
  },
  // The module is not one.
  'bad-wasm': (file, res) => {
    if (!file.endsWith('.wasm')) return false;
    const body = Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]),
      Buffer.from(' this is not a module')]);
    res.writeHead(200, { 'Content-Type': 'application/wasm' }).end(body);
    return true;
  },
  // A browser without WebAssembly: the page, with it taken away before any
  // of the page's own scripts runs.
  'no-webassembly': (file, res) => pageWithScript(file, res, 'delete globalThis.WebAssembly;'),
  // A first visit on a slow link: the module held back until the test says
  // it has done what it does before the module comes (server.release()),
  // the page and the rest not, and no service worker to keep it for the next.
  'held-wasm': (file, res, holder) => heldModule(file, res, holder),
  // A browser that reports the languages after the fault's "=", separated
  // by commas (languages=en_US,,de-DE), or none.
  languages: (file, res, holder, list) => pageWithScript(file, res, languages(list.split(','))),
  'no-languages': (file, res) => pageWithScript(file, res, languages([]) + `
    Object.defineProperty(Navigator.prototype, 'language', { get: () => '' });`),
  // The module's script throws, leaves a promise rejected, or never starts it.
  throw: (file, res) => moduleScript(file, res, (js) => `throw new Error('thrown on purpose');\n${js}`),
  reject: (file, res) => moduleScript(file, res,
    (js) => `Promise.reject(new Error('rejected on purpose'));\n${js}`),
  'never-ready': (file, res) => moduleScript(file, res, () => '// starts nothing\n'),
  // A page from another build: its form carries another build's tag.
  'other-build': (file, res) => {
    if (!file.endsWith('.html')) return false;
    const page = fs.readFileSync(file, 'utf8').replace(/data-form="[^"]*"/, 'data-form="0123456789abcdef"');
    res.writeHead(200, { 'Content-Type': TYPES['.html'] }).end(page);
    return true;
  },
  // Content-Security-Policy violations, counted in window.policyViolations
  // from before the page's policy is read.
  'watch-policy': (file, res) => pageWithScript(file, res, `window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.policyViolations
      .push(e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile + ':' + e.lineNumber));`),
  // The module held as by held-wasm, and every frame watched from the
  // page's first until two after it is ready (see WATCH_FRAMES).
  'watch-frames': (file, res, holder) => pageWithScript(file, res, WATCH_FRAMES)
    || heldModule(file, res, holder),
};

// Each frame's box of every control of the form, read as the frame begins
// (in window.frameBoxes: whether the page was ready, and the boxes by id);
// the sum of the layout shifts that Chromium reports (window.layoutShift);
// and window.framesWatched once the page has been ready for two frames.
const WATCH_FRAMES = `window.frameBoxes = [];
  window.framesWatched = false;
  window.layoutShift = 0;
  (() => {
    const add = (entries) => entries.forEach((e) => { window.layoutShift += e.value; });
    const types = window.PerformanceObserver ? PerformanceObserver.supportedEntryTypes : [];
    const shifts = types.includes('layout-shift') ? new PerformanceObserver((l) => add(l.getEntries())) : null;
    if (shifts) shifts.observe({ type: 'layout-shift', buffered: true });
    let readyFor = 0;
    const look = () => {
      const form = document.getElementById('Form1');
      const boxes = {};
      for (const e of form ? form.children : []) {
        if (!e.id || e.classList.contains('sr-only')) continue;
        const r = e.getBoundingClientRect();
        boxes[e.id] = [r.left, r.top, r.width, r.height];
      }
      const ready = document.documentElement.dataset.tovalin === 'ready';
      window.frameBoxes.push({ ready, boxes });
      if (ready && ++readyFor > 2) {
        if (shifts) add(shifts.takeRecords());
        window.framesWatched = true;
      } else {
        requestAnimationFrame(look);
      }
    };
    requestAnimationFrame(look);
  })();`;

function heldModule(file, res, holder) {
  if (path.basename(file) === 'sw.js') {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return true;
  }
  if (!file.endsWith('.wasm')) return false;
  holder.hold(() => res.writeHead(200, { 'Content-Type': TYPES['.wasm'] }).end(fs.readFileSync(file)), res);
  return true;
}

// Longer than any case takes to release what it holds, and than the page
// waits for its module; only so that a case that never releases cannot
// leave a request open for good.
const HOLD_LIMIT_MS = 120000;

// The page with `script` run first, before its policy and its own scripts.
function pageWithScript(file, res, script) {
  if (!file.endsWith('.html')) return false;
  const page = fs.readFileSync(file, 'utf8').replace('<head>', `<head><script>${script}</script>`);
  res.writeHead(200, { 'Content-Type': TYPES['.html'] }).end(page);
  return true;
}

function languages(list) {
  return `Object.defineProperty(Navigator.prototype, 'languages', { get: () => ${JSON.stringify(list)} });`;
}

// The module's script (tovalin.js, published as tovalin.<hash>.js) as
// `change` makes it.
function moduleScript(file, res, change) {
  if (!/^tovalin(\.[0-9a-f]{16})?\.js$/.test(path.basename(file))) return false;
  res.writeHead(200, { 'Content-Type': TYPES['.js'] }).end(change(fs.readFileSync(file, 'utf8')));
  return true;
}

// Serves the folder `root` on a free loopback port; resolves to
// {base, root, close()}. The folder may change under it between requests.
// `tools` maps names to files served under /test-tools/: from the site's own
// origin, a page's policy lets them run as scripts.
export async function serve(folder, { faults = FAULTS, tools = {} } = {}) {
  const root = path.resolve(folder);
  // The answers held back until release(), each with its time limit.
  const held = new Map();
  const holder = {
    hold(answer, res) {
      const send = () => {
        clearTimeout(held.get(send));
        held.delete(send);
        if (!res.destroyed) answer();
      };
      held.set(send, setTimeout(send, HOLD_LIMIT_MS));
      // A page that went away no longer waits for its answer.
      res.on('close', () => {
        clearTimeout(held.get(send));
        held.delete(send);
      });
    },
  };
  const server = http.createServer((req, res) => {
    // Every page load fetches afresh: a cached module would hide a fault.
    res.setHeader('Cache-Control', 'no-store');
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    let fault = null;
    let faultArgument = '';
    const parts = pathname.split('/');
    const [faultName, ...argument] = parts[1] === 'fault' ? (parts[2] || '').split('=') : [];
    if (parts.length > 3 && faults[faultName]) {
      fault = faults[faultName];
      faultArgument = argument.join('=');
      pathname = '/' + parts.slice(3).join('/');
    }
    if (parts[1] === 'test-tools' && tools[parts[2]]) {
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(parts[2])] || 'text/plain' })
        .end(fs.readFileSync(tools[parts[2]]));
      return;
    }
    let file = path.join(root, path.normalize(pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (fault && fault(file, res, holder, faultArgument)) return;
    fs.readFile(file, (error, body) => {
      if (error) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      }).end(body);
    });
  });
  // A browser keeps connections open; close() must not wait for them.
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}/`,
    root,
    // How many answers are held back, and every one of them sent.
    held: () => held.size,
    release: () => [...held.keys()].forEach((send) => send()),
    close: () => new Promise((resolve) => {
      for (const limit of held.values()) clearTimeout(limit);
      held.clear();
      server.close(() => resolve());
      for (const socket of sockets) socket.destroy();
    }),
  };
}

// ------------------------------------------------------------------ pixels

export function decodePng(buffer) {
  return PNG.sync.read(buffer);
}

export function cropPng(buffer, { x, y, width, height }) {
  const source = PNG.sync.read(buffer);
  const left = Math.max(0, Math.round(x));
  const top = Math.max(0, Math.round(y));
  const w = Math.max(1, Math.min(source.width - left, Math.round(width)));
  const h = Math.max(1, Math.min(source.height - top, Math.round(height)));
  const out = new PNG({ width: w, height: h });
  PNG.bitblt(source, out, left, top, w, h, 0, 0);
  return PNG.sync.write(out);
}

// ------------------------------------------------------------ the browsers

// A page-side function for every client: the function's source and its
// arguments, run as `(fn)(...args)`; an async function is awaited.
function asCall(fn) {
  return typeof fn === 'function' ? fn.toString() : `() => (${fn})`;
}

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The key names a case uses, in puppeteer's spelling; WebDriver's below.
const WEBDRIVER_KEYS = {
  Tab: Key.TAB,
  Enter: Key.ENTER,
  Escape: Key.ESCAPE,
  ArrowDown: Key.ARROW_DOWN,
  ArrowUp: Key.ARROW_UP,
  Home: Key.HOME,
  End: Key.END,
  Space: Key.SPACE,
};

class Browser {
  constructor(engine) {
    this.engine = engine;
    this.cleanups = [];
  }

  // Polls the page's own state (`data-tovalin` on <html>) until it is `state`.
  async waitState(state, timeout = PATIENCE) {
    let last = null;
    try {
      await poll(async () => {
        try {
          last = await this.eval(() => [document.documentElement.dataset.tovalin,
            (document.getElementById('StartupDetail') || {}).textContent || '']);
        } catch {
          last = null; // between two documents
        }
        return last && last[0] === state;
      }, timeout, `the page reaching "${state}"`);
    } catch (error) {
      error.message += last ? ` (it is "${last[0]}"${last[1] ? ': ' + last[1] : ''})` : '';
      // A page that never answered: what the browser's own processes said
      // tells a browser that went away from a page that hung.
      if (!last && this.startReport) error.message += ` ${this.startReport()}`;
      throw error;
    }
  }

  async value(id) {
    return this.eval((name) => document.getElementById(name).value, id);
  }

  // Whether the browser has gone away from under its automation, so that
  // nothing more can be asked of it.
  async gone() {
    return false;
  }

  // The page's processor slowed `rate` times (1: as it is), as a phone's is.
  async slowProcessor() {
    throw new Unsupported(`${this.engine}'s automation cannot slow the processor`);
  }

  async close() {
    try {
      await this.quit();
    } finally {
      for (const cleanup of this.cleanups.reverse()) {
        try {
          await cleanup();
        } catch {
          // the rest is cleaned up all the same
        }
      }
    }
  }
}

// ------------------------------------------- puppeteer: Chromium and Firefox

class PuppeteerBrowser extends Browser {
  async start(options, { width, height }) {
    this.size = { width, height };
    this.browser = await puppeteer.launch({
      ...options,
      defaultViewport: { width, height },
      protocolTimeout: 60000,
    });
    this.page = (await this.browser.pages())[0] || (await this.browser.newPage());
    this.page.setDefaultTimeout(PATIENCE);
    this.page.setDefaultNavigationTimeout(PATIENCE);
  }

  async quit() {
    if (this.browser) await this.browser.close();
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
  }

  async url() {
    return this.page.url();
  }

  async title() {
    return this.page.title();
  }

  async eval(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async handle(id) {
    const handle = await this.page.$(`[id="${id}"]`);
    if (!handle) throw new Error(`no element with id ${id}`);
    return handle;
  }

  async withHandle(id, use) {
    const handle = await this.handle(id);
    try {
      return await use(handle);
    } finally {
      await handle.dispose();
    }
  }

  async click(id) {
    try {
      await this.withHandle(id, (h) => h.click());
    } catch (error) {
      // A click that closes its own window (关闭 in a window it may close)
      // ends the window before the mouse's release is answered.
      if (error.name !== 'TargetCloseError' && !this.page.isClosed()) throw error;
    }
  }

  async tap(id) {
    await this.withHandle(id, (h) => h.tap());
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }

  async screenshot() {
    return Buffer.from(await this.page.screenshot({ type: 'png' }));
  }

  async elementScreenshot(id) {
    return Buffer.from(await this.withHandle(id, (h) => h.screenshot({ type: 'png' })));
  }

  async setViewport({ width, height, mobile = false, touch = false, deviceScaleFactor = 1 }) {
    await this.page.setViewport({
      width, height, isMobile: mobile, hasTouch: touch, deviceScaleFactor,
    });
  }

  async emulateMedia({ colorScheme = null } = {}) {
    await this.page.emulateMediaFeatures(colorScheme
      ? [{ name: 'prefers-color-scheme', value: colorScheme }] : []);
  }

  // The tabs and windows open, in one order that switchTo() takes; each
  // with the address it was asked to load, even where it shows an error.
  async pages() {
    const pages = await this.browser.pages();
    return pages.map((page) => ({ url: page.target().url(), current: page === this.page }));
  }

  async switchTo(index) {
    const page = (await this.browser.pages())[index];
    if (!page) throw new Error(`no tab ${index}`);
    this.page = page;
    await this.page.bringToFront();
  }

  // A tab opened over this one hides it, and a hidden page runs no
  // IntersectionObserver, which puppeteer's clicks wait for: this page comes
  // to the front again.
  async closeOtherPages() {
    for (const page of await this.browser.pages()) {
      if (page !== this.page) await page.close();
    }
    await this.page.bringToFront();
  }

  // The ids of the elements whose accessible name is `name`, as the
  // engine's accessibility tree finds them.
  async idsNamed(name) {
    const handles = await this.page.$$(`::-p-aria([name=${JSON.stringify(name)}])`);
    const ids = [];
    for (const handle of handles) {
      ids.push(await handle.evaluate((e) => e.id));
      await handle.dispose();
    }
    return ids;
  }

  // The list's option picked the way this engine lets a user pick it.
  async optionIndex(id, text) {
    const [index, current] = await this.eval((name, wanted) => {
      const list = document.getElementById(name);
      return [[...list.options].findIndex((o) => o.text.trim() === wanted), list.selectedIndex];
    }, id, text);
    if (index < 0) throw new Error(`${id} has no item "${text}"`);
    return [index, current];
  }
}

class ChromiumBrowser extends PuppeteerBrowser {
  async launch({ lang, env, width, height, colorScheme, scripts }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tovalin-chromium-'));
    this.cleanups.push(() => fs.rmSync(profile, { recursive: true, force: true }));
    await this.start({
      executablePath: PROGRAMS.chromium,
      headless: true,
      userDataDir: profile,
      env: { ...process.env, ...env },
      args: [
        '--no-sandbox', '--disable-gpu', '--no-first-run',
        '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--disable-quic', '--disable-dev-shm-usage',
        `--window-size=${width},${height}`,
        `--lang=${lang}`,
        `--accept-lang=${lang}`,
        // Nothing outside the loopback: every other name resolves to nothing.
        '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1',
      ],
    }, { width, height });
    this.cdp = await this.page.createCDPSession();
    if (colorScheme) await this.emulateMedia({ colorScheme });
    if (!scripts) await this.setScriptsEnabled(false);
  }


  // Chromium opens its list's popup on a click and takes keys in it without
  // changing the list; Enter then makes the one pick, as a mouse click on
  // the item does.
  async pick(id, text) {
    const [index, current] = await this.optionIndex(id, text);
    const open = (want) => poll(() => this.eval((n, w) => document.getElementById(n).matches(':open') === w,
      id, want), PATIENCE, `${id}'s popup ${want ? 'opening' : 'closing'}`);
    await this.click(id);
    // A key pressed before the popup is there would change the list itself.
    await open(true);
    const from = current < 0 ? -1 : current;
    const key = index > from ? 'ArrowDown' : 'ArrowUp';
    for (let i = 0; i < Math.abs(index - from); ++i) await this.press(key);
    await this.press('Enter');
    await open(false);
  }

  async accessibleName(id) {
    const { result } = await this.cdp.send('Runtime.evaluate', {
      expression: `document.getElementById(${JSON.stringify(id)})`,
    });
    const { nodes } = await this.cdp.send('Accessibility.getPartialAXTree', {
      objectId: result.objectId, fetchRelatives: false,
    });
    return nodes[0]?.name?.value ?? '';
  }

  async pageTargets() {
    const { targetInfos } = await this.cdp.send('Target.getTargets');
    return targetInfos.filter((t) => t.type === 'page');
  }

  // Whether each tab other than this one can reach its opener.
  async openers() {
    const { targetInfo } = await this.cdp.send('Target.getTargetInfo');
    return (await this.pageTargets()).filter((t) => t.targetId !== targetInfo.targetId)
      .map((t) => ({ url: t.url, opener: t.canAccessOpener }));
  }

  async setScriptsEnabled(enabled) {
    await this.page.setJavaScriptEnabled(enabled);
  }

  async slowProcessor(rate) {
    await this.cdp.send('Emulation.setCPUThrottlingRate', { rate });
  }

  async installabilityErrors() {
    const { installabilityErrors } = await this.cdp.send('Page.getInstallabilityErrors');
    const { errors } = await this.cdp.send('Page.getAppManifest');
    return [...installabilityErrors, ...errors];
  }

  // A window of its own with `url` as its one page, not opened by a script,
  // as an installed app's window is.
  async openAppWindow(url) {
    const before = new Set(await this.browser.pages());
    await this.cdp.send('Target.createTarget', { url, newWindow: true });
    await poll(async () => (await this.browser.pages()).length > before.size, PATIENCE, 'an app window');
    this.page = (await this.browser.pages()).find((p) => !before.has(p));
  }
}

class FirefoxBrowser extends PuppeteerBrowser {
  async launch({ lang, env, width, height, colorScheme, scripts }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tovalin-firefox-'));
    this.cleanups.push(() => fs.rmSync(profile, { recursive: true, force: true }));
    await this.start({
      browser: 'firefox',
      executablePath: PROGRAMS.firefox,
      headless: true,
      userDataDir: profile,
      env: { ...process.env, ...env },
      args: [`--width=${width}`, `--height=${height}`],
      extraPrefsFirefox: {
        'intl.accept_languages': lang,
        'intl.locale.requested': lang,
        // Nothing outside the loopback: every other address goes to a proxy
        // on the loopback's discard port, which refuses it.
        'network.proxy.type': 1,
        'network.proxy.http': '127.0.0.1',
        'network.proxy.http_port': 9,
        'network.proxy.ssl': '127.0.0.1',
        'network.proxy.ssl_port': 9,
        'network.proxy.share_proxy_settings': true,
        'network.proxy.no_proxies_on': '127.0.0.1',
        'network.proxy.allow_hijacking_localhost': false,
        'network.dns.disablePrefetch': true,
        'network.prefetch-next': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'dom.security.https_first': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'app.update.enabled': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        // Firefox's own dark theme follows the desktop; the tests choose.
        'layout.css.prefers-color-scheme.content-override': colorScheme === 'dark' ? 0 : 1,
        'javascript.enabled': scripts,
      },
    }, { width, height });
  }

  // Firefox under automation opens no popup for a list: a click only
  // focuses it, and each key changes the list at once. So the user's
  // opening click is made with the real mouse, and the pick itself as the
  // popup makes it: the item selected, then `input` and `change`.
  async pick(id, text) {
    const [index] = await this.optionIndex(id, text);
    await this.click(id);
    await this.eval((name, i) => {
      const list = document.getElementById(name);
      if (list.selectedIndex === i) return;
      list.selectedIndex = i;
      list.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
      list.dispatchEvent(new Event('change', { bubbles: true }));
    }, id, index);
  }

  async accessibleName() {
    // WebDriver BiDi finds nodes by accessible name (idsNamed) but reads no
    // name back.
    throw new Unsupported('Firefox over WebDriver BiDi reads no accessible name back');
  }

  // A tab that could not load shows Firefox's error page, whose address
  // carries the one the tab was asked to load.
  static askedFor(url) {
    return url.startsWith('about:neterror?') ? new URLSearchParams(url.slice(15)).get('u') : url;
  }

  async pages() {
    return (await super.pages()).map((p) => ({ ...p, url: FirefoxBrowser.askedFor(p.url) }));
  }

  async openers() {
    const results = [];
    for (const page of await this.browser.pages()) {
      if (page === this.page) continue;
      let opener;
      try {
        opener = await page.evaluate(() => window.opener !== null);
      } catch {
        opener = undefined;
      }
      results.push({ url: FirefoxBrowser.askedFor(page.url()), opener });
    }
    return results;
  }

  async setViewport(viewport) {
    if (viewport.mobile || viewport.touch) {
      throw new Unsupported('Firefox over WebDriver BiDi emulates no phone (no mobile viewport, no touch screen)');
    }
    await super.setViewport(viewport);
  }

  async emulateMedia() {
    throw new Unsupported('Firefox over WebDriver BiDi cannot change the colour scheme of a running page: '
      + 'launch it with colorScheme');
  }

  async setScriptsEnabled(enabled) {
    try {
      await this.page.setJavaScriptEnabled(enabled);
    } catch (error) {
      throw new Unsupported('Firefox over WebDriver BiDi cannot turn a page\'s scripts off: '
        + `launch it with scripts false (${error.message.split('\n')[0].replace(/ RemoteError@.*/, '')})`);
    }
  }

  async installabilityErrors() {
    throw new Unsupported('Firefox installs no web app: installability exists only in Chromium');
  }

  async openAppWindow() {
    throw new Unsupported('Firefox opens no app window: web apps install only in Chromium');
  }
}

// --------------------------------------------------- WebKit: WebKitWebDriver

// A helper process that must not outlive the test, however the test ends.
function endsWithUs(child) {
  const end = () => child.kill();
  process.on('exit', end);
  child.on('exit', () => process.off('exit', end));
}

// A display of its own for each WebKit browser: the first free number from
// 90 on, claimed by Xvfb's own lock file.
async function startXvfb() {
  for (let display = 90 + (process.pid % 50); display < 400; ++display) {
    if (fs.existsSync(`/tmp/.X${display}-lock`) || fs.existsSync(`/tmp/.X11-unix/X${display}`)) continue;
    const xvfb = spawn(PROGRAMS.xvfb, [`:${display}`, '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
      { stdio: 'ignore' });
    endsWithUs(xvfb);
    let exited = false;
    xvfb.on('exit', () => { exited = true; });
    const ready = await poll(async () => exited || fs.existsSync(`/tmp/.X11-unix/X${display}`),
      10000, 'Xvfb').catch(() => false);
    if (!exited && ready) return { display: `:${display}`, process: xvfb };
    xvfb.kill();
  }
  throw new Error('no free X display for Xvfb');
}

// Languages for WebKitGTK come from the driver's locale; a locale that the
// C library does not have reads as "C". The locale is compiled from Debian's
// locale sources once into a folder shared by the tests (LOCPATH), where the
// system has not got it.
async function localeFolder(locale) {
  const have = await new Promise((resolve) => {
    const child = spawn('locale', ['-a'], { stdio: ['ignore', 'pipe', 'ignore'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.on('exit', () => resolve(out.split('\n')));
    child.on('error', () => resolve([]));
  });
  const wanted = locale.toLowerCase().replace('utf-8', 'utf8');
  if (have.some((name) => name.toLowerCase() === wanted)) return null;
  const folder = path.join(os.tmpdir(), `tovalin-locales-${process.getuid()}`);
  if (fs.existsSync(path.join(folder, locale))) return folder;
  fs.mkdirSync(folder, { recursive: true });
  // Compiled beside, then renamed: a test running alongside sees all or nothing.
  const scratch = fs.mkdtempSync(path.join(folder, '.new-'));
  const [name, charset] = locale.split('.');
  await new Promise((resolve, reject) => {
    const child = spawn('localedef', ['-i', name, '-f', charset, path.join(scratch, locale)],
      { stdio: 'ignore' });
    // 1: compiled, with warnings
    child.on('exit', (code) => (code <= 1 ? resolve() : reject(new Error(`localedef ${locale}: ${code}`))));
    child.on('error', reject);
  });
  try {
    fs.renameSync(path.join(scratch, locale), path.join(folder, locale));
  } catch (error) {
    if (!fs.existsSync(path.join(folder, locale))) throw error;
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  return folder;
}

class WebKitBrowser extends Browser {
  async launch({ lang, env, width, height, colorScheme, scripts }) {
    this.stage = 'starting Xvfb';
    const x = await startXvfb();
    this.cleanups.push(() => x.process.kill());
    const locale = `${lang.replace('-', '_')}.UTF-8`;
    const driverEnv = {
      ...process.env, DISPLAY: x.display, LANG: locale, LANGUAGE: '',
      // Nothing outside the loopback: every other address goes to a proxy on
      // the loopback's discard port, which refuses it. Said through the
      // environment, which libproxy reads, and not through WebDriver's proxy
      // capability: MiniBrowser 2.50 now and then crashed at its start while
      // copying that capability's list of addresses to pass by
      // (webkit_network_proxy_settings_new), and the driver then left its
      // new session unanswered for good.
      http_proxy: 'http://127.0.0.1:9', https_proxy: 'http://127.0.0.1:9', no_proxy: '127.0.0.1',
      GIO_USE_PROXY_RESOLVER: 'libproxy',
      // GTK's dark theme is what WebKitGTK reads as a dark colour scheme.
      ...(colorScheme === 'dark' ? { GTK_THEME: 'Adwaita:dark' } : {}),
      ...env,
    };
    delete driverEnv.LC_ALL;
    this.stage = `finding the locale ${locale}`;
    const locales = await localeFolder(locale);
    if (locales) driverEnv.LOCPATH = locales;
    const port = await freePort();
    this.stage = 'starting WebKitWebDriver';
    // What the driver and the MiniBrowser it starts say, kept for a start that fails.
    const driver = spawn(PROGRAMS.webkitDriver, [`--port=${port}`],
      { env: driverEnv, stdio: ['ignore', 'pipe', 'pipe'] });
    this.said = [];
    const keep = (chunk) => {
      this.said.push(...String(chunk).split('\n').filter(Boolean).map((line) => line.slice(0, 300)));
      this.said.splice(0, this.said.length - 30);
    };
    driver.stdout.on('data', keep);
    driver.stderr.on('data', keep);
    this.driverPid = driver.pid;
    endsWithUs(driver);
    this.cleanups.push(() => driver.kill());
    await poll(() => new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.destroy(); resolve(true); });
      socket.on('error', () => resolve(false));
    }), 15000, 'WebKitWebDriver listening');
    this.stage = 'making the session';
    this.driver = await new Builder().usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {
          args: ['--automation', ...(scripts ? [] : ['--enable-javascript=false'])],
        },
      }).build();
    this.stage = 'sizing the window';
    await this.driver.manage().setTimeouts({ script: PATIENCE, pageLoad: PATIENCE });
    this.main = await this.driver.getWindowHandle();
    await this.setViewport({ width, height });
    this.stage = 'started';
  }

  // WebKitGTK 2.50's MiniBrowser was seen to end in the middle of a case,
  // once in some thirty runs of the differential test: its driver then
  // knows the session no more.
  async gone() {
    try {
      await this.driver.getWindowHandle();
      return false;
    } catch (error) {
      return error.name === 'NoSuchSessionError';
    }
  }

  // Where a start that did not finish stood, for the log.
  startReport() {
    let processes = [];
    try {
      // The driver and what it started, at any depth.
      const rows = execFileSync('ps', ['-eo', 'pid=,ppid=,stat=,etime=,wchan:24=,args='], { encoding: 'utf8' })
        .split('\n').filter(Boolean).map((line) => [...line.trim().split(/\s+/, 2).map(Number), line.trim()]);
      const ours = new Set([this.driverPid]);
      for (let grew = true; grew;) {
        grew = false;
        for (const [pid, ppid] of rows) {
          if (ours.has(ppid) && !ours.has(pid)) {
            ours.add(pid);
            grew = true;
          }
        }
      }
      processes = rows.filter(([pid]) => ours.has(pid)).map((row) => row[2].slice(0, 200));
    } catch (error) {
      processes = [String(error.message)];
    }
    return [`while ${this.stage}`, 'the driver said:', ...(this.said || []),
      'its processes:', ...processes].join('\n    ');
  }

  async quit() {
    if (this.driver) await this.driver.quit();
  }

  async goto(url) {
    await this.driver.get(url);
  }

  async reload() {
    await this.driver.navigate().refresh();
  }

  async url() {
    return this.driver.getCurrentUrl();
  }

  async title() {
    return this.driver.getTitle();
  }

  async eval(fn, ...args) {
    return this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${asCall(fn)}).apply(null, [...arguments].slice(0, -1)))
         .then((v) => done({ok: v === undefined ? null : v}), (e) => done({error: String(e && e.stack || e)}));`,
      ...args).then((r) => {
      if (r && 'error' in r) throw new Error(`in the page: ${r.error}`);
      return r.ok;
    });
  }

  async element(id) {
    return this.driver.findElement(By.id(id));
  }

  async click(id) {
    await (await this.element(id)).click();
  }

  async tap() {
    throw new Unsupported('WebKitWebDriver has no touch input');
  }

  async press(key) {
    await this.driver.actions().sendKeys(WEBDRIVER_KEYS[key] ?? key).perform();
  }

  // WebDriver's click on an item: the browser picks it as its own popup does.
  // The user's click that opens the list focuses it first, and WebKit takes
  // the list's item at that moment as the one a change is measured from; the
  // item click alone focuses nothing, so the list is focused as the user's
  // click would. Without it, an item picked again after the page's code moved
  // the list away from it raises no change, which no user meets.
  async pick(id, text) {
    const list = await this.element(id);
    await this.driver.executeScript('arguments[0].focus();', list);
    const options = await list.findElements(By.css('option'));
    for (const option of options) {
      if ((await option.getText()).trim() === text) {
        await option.click();
        return;
      }
    }
    throw new Error(`${id} has no item "${text}"`);
  }

  async screenshot() {
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }

  // WebKitWebDriver's element screenshots lag behind style changes: the
  // element is cut from a screenshot of the whole viewport instead.
  async elementScreenshot(id) {
    const [rect, scale] = await this.eval((name) => [
      document.getElementById(name).getBoundingClientRect().toJSON(), devicePixelRatio], id);
    const whole = await this.screenshot();
    return cropPng(whole, {
      x: rect.left * scale, y: rect.top * scale, width: rect.width * scale, height: rect.height * scale,
    });
  }

  async setViewport({ width, height, mobile = false, touch = false, deviceScaleFactor = 1 }) {
    if (mobile || touch || deviceScaleFactor !== 1) {
      throw new Unsupported('WebKitGTK has no phone emulation (no mobile viewport, touch or scale)');
    }
    if (width < 450) {
      throw new Unsupported('WebKitGTK cannot make its window narrower than about 450 CSS pixels');
    }
    // The window is the viewport plus MiniBrowser's own bars.
    const window = this.driver.manage().window();
    await window.setRect({ width, height });
    for (let i = 0; i < 3; ++i) {
      const [w, h] = await this.eval(() => [innerWidth, innerHeight]);
      if (w === width && h === height) return;
      const rect = await window.getRect();
      await window.setRect({ width: rect.width + width - w, height: rect.height + height - h });
    }
  }

  async emulateMedia() {
    throw new Unsupported('WebKitWebDriver cannot change the colour scheme of a running page: '
      + 'launch it with colorScheme');
  }

  // The window this driver works in, or null where it has closed.
  async currentHandle() {
    try {
      return await this.driver.getWindowHandle();
    } catch {
      return null;
    }
  }

  async pages() {
    const handles = await this.driver.getAllWindowHandles();
    const current = await this.currentHandle();
    const out = [];
    for (const handle of handles) {
      try {
        await this.driver.switchTo().window(handle);
        out.push({ url: await this.driver.getCurrentUrl(), current: handle === current });
      } catch {
        // closed since it was counted
      }
    }
    if (current) await this.driver.switchTo().window(current).catch(() => {});
    return out;
  }

  async switchTo(index) {
    const handles = await this.driver.getAllWindowHandles();
    if (!handles[index]) throw new Error(`no window ${index}`);
    await this.driver.switchTo().window(handles[index]);
  }

  async closeOtherPages() {
    const current = await this.driver.getWindowHandle();
    for (const handle of await this.driver.getAllWindowHandles()) {
      if (handle === current) continue;
      await this.driver.switchTo().window(handle);
      await this.driver.close();
    }
    await this.driver.switchTo().window(current);
  }

  async idsNamed() {
    throw new Unsupported('WebKitWebDriver finds no element by accessible name');
  }

  async accessibleName(id) {
    try {
      return await (await this.element(id)).getAccessibleName();
    } catch (error) {
      throw new Unsupported(`WebKitWebDriver reads no accessible name: ${error.message}`);
    }
  }

  async openers() {
    const current = await this.driver.getWindowHandle();
    const out = [];
    for (const handle of await this.driver.getAllWindowHandles()) {
      if (handle === current) continue;
      await this.driver.switchTo().window(handle);
      let opener;
      try {
        opener = await this.driver.executeScript('return window.opener !== null');
      } catch {
        opener = undefined;
      }
      out.push({ url: await this.driver.getCurrentUrl(), opener });
    }
    await this.driver.switchTo().window(current);
    return out;
  }

  async setScriptsEnabled() {
    throw new Unsupported('WebKitWebDriver cannot turn a page\'s scripts off: launch it with scripts false');
  }

  async installabilityErrors() {
    throw new Unsupported('WebKitGTK installs no web app: installability exists only in Chromium');
  }

  async openAppWindow() {
    throw new Unsupported('WebKitGTK opens no app window: web apps install only in Chromium');
  }
}

const CLASSES = { chromium: ChromiumBrowser, firefox: FirefoxBrowser, webkit: WebKitBrowser };

// A fresh browser of `engine`, its viewport width by height CSS pixels, its
// languages `lang`, with `env` added to its environment. `colorScheme`
// ('dark') and `scripts` (false: the pages' own scripts do not run; the
// automation's still do) are for engines that take them only at start.
export async function launch(engine, { lang = 'en-US', env = {}, width = 1000, height = 700,
  colorScheme = null, scripts = true } = {}) {
  const Class = CLASSES[engine];
  if (!Class) throw new Error(`no such engine: ${engine} (${ENGINES.join(', ')})`);
  // On a loaded two-core machine a browser's start was seen to stall for
  // minutes (WebKitWebDriver making its session) where a second start went
  // through at once: each start has a limit, and up to two more tries begin
  // anew.
  for (let attempt = 1; ; ++attempt) {
    const browser = new Class(engine);
    let timer;
    const limit = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${engine} did not start in ${START_LIMIT / 1000} s`)),
        START_LIMIT);
    });
    try {
      await Promise.race([browser.launch({ lang, env, width, height, colorScheme, scripts }), limit]);
      return browser;
    } catch (error) {
      if (browser.startReport) error.message += ` ${browser.startReport()}`;
      // A browser stalled in its start may stall in its end too.
      await Promise.race([browser.close().catch(() => {}), sleep(15000)]);
      if (attempt === 3) throw error;
      process.stderr.write(`  ${engine} did not start (${error.message}); starting it again\n`);
    } finally {
      clearTimeout(timer);
    }
  }
}

const START_LIMIT = 60000;
