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
import os from 'node:os';
import path from 'node:path';

import { launch, Unsupported } from './browser.mjs';
import { cut, picture as drawnPicture, pickWidestItems, textFaults, textInk } from './drawn.mjs';

import {
  assert, captionFault, checkChineseCaptions, CHINESE_CAPTIONS, commandLine, decodePng,
  formDescription, group, kase, PATIENCE, runAxe, settle, sub, tabWalk, until,
} from './session.mjs';

const config = commandLine();
const { engine } = config;
const AUTHOR_PAGE = 'https://github.com/zandry/tovalin';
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

// The colours the engine draws for the form's face and for the face of a
// list not usable yet (the empty model list of the first row), read from its
// pixels: each engine has a face of its own for forms, and its own look for
// a disabled list.
async function faces(browser) {
  const [form, list] = await browser.eval(() => ['Form1', 'Combo_board2']
    .map((n) => document.getElementById(n).getBoundingClientRect().toJSON()));
  const picture = decodePng(await browser.screenshot());
  const at = (x, y) => {
    const i = (Math.round(y) * picture.width + Math.round(x)) * 4;
    return [...picture.data.subarray(i, i + 3)];
  };
  return { face: at(form.left + 4, form.top + 4), disabledList: at(list.left + list.width / 2, list.top + list.height / 2) };
}

const near = (actual, expected, delta, what) => assert.ok(Math.abs(actual - expected) <= delta,
  `${what}: ${actual} is not within ${delta} of ${expected}`);

// How far a control may be from its place and size, in each engine. The
// page places and sizes every control in whole CSS pixels, box-sizing
// border-box, and each engine lays them out exactly: its own control
// metrics (arrows, borders, padding) change only what is drawn inside,
// which the text check reads. Half a pixel covers rounding of the form's
// own place; no engine needs more.
const PLACE_TOLERANCE = { chromium: 0.5, firefox: 0.5, webkit: 0.5 }[engine];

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
        } else if (c.kind === 'check') {
          // A check box is drawn at a desktop check box's size at the left
          // of its place, not stretched over it (TextFits holds its caption
          // clear of it).
          assert.ok(e.width <= c.width && e.height <= c.height, `${e.width} x ${e.height}`);
          near(e.width, e.height, PLACE_TOLERANCE, 'a square box');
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
      ['Button1', 'button'], ['Check_km', 'check'], ['Combo_disk1', 'list'], ['Check_cdrom', 'check']]
      .map(([name, kind]) => ({ name, kind })));
    const box = (e) => ['left', 'top', 'width', 'height'].map((k) => Math.round(e[k]));
    assert.deepEqual(box(shown.Combo_cpu1), [48, 48, 121, 21]);
    assert.deepEqual(box(shown.Edit_total), [400, 168, 177, 32]);
    // A 13-pixel box at the left of its 17-pixel place.
    assert.deepEqual(box(shown.Check_cdrom), [16, 176, 13, 13]);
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

  kase('Tab order', async () => {
    await s.open();
    const expected = form.controls.filter((c) => c.tab >= 0 && c.enabled)
      .sort((x, y) => x.tab - y.tab).map((c) => c.name);
    // The credit label is a real link, which a keyboard reaches last.
    assert.deepEqual(await tabWalk(b()), [...expected, 'Label27']);
    // A count box joins the walk once its row is ticked.
    await b().click('Check_cdrom');
    assert.deepEqual(await tabWalk(b(), 'Check_cdrom', 2), ['Combo_cdrom', 'Edit_cdrom']);
  });

  kase('screenshot, and captions drawn in a Chinese font', async (t) => {
    await s.open();
    await s.saveScreenshot('web-desktop.png');
    await checkChineseCaptions(t, b());
  });

  // The Linux window's face, and a disabled list a shade lighter, as there.
  kase('the face of the form and of a disabled list, the same in every engine', async () => {
    await s.open();
    assert.deepEqual(await faces(b()), { face: [239, 239, 239], disabledList: [245, 245, 245] });
  });

  kase('axe-core at start', async () => {
    await s.open();
    assert.deepEqual(await runAxe(b()), []);
  });
});

// --------------------------------------------------------------- Event

