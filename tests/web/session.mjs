// What every browser test file shares: its command line, one browser per
// group, cases that turn what an engine cannot do into a printed skip, and
// the page's own helpers (state, handler runs, axe-core, empty-box check).
//
//   node --test-reporter=tap FILE --engine E --group G [--site DIR] [--form-json F]
//        [--axe F] [--artifacts DIR] [other options of the file]

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { parseArgs } from 'node:util';

import { decodePng, launch, PATIENCE, poll, serve, Unsupported } from './browser.mjs';

export function commandLine(extra = {}) {
  const { values } = parseArgs({
    options: {
      engine: { type: 'string' },
      group: { type: 'string' },
      site: { type: 'string' },
      'form-json': { type: 'string' },
      axe: { type: 'string' },
      artifacts: { type: 'string' },
      ...extra,
    },
    strict: true,
  });
  if (!values.engine || !values.group) throw new Error('--engine and --group are needed');
  return values;
}

// The group this file runs (one a file), for a case whose browser went away.
let running = null;

// Runs a case, and once more in a new browser where the browser went away
// under it: a browser that ends is the engine's fault, not the page's, and a
// case that fails again in the new one fails.
async function inBrowser(t, fn) {
  try {
    await fn(t);
  } catch (error) {
    if (error instanceof Unsupported || !running || !(await running.browser.gone())) throw error;
    const what = `${error.name}${error.message ? `: ${error.message}` : ''}`;
    const said = running.browser.startReport && !what.includes('the driver said:')
      ? ` ${running.browser.startReport()}` : '';
    t.diagnostic(`the browser went away (${what}${said}); the case runs again in a new one`);
    await running.restart();
    await fn(t);
  }
}

// A case that an engine may be unable to run: Unsupported becomes a skip
// with its reason printed in the test's output.
export function kase(name, fn, options = {}) {
  test(name, options, async (t) => {
    try {
      await inBrowser(t, fn);
    } catch (error) {
      if (!(error instanceof Unsupported)) throw error;
      t.diagnostic(`skipped: ${error.message}`);
      t.skip(error.message);
    }
  });
}

// A sub-case in a loop over a table, reported on its own line.
export async function sub(t, name, fn) {
  await t.test(name, async (s) => {
    try {
      await inBrowser(s, fn);
    } catch (error) {
      if (!(error instanceof Unsupported)) throw error;
      s.skip(error.message);
    }
  });
}

// One browser and one loopback server for a whole group of cases.
// `session.browser` and `session.server` are there once `before` has run.
export function group(name, config, options, body) {
  describe(`${name} in ${config.engine}`, () => {
    const session = { config };
    // A new browser in place of one that went away.
    session.restart = async () => {
      await session.browser.close().catch(() => {});
      session.browser = await launch(config.engine, options);
      Object.assign(session, pageHelpers(session));
    };
    before(async () => {
      const started = Date.now();
      session.server = await serve(config.site,
        { tools: config.axe ? { 'axe.min.js': config.axe } : {} });
      session.browser = await launch(config.engine, options);
      process.stderr.write(`  [${((Date.now() - started) / 1000).toFixed(1)} s] ${config.engine} started\n`);
      Object.assign(session, pageHelpers(session));
      running = session;
    });
    after(async () => {
      try {
        if (session.browser) await session.browser.close();
      } finally {
        if (session.server) await session.server.close();
      }
    });
    body(session);
  });
}

