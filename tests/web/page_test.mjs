// The calculator's page in a browser engine, driven as a user drives it.
//
// Each group is one browser session; ctest runs each group in each engine as
// a test of its own. The expected controls come from the form description
// itself (written as JSON by form_description_json, built with the page's
// compiler); a few places and texts are also written out by hand below, so
// that a wrong shared table cannot pass unnoticed.
//
//   node --test-reporter=tap page_test.mjs --engine E --group G --site DIR
//        --form-json F --axe F --artifacts DIR

import fs from 'node:fs';
import path from 'node:path';

import { Unsupported } from './browser.mjs';

import {
  assert, checkChineseCaptions, commandLine, formDescription, group, kase, runAxe, settle, sub,
  until,
} from './session.mjs';

const config = commandLine();
const { engine } = config;
const AUTHOR_PAGE = 'https://zandry.github.io/tovalin/';
const FORM_SIZE = { width: 600, height: 322 };

// What the page shows of every control, in one round trip: its place inside
// the form, its size, text, items and state, and whether it is the element its
// kind must be (checked here, as the page's policy runs no code made of text).
function snapshot(formId, controls) {
  const kindOk = (e, kind) => ({
    list: () => e.tagName === 'SELECT' && !e.multiple,
    box: () => e.tagName === 'INPUT' && e.readOnly && (e.type === 'text' || e.type === ''),
    memo: () => e.tagName === 'TEXTAREA' && e.readOnly,
    check: () => e.tagName === 'INPUT' && e.type === 'checkbox',
    button: () => e.tagName === 'BUTTON',
    label: () => !['SELECT', 'INPUT', 'TEXTAREA', 'BUTTON'].includes(e.tagName),
  })[kind]();
  const form = document.getElementById(formId).getBoundingClientRect();
  const out = {};
  for (const c of controls) {
    const e = document.getElementById(c.name);
    if (!e) {
      out[c.name] = null;
      continue;
    }
    const r = e.getBoundingClientRect();
    const s = getComputedStyle(e);
    out[c.name] = {
      kindOk: kindOk(e, c.kind),
      tag: e.tagName,
      left: r.left - form.left,
      top: r.top - form.top,
      width: r.width,
      height: r.height,
      text: e.textContent,
      value: e.value === undefined ? null : e.value,
      items: e.tagName === 'SELECT' ? [...e.options].map((o) => o.text) : null,
      selectedIndex: e.tagName === 'SELECT' ? e.selectedIndex : null,
      disabled: !!e.disabled,
      checked: !!e.checked,
      href: e.getAttribute('href'),
      weight: parseInt(s.fontWeight, 10),
      decoration: s.textDecorationLine,
      colour: s.color,
      fontSize: parseFloat(s.fontSize),
      visible: r.width > 0 && r.height > 0,
    };
  }
  return out;
}

const near = (actual, expected, delta, what) => assert.ok(Math.abs(actual - expected) <= delta,
  `${what}: ${actual} is not within ${delta} of ${expected}`);

// How far a control may be from its place and size. Every control is placed
// and sized by the page in whole CSS pixels, box-sizing border-box, so every
// engine lays them out exactly; half a pixel covers rounding of the form's
// own place.
const PLACE_TOLERANCE = 0.5;

// ---------------------------------------------------------------- Form

const groups = {};