// The eleven accessory rows: unit wattage text, and the texts for counts 3 and 10.
const ACCESSORIES = [
  ['cdrom', '23', '69', '230'],
  ['vcard', '26.4', '79.2', '264'],
  ['ncard', '6.8', '20.4', '68'],
  ['scard', '8.5', '25.5', '85'],
  ['modem', '6', '18', '60'],
  ['scsi', '10', '30', '100'],
  ['usb', '2.5', '7.5', '25'],
  ['1394', '8', '24', '80'],
  ['fdrive', '4', '12', '40'],
  ['cfan', '3', '9', '30'],
  ['chfan', '3', '9', '30'],
];

// Picks by mouse and by keyboard: the list, how, what is picked or pressed,
// and the model list that the handler fills, to show it did its work.
const PICKS = [
  ['Combo_board1', 'mouse', 'Intel', 'Combo_board2'],
  ['Combo_cpu1', 'mouse', 'Intel Core 2 Quad', 'Combo_cpu2'],
  ['Combo_graphics1', 'mouse', 'NVIDIA', 'Combo_graphics2'],
  ['Combo_disk1', 'mouse', '希捷', 'Combo_disk2'],
  ['Combo_ram1', 'mouse', 'DDR2', 'Combo_ram2'],
  ['Combo_cpu1', 'keyboard', 'ArrowDown', 'Combo_cpu2'],
  ['Combo_board1', 'keyboard', 'N', 'Combo_board2'],
  ['Combo_ram1', 'keyboard', 'ArrowDown', 'Combo_ram2'],
];