function pageHelpers(session) {
  const b = session.browser;
  return {
    async open(file = 'index.html', state = 'ready') {
      await b.goto(session.server.base + file);
      await b.waitState(state);
    },
    // The page loaded afresh with a parts list's text in its address, as a link
    // opens it: from another page, so that it is a load and not a change of
    // the fragment of the page already open.
    async openPartsList(text, file = 'index.html', state = 'ready') {
      await b.goto('about:blank');
      await b.goto(session.server.base + file + (text ? `#${text}` : ''));
      await b.waitState(state);
    },
    // How many user events have run a handler since the page started: the
    // page counts them, so that "exactly once" shows even where a second run
    // would leave the same state.
    runs: () => b.eval(() => Number(document.documentElement.dataset.handlerRuns || 0)),
    disabled: (id) => b.eval((n) => document.getElementById(n).disabled, id),
    async total() {
      await b.click('Button1');
      return b.value('Edit_total');
    },
    // Once the page has handled a key press made now (Escape, which the form
    // ignores): a browser handles input in the order it comes, so by then
    // every event of the case's last pick or click has run its handler, and
    // a second run would have been counted.
    async inputHandled() {
      await b.eval(() => {
        window.keyHandled = false;
        window.addEventListener('keyup', () => { window.keyHandled = true; }, { capture: true, once: true });
      });
      await b.press('Escape');
      await poll(() => b.eval(() => window.keyHandled), PATIENCE, 'the page handling a key press');
    },
    externalLoads: () => b.eval(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((u) => !u.startsWith(location.origin) && !u.startsWith('data:') && !u.startsWith('blob:'))),
    // The viewport, or only the element `id`.
    async saveScreenshot(file, id = null) {
      save(session.config.artifacts, `${session.config.engine}/${file}`,
        await (id ? b.elementScreenshot(id) : b.screenshot()));
    },
  };
}

export function save(folder, file, data) {
  const where = path.join(folder, file);
  fs.mkdirSync(path.dirname(where), { recursive: true });
  fs.writeFileSync(where, data);
}

// Every control of the page as the comparison needs it, in one round trip.
export function readPage(names) {
  const out = {};
  for (const name of names) {
    const e = document.getElementById(name);
    if (!e) {
      out[name] = null;
    } else if (e.tagName === 'SELECT') {
      out[name] = { items: [...e.options].map((o) => o.text), picked: e.selectedIndex, enabled: !e.disabled };
    } else if (e.tagName === 'INPUT' && e.type === 'checkbox') {
      out[name] = { ticked: e.checked, enabled: !e.disabled };
    } else if (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA') {
      out[name] = { text: e.value, enabled: !e.disabled };
    } else {
      out[name] = { enabled: !e.classList.contains('greyed') };
    }
  }
  return out;
}

export function formDescription(config) {
  return JSON.parse(fs.readFileSync(config['form-json'], 'utf8'));
}

// Waits a while for something that must not happen, where nothing the page
// does comes after it to wait for instead (a second tab opened by one click).
export const settle = (ms = 200) => new Promise((resolve) => setTimeout(resolve, ms));

export { poll as until };

// Goes to `url` without waiting for the page to finish loading (a page whose
// module is held back is not loaded until it comes), until it is there, with
// its form if `form`.
export async function go(b, url, { form = true } = {}) {
  await b.eval((to) => {
    window.leftBehind = true;
    setTimeout(() => { location.href = to; }, 0);
  }, url);
  await poll(async () => {
    try {
      return await b.eval((to, withForm) => location.href === to && !window.leftBehind
        && (!withForm || !!document.getElementById('Label27')), url, form);
    } catch {
      return false; // between two documents
    }
  }, PATIENCE, `${url} shown`);
}

// The ids that Tab visits, by real key presses, from the start of the page
// or from an element.
export async function tabWalk(browser, start = null, steps = 80) {
  await browser.eval((name) => {
    if (name) document.getElementById(name).focus();
    else {
      if (document.activeElement) document.activeElement.blur();
      window.focus();
    }
  }, start);
  const seen = [];
  for (let i = 0; i < steps; ++i) {
    await browser.press('Tab');
    const now = await browser.eval(() => document.activeElement && document.activeElement.id);
    if (!now || seen.includes(now)) break;
    seen.push(now);
  }
  return seen;
}

// ------------------------------------------------------------------- axe

// The rules of WCAG 2.1 A and AA; WCAG_22 adds 2.2's (target size among them).
export const WCAG_21 = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
export const WCAG_22 = [...WCAG_21, 'wcag22a', 'wcag22aa'];

