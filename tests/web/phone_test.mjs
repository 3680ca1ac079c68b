// The page on a phone's screen and on touch screens: the touch layout.
//
// Chromium emulates phones (a mobile viewport with touch, so the primary
// pointer is coarse); the other engines show the touch layout in their
// narrowest window, the width alone asking for it. The same checks run on
// each screen: nothing scrolls sideways, every control is inside the width
// and overlaps no other, every target and every text is large enough, the
// rows are built as rows, and the Tab order is the desktop's.
//
//   node --test-reporter=tap phone_test.mjs --engine E --group Phone --site DIR
//        --form-json F --axe F --artifacts DIR

import { pickWidestItems, textFaults } from './drawn.mjs';
import {
  assert, captionFault, CHINESE_CAPTIONS, commandLine, formDescription, group, kase, PATIENCE,
  runAxe, sub, tabWalk, until, WCAG_22,
} from './session.mjs';

const config = commandLine();
const { engine } = config;

// The screens each engine is tried on. `mobile`: Chromium's phone emulation
// (mobile viewport, touch, two device pixels a CSS pixel); `text`: the
// reader's text size, as the page's root font size.
const SCREENS = {
  chromium: [
    { name: '320 x 568 phone', width: 320, height: 568, mobile: true },
    { name: '360 x 640 phone', width: 360, height: 640, mobile: true },
    { name: '390 x 844 phone', width: 390, height: 844, mobile: true },
    { name: '320 x 568 phone at 200 % text', width: 320, height: 568, mobile: true, text: '200%' },
  ],
  firefox: [
    { name: '320 x 568 window', width: 320, height: 568 },
    { name: '320 x 568 window at 200 % text', width: 320, height: 568, text: '200%' },
  ],
  // WebKitGTK's narrowest window; it emulates no phone.
  webkit: [
    { name: '450 x 700 window', width: 450, height: 700 },
    { name: '450 x 700 window at 200 % text', width: 450, height: 700, text: '200%' },
  ],
};
const PHONE = SCREENS[engine][engine === 'chromium' ? 1 : 0];
const TABLET = { name: '1024 x 768 tablet', width: 1024, height: 768, mobile: true };
const DESKTOP = { name: 'desktop', width: 1000, height: 700 };

const TARGET = 44; // CSS pixels, each way
const BOX_TEXT = 16; // lists, boxes and buttons: no zoom on focus in Safari
const CAPTION_TEXT = 14;
const SLACK = 0.5; // rounding of fractional layouts

// A list's arrow on a touch screen: a chevron at least this many CSS pixels
// wide (the desktop's is six), drawn at WCAG 2.2's contrast for what shows
// a control's state (1.4.11) where the list is usable.
const CHEVRON_WIDTH = 12;
const NON_TEXT_CONTRAST = 3;