groups.Event = () => group('Event', config, {}, (s) => {
  const b = () => s.browser;

  kase('each pick runs its handler once', async (t) => {
    for (const [list, how, what, model] of PICKS) {
      await sub(t, `${list} by ${how}`, async () => {
        await s.open();
        if (how === 'mouse') {
          await b().pick(list, what);
        } else {
          await b().eval((n) => document.getElementById(n).focus(), list);
          await b().press(what);
        }
        await until(() => s.runs(), PATIENCE, 'a handler run');
        await s.inputHandled(); // a second run, were there one, would be counted by now
        assert.equal(await s.runs(), 1);
        assert.notEqual(await b().eval((n) => document.getElementById(n).selectedIndex, list), -1);
        // The handler did its work: the row's model list is filled.
        assert.equal(await s.disabled(model), false);
        assert.ok(await b().eval((n) => document.getElementById(n).options.length, model) > 0);
        if (how === 'mouse') {
          // The item the list already shows, picked again: the browser
          // reports no change, so no handler runs.
          await b().pick(list, what);
          await s.inputHandled();
          assert.equal(await s.runs(), 1);
        }
      });
    }
  });

  kase('a selection made by code raises nothing', async () => {
    await s.open();
    // Picking a new model puts the processor count back to "1" from code.
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
    await b().pick('Combo_cpu3', '2');
    assert.equal(await b().value('Edit_cpu'), '190');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q6600');
    assert.equal(await b().value('Combo_cpu3'), '1');
    assert.equal(await b().value('Edit_cpu'), '105');
    // Clearing an accessory row puts its count back to "1" from code.
    await b().click('Check_cdrom');
    await b().pick('Combo_cdrom', '3');
    await b().click('Check_cdrom');
    assert.equal(await b().value('Combo_cdrom'), '1');
    // Seven user events, seven handler runs: the two resets ran none.
    await s.inputHandled();
    assert.equal(await s.runs(), 7);
    // A selection set by a script is no pick either.
    await b().eval(() => {
      const e = document.getElementById('Combo_ram1');
      e.selectedIndex = 1;
      e.value = e.options[2].value;
    });
    await s.inputHandled();
    assert.equal(await s.runs(), 7);
    assert.equal(await s.disabled('Combo_ram2'), true);
  });

  // An accessory row as the user sees it: ticked, count list usable, count
  // shown, wattage shown; and the handler runs so far.
  const row = (name) => b().eval((r) => {
    const [c, n, w] = ['Check_', 'Combo_', 'Edit_'].map((p) => document.getElementById(p + r));
    return [c.checked, !n.disabled, n.value, w.value,
      Number(document.documentElement.dataset.handlerRuns || 0)];
  }, name);

  kase('every accessory row ticks, counts and clears', async (t) => {
    await s.open();
    for (const [name, one, three, ten] of ACCESSORIES) {
      await sub(t, name, async () => {
        const [ticked, usable, count, watts, runs] = await row(name);
        assert.deepEqual([ticked, usable, count, watts], [false, false, '1', '']);
        await b().click(`Check_${name}`);
        assert.deepEqual(await row(name), [true, true, '1', one, runs + 1]);
        await b().pick(`Combo_${name}`, '3');
        assert.deepEqual(await row(name), [true, true, '3', three, runs + 2]);
        await b().pick(`Combo_${name}`, '10');
        assert.deepEqual(await row(name), [true, true, '10', ten, runs + 3]);
        await b().click(`Check_${name}`);
        assert.deepEqual(await row(name), [false, false, '1', '', runs + 4]);
      });
    }
    // Every row ticked at once: the total counts each row's unit wattage.
    for (const [name] of ACCESSORIES) await b().click(`Check_${name}`);
    assert.equal(await s.total(), '总功率:103.7w!');
  });

  kase('a click on a row\'s name ticks it', async () => {
    await s.open();
    await b().click('Label7');
    assert.deepEqual(await row('cdrom'), [true, true, '1', '23', 1]);
    await b().click('Label7');
    assert.deepEqual(await row('cdrom'), [false, false, '1', '', 2]);
  });

  kase('the keyboard and mouse row', async () => {
    await s.open();
    const look = () => b().eval(() => ['Label21', 'Label22'].map((n) => {
      const e = document.getElementById(n);
      return [e.classList.contains('greyed'), getComputedStyle(e).color];
    }));
    const normal = await look();
    assert.deepEqual(normal.map(([greyed]) => greyed), [false, false]);
    await b().click('Check_km');
    const greyed = await look();
    assert.deepEqual(greyed.map(([g]) => g), [true, true]);
    assert.notDeepEqual(greyed.map(([, c]) => c), normal.map(([, c]) => c));
    assert.equal(await s.total(), '总功率:0w!');
    await b().click('Check_km');
    assert.deepEqual(await look(), normal);
    assert.equal(await s.total(), '总功率:2.5w!');
  });

  kase('the total', async () => {
    await s.open();
    assert.equal(await b().value('Edit_total'), '');
    assert.equal(await s.total(), '总功率:2.5w!');
    await b().click('Check_vcard');
    assert.equal(await b().value('Edit_total'), '总功率:2.5w!');
    assert.equal(await s.total(), '总功率:28.9w!');
    assert.equal(await s.total(), '总功率:28.9w!');
    assert.equal(await s.runs(), 4);
    // A screen reader is told the new total, politely.
    assert.deepEqual(await b().eval(() => [...document.querySelectorAll('[aria-live=polite]')]
      .map((e) => e.textContent.trim())), ['总功率:28.9w!']);
    await s.saveScreenshot('web-desktop-total.png');
  });

  // A build as the docs show it: docs/screenshot-web.png is Chromium's.
  kase('a build in use', async () => {
    await s.open();
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
    await b().pick('Combo_cpu3', '2');
    await b().pick('Combo_graphics1', 'NVIDIA');
    await b().pick('Combo_graphics2', 'GeForce 6800 (PCIE)');
    await b().click('Check_cdrom');
    assert.equal(await s.total(), '总功率:254.4w!');
    await s.saveScreenshot('web-desktop-in-use.png', 'Form1');
  });

  kase('axe-core after a total', async () => {
    await s.open();
    await b().click('Check_vcard');
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
    assert.equal(await s.total(), '总功率:123.9w!');
    assert.deepEqual(await runAxe(b()), []);
  });

  kase('the credit link opens one tab', async () => {
    await s.open();
    const before = (await b().pages()).length;
    await b().click('Label27');
    // A new tab's address is empty until it starts loading.
    await until(async () => {
      const pages = await b().pages();
      return pages.length > before && pages.every((p) => p.url && p.url !== 'about:blank');
    }, PATIENCE, 'a new tab');
    await settle(500); // a second tab, were one opened, would be there by now
    const opened = await b().openers();
    // The address the new tab was asked to load; every host but the
    // loopback leads nowhere, so nothing is fetched from outside.
    assert.deepEqual(opened.map((p) => p.url), [AUTHOR_PAGE]);
    assert.equal(opened[0].opener, false, 'opened without noopener');
    assert.equal(await s.runs(), 1);
    assert.equal(await b().url(), `${s.server.base}index.html`, 'the page itself navigated away');
    await b().closeOtherPages();
    assert.deepEqual(await s.externalLoads(), []);
  });

  kase('the close button', async () => {
    await s.open();
    await b().click('Button2');
    await b().waitState('ended', PATIENCE);
    const [form, ended, focused] = await b().eval(() => [!!document.getElementById('Form1'),
      document.getElementById('Ended').innerText, document.activeElement.id]);
    assert.equal(form, false);
    assert.match(ended, /计算器已关闭/);
    assert.equal(focused, 'Restart');
    await b().click('Restart');
    await b().waitState('ready', PATIENCE);
    assert.equal(await b().value('Edit_total'), '');
    assert.equal(await s.total(), '总功率:2.5w!');
  });

  kase('the close button closes a window a script opened', async () => {
    await s.open();
    // Opened on a user's click, as a page's script would: WebKit blocks a
    // window that a script opens on its own.
    await b().eval(() => document.getElementById('Label1').addEventListener('click',
      () => window.open(location.href, '_blank', 'popup'), { once: true }));
    await b().click('Label1');
    await until(async () => (await b().pages()).length === 2, PATIENCE, 'a second window');
    await b().switchTo((await b().pages()).findIndex((p) => !p.current));
    try {
      await b().waitState('ready');
      await b().click('Button2');
      await until(async () => (await b().pages()).length === 1, PATIENCE, 'the window closing');
    } finally {
      // The first tab is the one the group opened.
      await b().switchTo(0);
    }
  });

  kase('the error dialog', async () => {
    await s.open();
    // An item the calculator never put into the list: its handler throws
    // when it reads the list's text, as any handler's exception would.
    await b().eval(() => document.getElementById('Combo_cpu1').add(new Option('X')));
    await b().pick('Combo_cpu1', 'X');
    await until(() => b().eval(() => document.getElementById('ErrorBox').open), PATIENCE, 'the error box');
    const box = await b().eval(() => {
      const d = document.getElementById('ErrorBox');
      return { modal: d.matches(':modal'), tag: d.tagName, message: document.getElementById('ErrorMessage').textContent,
        buttons: d.querySelectorAll('button').length, icons: d.querySelectorAll('svg').length };
    });
    assert.deepEqual({ ...box, message: undefined }, { modal: true, tag: 'DIALOG', message: undefined, buttons: 1, icons: 1 });
    assert.match(box.message, /Combo_cpu1/);
    await b().click('ErrorOk');
    await until(() => b().eval(() => !document.getElementById('ErrorBox').open), PATIENCE, 'the box closing');
    // The page carries on.
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    assert.equal(await s.disabled('Combo_cpu2'), false);
    await b().click('Check_cdrom');
    assert.equal(await b().value('Edit_cdrom'), '23');
  });
});