groups.Form = () => group('Form', config, {}, (s) => {
  const form = formDescription(config);
  const b = () => s.browser;

  kase('the page', async () => {
    await s.open();
    assert.equal(await b().title(), 'Tovalinv2.5');
    const [lang, viewport, tabbed] = await b().eval(() => [document.documentElement.lang,
      document.querySelector('meta[name=viewport]').content,
      [...document.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0).map((e) => e.id)]);
    assert.equal(lang, 'zh-CN');
    assert.match(viewport, /width=device-width/);
    // Pinch-zoom stays on.
    assert.doesNotMatch(viewport.replace(/ /g, ''), /user-scalable=no|maximum-scale=1/);
    assert.deepEqual(tabbed, []);
    // The form is 600 wide, or a little wider where the browser's font draws
    // the credit label wider than it was laid out: never so narrow that the
    // label sticks out.
    const [f, credit] = await b().eval(() => ['Form1', 'Label27']
      .map((n) => document.getElementById(n).getBoundingClientRect().toJSON()));
    assert.equal(Math.round(f.height), FORM_SIZE.height);
    assert.ok(Math.round(f.width) >= FORM_SIZE.width && Math.round(f.width) <= FORM_SIZE.width + 16,
      `form width ${f.width}`);
    assert.ok(credit.right <= f.right, 'the credit label sticks out of the form');
    assert.match(fs.readFileSync(path.join(config.site, 'index.html'), 'utf8'), /<noscript>/);
    assert.deepEqual(await s.externalLoads(), []);
  });

  kase('every control as described', async (t) => {
    await s.open();
    const { controls } = form;
    assert.equal(controls.length, 84);
    const shown = await b().eval(snapshot, 'Form1', controls);
    for (const c of controls) {
      await sub(t, c.name, () => {
        const e = shown[c.name];
        assert.ok(e, 'no element with this id');
        assert.ok(e.kindOk, `a ${c.kind} shown as <${e.tag}>`);
        assert.ok(e.visible);
        near(e.left, c.left, PLACE_TOLERANCE, 'left');
        near(e.top, c.top, PLACE_TOLERANCE, 'top');
        if (c.kind === 'label') {
          // A caption is at least as wide as the form lays it out: wider
          // only where the browser's font draws it wider.
          assert.ok(e.width >= c.width - PLACE_TOLERANCE, `width ${e.width} < ${c.width}`);
        } else {
          near(e.width, c.width, PLACE_TOLERANCE, 'width');
          near(e.height, c.height, PLACE_TOLERANCE, 'height');
        }
        if (c.kind === 'label' || c.kind === 'button') assert.equal(e.text.trimEnd(), c.caption.trimEnd());
        if (c.kind === 'list') {
          assert.deepEqual(e.items, c.items);
          assert.equal(e.selectedIndex, c.selectedIndex);
        }
        if (c.kind === 'box' || c.kind === 'memo') assert.equal(e.value, '');
        if (c.kind !== 'label') assert.equal(e.disabled, !c.enabled, 'disabled');
        if (c.kind === 'check') assert.equal(e.checked, c.ticked, 'ticked');
        assert.equal(e.weight >= 700, c.bold, 'bold');
        assert.equal(e.decoration.includes('underline'), c.underline, 'underline');
        if (c.colour !== 'text') {
          assert.equal(e.colour, { red: 'rgb(255, 0, 0)', blue: 'rgb(0, 0, 255)' }[c.colour]);
        }
        if (c.pointSize !== 8) near(e.fontSize, (c.pointSize * 96) / 72, 0.5, 'font size');
      });
    }
    // Captions that name a control are tied to it, for a screen reader.
    const ties = await b().eval((list) => list.map((c) => {
      const l = document.getElementById(c.name);
      const target = document.getElementById(c.labelFor);
      return [c.name, l.htmlFor === c.labelFor
        || (target.getAttribute('aria-labelledby') || '').split(' ').includes(c.name)];
    }), controls.filter((c) => c.labelFor));
    assert.ok(ties.length > 10);
    assert.deepEqual(ties.filter(([, tied]) => !tied).map(([name]) => name), []);
    assert.equal(shown.Label27.tag, 'A');
    assert.equal(shown.Label27.href, AUTHOR_PAGE);
  });

  kase('known places and texts, written out by hand', async () => {
    await s.open();
    const shown = await b().eval(snapshot, 'Form1', [['Combo_cpu1', 'list'], ['Edit_total', 'box'],
      ['Button1', 'button'], ['Check_km', 'check'], ['Combo_disk1', 'list']]
      .map(([name, kind]) => ({ name, kind })));
    const box = (e) => ['left', 'top', 'width', 'height'].map((k) => Math.round(e[k]));
    assert.deepEqual(box(shown.Combo_cpu1), [48, 48, 121, 21]);
    assert.deepEqual(box(shown.Edit_total), [400, 168, 177, 32]);
    assert.equal(shown.Button1.text, '计算总功率');
    assert.ok(shown.Check_km.checked);
    assert.equal(shown.Combo_cpu1.items[0], 'AMD Athlon');
    assert.deepEqual(shown.Combo_disk1.items, ['迈拓(金钻)', '日立', '三星', '西部数据', '希捷']);
  });

  kase('accessible names, as on the desktop', async (t) => {
    await s.open();
    const focusable = form.controls.filter((c) => c.tab >= 0 || c.name === 'Label27');
    // Where the engine's automation reads no name back, the element must be
    // among those it finds by that name; where it can do neither, the case
    // is skipped with the reason.
    let readsNames = true;
    try {
      await b().accessibleName(focusable[0].name);
    } catch (error) {
      if (!(error instanceof Unsupported)) throw error;
      t.diagnostic(`${error.message}: each element is found by its name instead`);
      readsNames = false;
    }
    for (const c of focusable) {
      await sub(t, c.name, async () => {
        if (readsNames) assert.equal(await b().accessibleName(c.name), c.accessibleName);
        else {
          // A caption tied to its control shares the control's name.
          const named = await b().idsNamed(c.accessibleName);
          assert.ok(named.includes(c.name), `found by that name: ${named.join(', ') || 'nothing'}`);
        }
      });
    }
  });

  // The ids that Tab visits, by real key presses, from the start of the page
  // or from an element.
  async function tabWalk(start = null, steps = 80) {
    await b().eval((name) => {
      if (name) document.getElementById(name).focus();
      else {
        if (document.activeElement) document.activeElement.blur();
        window.focus();
      }
    }, start);
    const seen = [];
    for (let i = 0; i < steps; ++i) {
      await b().press('Tab');
      const now = await b().eval(() => document.activeElement && document.activeElement.id);
      if (!now || seen.includes(now)) break;
      seen.push(now);
    }
    return seen;
  }

  kase('Tab order', async () => {
    await s.open();
    const expected = form.controls.filter((c) => c.tab >= 0 && c.enabled)
      .sort((x, y) => x.tab - y.tab).map((c) => c.name);
    // The credit label is a real link, which a keyboard reaches last.
    assert.deepEqual(await tabWalk(), [...expected, 'Label27']);
    // A count box joins the walk once its row is ticked.
    await b().click('Check_cdrom');
    assert.deepEqual(await tabWalk('Check_cdrom', 2), ['Combo_cdrom', 'Edit_cdrom']);
  });

  kase('screenshot, and captions drawn in a Chinese font', async (t) => {
    await s.open();
    await s.saveScreenshot('web-desktop.png');
    await checkChineseCaptions(t, b());
  });

  kase('axe-core at start', async () => {
    await s.open();
    assert.deepEqual(await runAxe(b()), []);
  });
});

// --------------------------------------------------------------- main

if (!groups[config.group]) throw new Error(`no such group: ${config.group}`);
groups[config.group]();
void settle;
void until;