// axe-core's rules of the given WCAG levels on the page as it is now.
// axe-core is put in as a script of the site's origin (see serve()): the
// page's policy runs no code made of text.
export async function runAxe(browser, tags = WCAG_21) {
  await browser.eval(() => window.axe || new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = '/test-tools/axe.min.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('axe-core did not load'));
    document.head.append(script);
  }));
  const violations = await browser.eval(async (values) => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values },
      resultTypes: ['violations'],
    });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, tags);
  return violations;
}

// ----------------------------------------------------------- empty boxes

// The pixels that differ clearly from the commonest colour (the background):
// what the text drew, as a set of "x,y".
export function ink(png, threshold = 96) {
  const { width, height, data } = decodePng(png);
  const counts = new Map();
  for (let i = 0; i < data.length; i += 4) {
    const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let background = 0;
  let most = -1;
  for (const [key, count] of counts) if (count > most) [background, most] = [key, count];
  const [r, g, b] = [background >> 16, (background >> 8) & 255, background & 255];
  const out = new Set();
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) > threshold) {
        out.add(`${x},${y}`);
      }
    }
  }
  return out;
}

// How unlike two inked shapes are: the share of pixels inked in one only.
export function difference(a, b) {
  let only = 0;
  for (const p of a) if (!b.has(p)) ++only;
  for (const p of b) if (!a.has(p)) ++only;
  const union = a.size + b.size - (a.size + b.size - only) / 2;
  return union ? only / union : 0;
}

// Characters that no font draws (noncharacters): whatever font the caption
// has, these are drawn as the font's "missing glyph" box. A caption whose
// Chinese characters the browser found no font for looks just like them.
const MISSING = '\ufdd0\ufdd1\ufdd2\ufdd3\ufdd4\ufdd5\ufdd6\ufdd7\ufdd8\ufdd9\ufdda\ufddb';

// A caption whose pixels differ from boxes by less than this is drawn as
// boxes. Real Chinese captions differ by about half or more; boxes by nothing.
export const TOFU_LIMIT = 0.2;

// Whether the element's caption is drawn as boxes: its pixels against the
// same element with each Chinese character replaced by one no font has.
export async function captionIsTofu(browser, id) {
  const real = ink(await browser.elementScreenshot(id));
  // Only the Chinese characters are swapped: Latin letters beside them
  // ("内置Modem") are drawn alike either way.
  const original = await browser.eval((name, missing) => {
    const e = document.getElementById(name);
    const text = e.textContent;
    let i = 0;
    e.textContent = [...text].map((ch) => (/[\u3000-\u9fff\uff00-\uffef]/.test(ch)
      ? missing[i++ % missing.length] : ch)).join('');
    return text;
  }, id, MISSING);
  let boxes;
  try {
    // Let the engine draw the change before the second picture.
    await browser.eval(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    boxes = ink(await browser.elementScreenshot(id));
  } finally {
    await browser.eval((name, text) => { document.getElementById(name).textContent = text; }, id, original);
  }
  return { diff: difference(real, boxes), real: real.size, boxes: boxes.size };
}

// Why a caption is not drawn in a font that has its characters, or null
// where it is. An engine with no font for a character draws a box (Blink,
// Gecko) or nothing at all (WebKit).
export async function captionFault(browser, id) {
  const { diff, real } = await captionIsTofu(browser, id);
  if (real === 0) return `${id} draws nothing`;
  if (diff <= TOFU_LIMIT) return `${id} is drawn as empty boxes (${diff.toFixed(2)} unlike boxes)`;
  return null;
}

// Captions with Chinese characters that the empty-box check reads, in several widths.
export const CHINESE_CAPTIONS = ['Label1', 'Label15', 'Label20', 'Label23', 'Button1', 'Button2'];

// The empty-box check on each of those captions, a sub-case each.
export async function checkChineseCaptions(t, browser) {
  for (const id of CHINESE_CAPTIONS) {
    await sub(t, id, async () => assert.equal(await captionFault(browser, id), null));
  }
}

export { assert, decodePng, PATIENCE };