// ---------------------------------------------------------------- Dark

// Under a dark colour scheme the total and the memo stay readable. Most
// engines take the scheme only at start, so the group starts dark.
groups.Dark = () => group('Dark', config, { colorScheme: 'dark' }, (s) => {
  kase('a dark colour scheme', async () => {
    const b = s.browser;
    await s.open();
    assert.equal(await b.eval(() => matchMedia('(prefers-color-scheme: dark)').matches), true);
    await b.pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b.pick('Combo_cpu2', 'Core 2 Quad Q9650');
    assert.equal(await s.total(), '总功率:97.5w!');
    assert.notEqual(await b.value('Memo'), '');
    assert.deepEqual(await faces(b), { face: [43, 43, 43], disabledList: [51, 51, 51] });
    await s.saveScreenshot('web-desktop-dark.png');
    assert.deepEqual(await runAxe(b), []);
  });
});

// -------------------------------------------------------------- German

// The browser's language sets the decimal separator. Chromium's own number
// formatting follows the process's locale, not the browser's language: an
// English one here, so that a page which formats without
// navigator.languages shows a point and fails. (WebKitGTK takes its
// languages from that very locale, so it gets no such split.)
groups.German = () => group('German', config, {
  lang: 'de-DE',
  env: engine === 'chromium' ? { LANG: 'en_US.UTF-8', LC_ALL: 'en_US.UTF-8', LANGUAGE: '' } : {},
}, (s) => {
  kase('the total and the boxes use a comma', async () => {
    const b = s.browser;
    await s.open();
    assert.equal(await b.eval(() => navigator.languages[0]), 'de-DE');
    await b.click('Check_vcard');
    assert.equal(await b.value('Edit_vcard'), '26,4');
    assert.equal(await s.total(), '总功率:28,9w!');
  });
});

