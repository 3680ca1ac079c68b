// What the page shows from its first frame on: the form as it first appears
// is the form that stays once the module has taken it over (no control moves
// or changes size in any frame, and Chromium reports no layout shift), and
// on a phone the bar with the total and the buttons covers whatever scrolls
// under it, to the eye and to a finger. The Frames group runs in the light
// colour scheme, FramesDark in the dark one; the module is held back until
// the test has seen the form without it.
//
//   node --test-reporter=tap frames_test.mjs --engine E --group G --site DIR
//        --form-json F --artifacts DIR

import { Unsupported } from './browser.mjs';

import {
  assert, commandLine, formDescription, go, group, kase, PATIENCE, sub, until,
} from './session.mjs';

const config = commandLine();
const { engine } = config;

const SLACK = 0.5; // rounding of fractional layouts

// Where the frames are watched: a computer's window, and a phone's screen
// where the engine's automation has one (Chromium's phone emulation;
// WebKitGTK's narrowest window, whose width alone asks for the touch
// layout; Firefox's has neither).
const DESKTOP = { name: '1024 x 768 window', width: 1024, height: 768 };
const PHONES = {
  chromium: [
    { name: '320 x 568 phone', width: 320, height: 568, mobile: true },
    { name: '360 x 640 phone', width: 360, height: 640, mobile: true },
    { name: '390 x 844 phone', width: 390, height: 844, mobile: true },
  ],
  firefox: [],
  webkit: [{ name: '450 x 700 window', width: 450, height: 700 }],
}[engine];

const viewport = (screen) => ({
  width: screen.width, height: screen.height,
  ...(screen.mobile ? { mobile: true, touch: true, deviceScaleFactor: 3 } : {}),
});

// The largest difference of any control's box, in any frame that shows it
// (while the page is parsed too, where the engine paints part of the form),
// from its box in the last frame: { id, frame, by, from, to }.
function largestChange(frames, names) {
  const shown = frames.filter((f) => names.some((n) => f.boxes[n]));
  assert.ok(shown.some((f) => !f.ready && names.every((n) => f.boxes[n])),
    'no frame showed the whole form before the page was ready');
  const last = shown.at(-1);
  assert.ok(last.ready, 'no frame showed the page ready');
  let largest = { by: 0 };
  shown.forEach((f, frame) => {
    for (const id of names.filter((n) => f.boxes[n])) {
      const by = Math.max(...f.boxes[id].map((v, i) => Math.abs(v - last.boxes[id][i])));
      if (by > largest.by) largest = { id, frame, by, from: f.boxes[id], to: last.boxes[id] };
    }
  });
  const partial = shown.filter((f) => !names.every((n) => f.boxes[n])).length;
  return { ...largest, frames: shown.length, partial };
}

// Every point of the phone's bar (a 4-pixel grid over the whole width and
// height of its face) at every scroll position, 16 pixels apart: what the
// page has at each that is not the bar or one of its own controls, and how
// many points were tried.
function underTheBar(own) {
  const root = document.documentElement;
  const face = getComputedStyle(document.getElementById('Form1'), '::after');
  const [width, height] = [root.clientWidth, root.clientHeight];
  const top = height - parseFloat(face.height) - parseFloat(face.borderTopWidth);
  const last = root.scrollHeight - height;
  const found = {};
  let points = 0;
  for (let y = 0; ; y = Math.min(y + 16, last)) {
    window.scrollTo(0, y);
    // Whole pixels: Chromium's phone emulation finds nothing at 0.5 px
    // from the screen's edge.
    for (let py = top + 1; py < height; py += 4) {
      for (let px = 1; px < width; px += 4) {
        const e = document.elementFromPoint(px, py);
        ++points;
        if (e && own.includes(e.id)) continue;
        const what = e ? e.id || e.tagName : 'nothing';
        found[what] = (found[what] || 0) + 1;
      }
    }
    if (y >= last) break;
  }
  window.scrollTo(0, 0);
  return { found, points, top };
}

const groups = {};