function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, bl] = rgb.map((v) => {
      const c = v / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

// The path of one typical use, ending with 计算总功率: what it shows on the desktop.
const SCENARIO_TOTAL = '总功率:215.5w!';

// Whether the page shows the touch layout: the total and the buttons in a
// bar fixed to the screen (the desktop layout is a grid too, of one cell).
function touchLayout() {
  return getComputedStyle(document.getElementById('Button1')).position === 'fixed';
}

// Every control's box in page coordinates, its text size and whether it is
// fixed to the screen; with the page's and the screen's widths.
function geometry() {
  const root = document.documentElement;
  const controls = {};
  for (const e of document.getElementById('Form1').children) {
    if (!e.id || e.classList.contains('sr-only')) continue;
    const r = e.getBoundingClientRect();
    const s = getComputedStyle(e);
    controls[e.id] = {
      left: r.left + scrollX, right: r.right + scrollX, top: r.top + scrollY, bottom: r.bottom + scrollY,
      width: r.width, height: r.height, fontSize: parseFloat(s.fontSize), fixed: s.position === 'fixed',
    };
  }
  return {
    controls,
    screenWidth: root.clientWidth,
    screenHeight: innerHeight,
    scrollWidth: Math.max(root.scrollWidth, document.body.scrollWidth),
    // The touch layout's total and buttons are in a bar fixed to the screen
    // (the desktop layout is a grid too, of one cell).
    layout: getComputedStyle(document.getElementById('Button1')).position === 'fixed' ? 'touch' : 'desktop',
  };
}

const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > SLACK
  && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > SLACK;
const middle = (r) => (r.top + r.bottom) / 2;
const sameLine = (a, b) => Math.abs(middle(a) - middle(b)) <= 2;

const groups = {};

groups.Phone = () => group('Phone', config, {}, (s) => {
  const form = formDescription(config);
  const b = () => s.browser;

  async function show(screen) {
    await b().setViewport({
      width: screen.width, height: screen.height,
      ...(screen.mobile ? { mobile: true, touch: true, deviceScaleFactor: 2 } : {}),
    });
    await s.open();
    if (screen.text) {
      await b().eval((size) => {
        document.documentElement.style.fontSize = size;
        return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      }, screen.text);
    }
  }

  // A finger on the element where the user sees it: scrolled to the middle
  // of the screen, checked to be the element found at that point (not
  // something drawn over it), then touched; a click where the screen has
  // no touch.
  async function touch(screen, id) {
    const hit = await b().eval((name) => {
      const e = document.getElementById(name);
      e.scrollIntoView({ block: 'center' });
      const r = e.getBoundingClientRect();
      const found = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      return found && (found === e || e.contains(found)) ? '' : (found && found.id) || String(found);
    }, id);
    assert.equal(hit, '', `${id} is covered by ${hit}`);
    if (screen.mobile) await b().tap(id);
    else await b().click(id);
  }

  // The road of one typical use: two Core 2 Quad Q9650, an optical drive
  // ticked by its name, then the total from wherever the page is scrolled.
  async function scenario(screen) {
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
    await b().pick('Combo_cpu3', '2');
    await touch(screen, 'Label7');
    assert.equal(await b().eval(() => document.getElementById('Check_cdrom').checked), true);
    assert.equal(await b().value('Edit_cdrom'), '23');
    await b().eval(() => window.scrollTo(0, 0));
    await touch(screen, 'Button1');
    return b().value('Edit_total');
  }

  // The page under a dark colour scheme, or as it is.
  async function inScheme(scheme, fn) {
    if (scheme !== 'dark') return fn();
    await b().emulateMedia({ colorScheme: 'dark' });
    try {
      return await fn();
    } finally {
      await b().emulateMedia({});
    }
  }

  function checkLayout(g, screen) {
    const { controls } = g;
    assert.equal(g.layout, 'touch', 'not the touch layout');
    assert.ok(g.scrollWidth <= g.screenWidth, `scrolls sideways: ${g.scrollWidth} > ${g.screenWidth}`);
    assert.deepEqual(form.controls.filter((c) => !controls[c.name]).map((c) => c.name), []);
    for (const c of form.controls) {
      const e = controls[c.name];
      assert.ok(e.width > 0 && e.height > 0, `${c.name} is not shown`);
      assert.ok(e.left >= -SLACK && e.right <= g.screenWidth + SLACK,
        `${c.name} is outside the width: ${e.left} to ${e.right} of ${g.screenWidth}`);
      // Targets and text sizes. A check box's target is its line: the name
      // beside it, which reaches under it.
      if (c.kind === 'check') {
        const line = controls[form.controls.find((l) => l.labelFor === c.name).name];
        assert.ok(line.left <= e.left + SLACK && line.right >= e.right - SLACK
          && line.top <= e.top + SLACK && line.bottom >= e.bottom - SLACK,
        `${c.name}: its name does not reach under it`);
        assert.ok(line.height >= TARGET - SLACK && line.width >= TARGET - SLACK, `${c.name}'s line is too small`);
      } else if (c.kind !== 'label' || c.name === 'Label27') {
        assert.ok(e.height >= TARGET - SLACK && e.width >= TARGET - SLACK,
          `${c.name} is a ${e.width} x ${e.height} target`);
      }
      const least = c.kind === 'label' && c.name !== 'Label27' ? CAPTION_TEXT : BOX_TEXT;
      assert.ok(e.fontSize >= least, `${c.name}: text of ${e.fontSize} px`);
    }
    // Nothing drawn over anything else, but the names over their boxes;
    // the bar stays on the screen, over the page that scrolls under it.
    const names = form.controls.filter((c) => c.kind === 'check')
      .map((c) => [c.name, form.controls.find((l) => l.labelFor === c.name).name].sort().join());
    const placed = form.controls.filter((c) => !controls[c.name].fixed);
    for (const [i, x] of placed.entries()) {
      for (const y of placed.slice(i + 1)) {
        if (names.includes([x.name, y.name].sort().join())) continue;
        assert.ok(!overlap(controls[x.name], controls[y.name]), `${x.name} overlaps ${y.name}`);
      }
    }
    const bar = ['Edit_total', 'Button1', 'Button2'].map((n) => controls[n]);
    assert.ok(bar.every((e) => e.fixed), 'the total and the buttons are not held on the screen');
    assert.ok(!overlap(bar[0], bar[1]) && !overlap(bar[0], bar[2]) && !overlap(bar[1], bar[2]));

    // The rows, as rows: a picker row's title, lists, then count and
    // wattage; an accessory row's box and name on one line, then count and
    // wattage (on the same line unless the text is so large that they take
    // a line of their own); the parameters under the processor row.
    const rows = {};
    for (const c of form.controls) ((rows[c.row] ||= {})[c.part] ||= []).push(controls[c.name]);
    for (const [row, parts] of Object.entries(rows)) {
      const [count, watt] = [parts.count?.[0], parts.watt?.[0]];
      if (parts.list) {
        const [title, brand, model] = [parts.title[0], ...parts.list];
        assert.ok(title.bottom <= brand.top + SLACK && brand.bottom <= model.top + SLACK
          && model.bottom <= Math.min(count.top, watt.top) + SLACK, `${row}: not one part under the other`);
        assert.ok(sameLine(count, watt) && count.right <= watt.left, `${row}: count and wattage`);
      }
      if (parts.check) {
        const [check, name] = [parts.check[0], parts.name[0]];
        assert.ok(sameLine(check, name), `${row}: the box and its name are not on one line`);
        assert.ok(sameLine(count, watt) && count.right <= watt.left, `${row}: count and wattage`);
        const oneLine = sameLine(name, count) && name.right <= count.left + SLACK;
        // A phone at the usual text size has room for the whole line; a
        // narrower room puts count and wattage on a line under the name.
        if (screen.mobile && !screen.text) assert.ok(oneLine, `${row}: not one line`);
        else assert.ok(oneLine || count.top >= name.bottom - SLACK, `${row}: count beside or under its name`);
      }
    }
    const [cpuWatt, params, memo, brand] = ['Edit_cpu', 'Label26', 'Memo', 'Combo_cpu1'].map((n) => controls[n]);
    assert.ok(params.top >= cpuWatt.bottom - SLACK && memo.top >= params.bottom - SLACK,
      'the parameters are not under the processor row');
    assert.ok(Math.abs(memo.width - brand.width) <= SLACK, 'the memo is not as wide as the lists');
  }

  for (const screen of SCREENS[engine]) {
    kase(`layout on a ${screen.name}`, async () => {
      await show(screen);
      checkLayout(await b().eval(geometry), screen);
      const expected = form.controls.filter((c) => c.tab >= 0 && c.enabled)
        .sort((x, y) => x.tab - y.tab).map((c) => c.name);
      assert.deepEqual(await tabWalk(b()), [...expected, 'Label27'], 'Tab order');
    });
  }

  kase(`a use by ${engine === 'chromium' ? 'touch' : 'click'}: the total as on the desktop, in view`, async () => {
    await show(PHONE);
    const total = await scenario(PHONE);
    assert.equal(total, SCENARIO_TOTAL);
    // In view without scrolling: on the screen and not covered.
    const inView = await b().eval(() => {
      const r = document.getElementById('Edit_total').getBoundingClientRect();
      return r.top >= 0 && r.bottom <= innerHeight
        && document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2).id === 'Edit_total';
    });
    assert.ok(inView, 'the total is not in view');
    // The same steps at a desktop window with a mouse.
    await show(DESKTOP);
    assert.equal(await b().eval(touchLayout), false, 'the touch layout on a desktop');
    assert.equal(await scenario(DESKTOP), total);
  });

  kase('a window widened past the form turns to the desktop layout', async () => {
    await show({ width: 560, height: 700 });
    await b().setViewport(DESKTOP);
    // Once the window's resize has reached the page: the form has room for
    // the credit label where the font draws it wider, as when it starts on
    // a desktop.
    const [f, list] = await until(() => b().eval(() => {
      const box = (n) => document.getElementById(n).getBoundingClientRect().toJSON();
      const [form, credit] = [box('Form1'), box('Label27')];
      return getComputedStyle(document.getElementById('Button1')).position !== 'fixed'
        && credit.right <= form.right && [form, box('Combo_cpu1')];
    }), PATIENCE, 'the desktop layout, with the credit label inside the form');
    assert.deepEqual([list.left - f.left, list.top - f.top, list.width, list.height].map(Math.round),
      [48, 48, 121, 21]);
  });

  kase('Tab never hides the focus under the bar', async () => {
    await show(PHONE);
    await b().eval(() => {
      document.activeElement?.blur();
      window.scrollTo(0, 0);
    });
    const bar = new Set(['Edit_total', 'Button1', 'Button2']);
    for (let i = 0; i < 60; ++i) {
      await b().press('Tab');
      const [id, top, height, barTop] = await b().eval(() => {
        const e = document.activeElement;
        const r = e.getBoundingClientRect();
        const after = getComputedStyle(document.getElementById('Form1'), '::after');
        return [e.id, r.top, r.height, innerHeight - parseFloat(after.height)];
      });
      if (id === 'Label27') break;
      // Whole, or a target's height of it at least: of the memo some engines
      // show the caret's line rather than the whole box.
      const shown = Math.min(height, TARGET);
      if (!bar.has(id)) assert.ok(top + shown <= barTop + SLACK, `${id} is under the bar (${top} + ${shown} > ${barTop})`);
    }
  });

  kase('axe-core with the WCAG 2.2 rules, light and dark', async (t) => {
    for (const scheme of ['light', 'dark']) {
      await sub(t, scheme, () => inScheme(scheme, async () => {
        await show(PHONE);
        await scenario(PHONE);
        assert.deepEqual(await runAxe(b(), WCAG_22), []);
      }));
    }
  });

  // Each list on its widest item, read from the engine's pixels: the text
  // whole and clear of the arrow, and the arrow a chevron that a finger
  // finds, light and dark.
  kase('every list: its widest item whole, beside a chevron a finger finds', async (t) => {
    const lists = form.controls.filter((c) => c.kind === 'list').map((c) => c.name);
    for (const scheme of ['light', 'dark']) {
      await sub(t, scheme, () => inScheme(scheme, async () => {
        await show(PHONE);
        await b().eval(pickWidestItems);
        const scale = await b().eval(() => devicePixelRatio);
        // A screen at a time: the next list at its top, and every list then
        // wholly in view above the bar.
        for (let left = lists; left.length;) {
          const [inView, disabled] = await b().eval((ids) => {
            document.getElementById(ids[0]).scrollIntoView({ block: 'start' });
            const bar = parseFloat(getComputedStyle(document.getElementById('Form1'), '::after').height);
            const shown = ids.filter((n) => {
              const r = document.getElementById(n).getBoundingClientRect();
              return r.top >= -0.5 && r.bottom <= innerHeight - bar + 0.5;
            });
            return [shown, shown.filter((n) => document.getElementById(n).disabled)];
          }, left);
          assert.ok(inView.length, `${left[0]} is never wholly in view`);
          const found = await textFaults(b(), inView, { scale });
          for (const id of inView) {
            const { fault, own } = found.get(id);
            assert.ok(!fault, `${id}: ${fault}`);
            assert.ok(own, `${id} draws no arrow`);
            assert.ok(own.width / scale >= CHEVRON_WIDTH, `${id}'s arrow is ${own.width / scale} pixels wide`);
            if (!disabled.includes(id)) {
              const ratio = contrast(own.colour, own.fill);
              assert.ok(ratio >= NON_TEXT_CONTRAST, `${id}'s arrow has a contrast of ${ratio.toFixed(2)}`);
            }
          }
          left = left.filter((id) => !inView.includes(id));
        }
      }));
    }
  });

  kase('screenshots, with the captions drawn in a Chinese font', async (t) => {
    const shots = [['web-phone.png', PHONE, 'light'], ['web-phone-dark.png', PHONE, 'dark'],
      ['web-tablet.png', TABLET, 'light']];
    for (const [file, screen, scheme] of shots) {
      await sub(t, file, () => inScheme(scheme, async () => {
        await show(screen);
        await scenario(screen);
        await b().eval(() => window.scrollTo(0, 0));
        await s.saveScreenshot(file);
        if (screen === TABLET) {
          // Two columns: the accessories beside the picker rows.
          const [list, check] = await b().eval(() => ['Combo_cpu1', 'Check_cdrom']
            .map((n) => document.getElementById(n).getBoundingClientRect().toJSON()));
          assert.ok(check.left >= list.right && check.top < list.bottom, 'not in two columns');
        }
        // The check boxes drawn over their names' lines are no ink of the names.
        await b().eval(() => document.querySelectorAll('input[type=checkbox]')
          .forEach((e) => { e.style.visibility = 'hidden'; }));
        for (const id of CHINESE_CAPTIONS) {
          await b().eval((n) => document.getElementById(n).scrollIntoView({ block: 'center' }), id);
          assert.equal(await captionFault(b(), id), null);
        }
      }));
    }
  });

  kase('greyed captions, the error box, close and the failure page on a phone', async () => {
    await show(PHONE);
    await touch(PHONE, 'Label20');
    assert.deepEqual(await b().eval(() => ['Label21', 'Label22']
      .map((n) => document.getElementById(n).classList.contains('greyed'))), [true, true]);
    // An item the calculator never put there: its handler throws.
    await b().eval(() => document.getElementById('Combo_cpu1').add(new Option('X')));
    await b().pick('Combo_cpu1', 'X');
    await until(() => b().eval(() => document.getElementById('ErrorBox').open), PATIENCE, 'the error box');
    const [dialog, ok, width] = await b().eval(() => [...['ErrorBox', 'ErrorOk']
      .map((n) => document.getElementById(n).getBoundingClientRect().toJSON()), innerWidth]);
    assert.ok(dialog.left >= 0 && dialog.right <= width, 'the error box is wider than the screen');
    assert.ok(ok.height >= TARGET - SLACK && ok.width >= TARGET - SLACK, 'its button is too small');
    await touch(PHONE, 'ErrorOk');
    await until(() => b().eval(() => !document.getElementById('ErrorBox').open), PATIENCE, 'the box gone');
    await touch(PHONE, 'Button2');
    await b().waitState('ended', PATIENCE);
    const restart = await b().eval(() => document.getElementById('Restart').getBoundingClientRect().toJSON());
    assert.ok(restart.height >= TARGET - SLACK, 'the link that starts it again is too small');
    await s.open('fault/no-wasm/index.html', 'failed');
    assert.ok(await b().eval(() => document.documentElement.scrollWidth <= innerWidth
      && /[\u4e00-\u9fff]/.test(document.body.innerText)), 'the failure page');
  });
});

if (!groups[config.group]) throw new Error(`no such group: ${config.group}`);
groups[config.group]();