// WebKitGTK takes its languages from the process's locale: in the C locale
// (C.UTF-8, a fresh Debian's) it reports "C", a tag that is not one, which
// the page passes over for a point.
groups.LocaleC = () => group('LocaleC', config, { env: { LANG: 'C.UTF-8' } }, (s) => {
  kase('the total with a point', async () => {
    await s.open();
    assert.deepEqual(await s.browser.eval(() => navigator.languages), ['C']);
    assert.equal(await s.total(), '总功率:2.5w!');
  });
});

// ------------------------------------------------------ StartupFailure

// No blank page when the calculator cannot start: a browser without
// WebAssembly, a module that is missing, a module that is not one. Each is a
// fault path of the loopback server, visited once: no page of the site
// itself is opened here, so no service worker answers instead of the fault.
const FAILURES = [
  ['no WebAssembly', 'fault/no-webassembly/index.html'],
  ['module missing', 'fault/no-wasm/index.html'],
  ['module broken', 'fault/bad-wasm/index.html'],
];

groups.StartupFailure = () => group('StartupFailure', config, {}, (s) => {
  kase('the failure page', async (t) => {
    for (const [name, file] of FAILURES) {
      await sub(t, name, async () => {
        await s.open(file, 'failed');
        const [text, formShows] = await s.browser.eval(() => {
          const f = document.getElementById('Form1');
          return [document.body.innerText, !!f && f.getBoundingClientRect().height > 0];
        });
        assert.match(text, /[\u4e00-\u9fff]/, 'no Chinese message');
        assert.match(text, /[A-Za-z]{4,} [A-Za-z]{2,}/, 'no English message');
        // Served, a reload may help; the advice for a page opened from disk is not for here.
        assert.match(text, /请刷新页面重试/);
        assert.doesNotMatch(text, /单文件版/);
        assert.equal(formShows, false, 'the form shows');
      });
    }
  });

  // A browser of its own with scripts off: most engines take that only at
  // start.
  kase('without JavaScript', async () => {
    const b = await launch(engine, { scripts: false });
    let text;
    try {
      await b.goto(`${s.server.base}index.html`);
      // The automation's own scripts still run; the page's do not.
      text = await b.eval(() => document.body.innerText);
    } finally {
      await b.close();
    }
    assert.match(text, /JavaScript/);
    assert.match(text, /[\u4e00-\u9fff]/, 'no Chinese message');
    // Nothing is loading that never will.
    assert.doesNotMatch(text, /Loading/);
  });
});

// ------------------------------------------------------- EmptyBoxCheck

// The empty-box check itself fails where the browser has no Chinese font: a
// fontconfig that knows only DejaVu leaves the captions as boxes.
const fonts = fs.mkdtempSync(path.join(os.tmpdir(), 'tovalin-fonts-'));
process.on('exit', () => fs.rmSync(fonts, { recursive: true, force: true }));

groups.EmptyBoxCheck = () => {
  const conf = path.join(fonts, 'fonts.conf');
  fs.writeFileSync(conf, '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
    + `<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${fonts}</cachedir></fontconfig>\n`);
  group('EmptyBoxCheck', config, { env: { FONTCONFIG_FILE: conf } }, (s) => {
    kase('boxes are caught', async (t) => {
      await s.open();
      await s.saveScreenshot('web-no-chinese-font.png');
      for (const id of CHINESE_CAPTIONS) {
        await sub(t, id, async () => assert.ok(await captionFault(s.browser, id),
          'a caption with no font for it passes the check'));
      }
    });
  });
};

// ------------------------------------------------------------ TextFits

// Text reads whole in every control, as this engine draws the control (its
// own arrow, borders and padding): the text's ink inside the control is as
// wide and as tall as the same text drawn freely in the same font and letter
// spacing, and it keeps clear of whatever the control draws without it (a
// list's arrow).
// Three pictures of the viewport serve all the controls at once: with every
// text, with none, and every text drawn freely below the form.