for (const [name, colorScheme] of [['Frames', null], ['FramesDark', 'dark']]) {
  const scheme = colorScheme || 'light';
  groups[name] = () => group(name, config, { colorScheme }, (s) => {
    const b = () => s.browser;
    const names = formDescription(config).controls.map((c) => c.name);

    // The page opened with its module held, its frames watched; a picture
    // of the form before the module and one once it is ready.
    async function watchStart(screen, file) {
      await b().setViewport(viewport(screen));
      // Slowed as a low-tier phone's, Chromium paints the form while it is
      // parsed, a part at a time.
      await b().slowProcessor(6).catch((error) => {
        if (!(error instanceof Unsupported)) throw error;
      });
      try {
        await go(b(), `${s.server.base}fault/watch-frames/`);
      } finally {
        await b().slowProcessor(1).catch(() => {});
      }
      await until(() => s.server.held() > 0, PATIENCE, 'the page asking for its module');
      await until(() => b().eval((n) => window.frameBoxes.some((f) => n.every((id) => f.boxes[id])), names),
        PATIENCE, 'a frame with the whole form');
      await s.saveScreenshot(`frames-${file}-${scheme}-first.png`);
      s.server.release();
      await until(() => b().eval(() => window.framesWatched), PATIENCE, 'two frames of the page ready');
      await s.saveScreenshot(`frames-${file}-${scheme}-ready.png`);
      return b().eval(() => [window.frameBoxes, window.layoutShift]);
    }

    kase('no control moves or changes size from the first frame until the page is ready', async (t) => {
      const screens = [[DESKTOP, 'desktop'], ...PHONES.map((p) => [p, `phone-${p.width}x${p.height}`])];
      for (const [screen, file] of screens) {
        await sub(t, screen.name, async (st) => {
          const [frames, shift] = await watchStart(screen, file);
          const change = largestChange(frames, names);
          st.diagnostic(`${change.frames} frames (${change.partial} of part of the form); the largest change ${change.by.toFixed(2)} px`
            + (change.id ? ` (${change.id} in frame ${change.frame})` : ''));
          // Only Chromium reports layout shifts.
          if (engine === 'chromium') st.diagnostic(`layout shifts add up to ${shift}`);
          assert.ok(change.by <= SLACK, `${change.id} went from ${JSON.stringify(change.from)} `
            + `to ${JSON.stringify(change.to)} (left, top, width, height) in frame ${change.frame}`);
          if (engine === 'chromium') assert.equal(shift, 0, 'Chromium saw the layout shift');
        });
      }
    });

    kase('nothing that scrolls under the phone\'s bar shows through it or takes its taps', async (t) => {
      const own = ['Form1', 'Edit_total', 'Button1', 'Button2'];
      for (const screen of PHONES) {
        await sub(t, screen.name, async (st) => {
          await b().setViewport(viewport(screen));
          await s.open();
          for (const ticked of [false, true]) {
            if (ticked) {
              await b().eval(() => document.querySelectorAll('#Form1 > input[type=checkbox]')
                .forEach((e) => { if (!e.checked) e.click(); }));
            }
            const { found, points } = await b().eval(underTheBar, own);
            const faults = Object.values(found).reduce((a, n) => a + n, 0);
            st.diagnostic(`${ticked ? 'ticked' : 'as it starts'}: ${faults} of ${points} points`
              + ` answer ${JSON.stringify(found)}`);
            assert.deepEqual(found, {}, `points of the bar ${ticked ? 'with every box ticked' : ''}`
              + ' answer what is under it');
          }
          // A picture of a ticked box under the bar, in the strip above the total.
          await b().eval(() => {
            const box = document.getElementById('Check_km').getBoundingClientRect();
            const face = getComputedStyle(document.getElementById('Form1'), '::after');
            window.scrollBy(0, box.top - (document.documentElement.clientHeight - parseFloat(face.height)));
          });
          await s.saveScreenshot(`frames-bar-${screen.width}x${screen.height}-${scheme}.png`);
        });
      }
      if (!PHONES.length) t.diagnostic('no phone screen in this engine\'s automation');
    });
  });
}

if (!groups[config.group]) throw new Error(`no such group: ${config.group}`);
groups[config.group]();