groups.TextFits = () => group('TextFits', config, {}, (s) => {
  const b = () => s.browser;
  const form = formDescription(config);
  const picture = (fn, ...args) => drawnPicture(b(), fn, ...args);

  async function check(t, ids) {
    const found = await textFaults(b(), ids, { freeTop: 340 });
    for (const id of ids) {
      await sub(t, id, () => {
        const { fault } = found.get(id);
        assert.ok(!fault, fault);
      });
    }
  }

  const named = (...kinds) => form.controls.filter((c) => kinds.includes(c.kind)).map((c) => c.name);

  kase('at start: lists, buttons and captions', async (t) => {
    await s.open();
    await check(t, named('list', 'button', 'label'));
  });

  kase('in use: every box with a value, every count', async (t) => {
    await s.open();
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
    await b().pick('Combo_cpu3', '2');
    for (const [row] of ACCESSORIES) {
      await b().click(`Check_${row}`);
      await b().pick(`Combo_${row}`, '10');
    }
    await s.total();
    await check(t, named('list', 'box'));
  });

  kase('each list on its widest item', async (t) => {
    await s.open();
    await check(t, await b().eval(pickWidestItems));
  });

  // Every processor's parameters, a line each or broken at blanks, inside
  // the memo's margins: none scrolled out of its box.
  kase('the memo holds every processor\'s parameters', async () => {
    await s.open();
    const { overflowing, last } = await b().eval(() => {
      const pick = (id, i) => {
        const list = document.getElementById(id);
        list.selectedIndex = i;
        list.dispatchEvent(new Event('change', { bubbles: true }));
      };
      const memo = document.getElementById('Memo');
      const out = [];
      const families = document.getElementById('Combo_cpu1');
      for (let i = 0; i < families.options.length; ++i) {
        pick('Combo_cpu1', i);
        const models = document.getElementById('Combo_cpu2');
        for (let j = 0; j < models.options.length; ++j) {
          pick('Combo_cpu2', j);
          if (memo.scrollHeight > memo.clientHeight) out.push(`${models.options[j].text}: ${memo.scrollHeight} > ${memo.clientHeight}`);
        }
      }
      return { overflowing: out, last: memo.value };
    });
    assert.notEqual(last, '', 'no processor filled the memo');
    assert.deepEqual(overflowing, []);
  });

  // In the page: the check boxes shown or hidden, and their names; returns
  // each box's place and its name's.
  function showChecks(boxes, names) {
    return [...document.querySelectorAll('#Form1 > input[type=checkbox]')].map((box) => {
      const name = document.querySelector(`label[for="${box.id}"]`);
      box.style.visibility = boxes ? '' : 'hidden';
      name.style.color = names ? '' : 'transparent';
      return { id: box.id, box: box.getBoundingClientRect().toJSON(), name: name.getBoundingClientRect().toJSON() };
    });
  }

  // Each box as the engine draws it, ticked (Check_km) or not, against the
  // first character of its name: the box at its place's left, and a gap
  // before the name, as on the desktop.
  kase('each check box clear of its name', async (t) => {
    await s.open();
    const [rows, all] = await picture(showChecks, true, true);
    const [, withoutBoxes] = await picture(showChecks, false, true);
    const [, nothing] = await picture(showChecks, false, false);
    await b().eval(showChecks, true, true);
    for (const row of rows) {
      await sub(t, row.id, () => {
        // The box and its name, and a few pixels around: a box drawn past
        // its element is caught too.
        const left = Math.min(row.box.left, row.name.left) - 4;
        const top = Math.min(row.box.top, row.name.top) - 4;
        const around = { left, top, width: row.name.right + 4 - left,
          height: Math.max(row.box.bottom, row.name.bottom) + 4 - top };
        const box = textInk(cut(all, around), cut(withoutBoxes, around));
        const name = textInk(cut(withoutBoxes, around), cut(nothing, around));
        assert.ok(box, 'the box draws nothing');
        assert.ok(name, 'its name draws nothing');
        const gap = name.left - box.right - 1;
        t.diagnostic(`${row.id}: a ${box.width} x ${box.height} box, ${gap} pixels before its name`);
        const drawnFrom = Math.round(left) + box.left;
        assert.ok(Math.abs(drawnFrom - row.box.left) <= 1,
          `the box is drawn from ${drawnFrom}, not at its place's left ${row.box.left}`);
        assert.ok(gap >= 2, `the box reaches its name: ${gap} pixels between them`);
      });
    }
  });
});

// --------------------------------------------------------------- main

if (!groups[config.group]) throw new Error(`no such group: ${config.group} (${Object.keys(groups).join(', ')})`);
groups[config.group]();
