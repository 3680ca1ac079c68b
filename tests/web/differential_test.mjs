// The page against the headless form, in one browser engine: the random
// user events of differential.json (written by differential_json, built with
// the page's compiler from the same generator as the desktop runs) are made
// as a user makes them, and after every event the page is read back in one
// script call and must show, control by control, what the headless form
// showed after the same event. A divergence prints the events that led to it
// and the first control that differs. Now and then during a run, the parts list's
// text opens a fresh page as a link would, and that page must show what a
// fresh headless form shows after the text's events, and keep the text as
// its address.
//
//   node --test-reporter=tap differential_test.mjs --engine E --group Differential
//        --site DIR --differential-json F

import fs from 'node:fs';

import { assert, commandLine, group, kase, readPage } from './session.mjs';

const config = commandLine({ 'differential-json': { type: 'string' } });
const runs = JSON.parse(fs.readFileSync(config['differential-json'], 'utf8'));

// The first control, in the form's order, whose state differs, as one line.
function firstDifference(expected, shown) {
  for (const [name, want] of Object.entries(expected)) {
    const got = shown[name];
    if (!got) return `${name}: not on the page`;
    if (want.items) {
      const at = want.items.findIndex((item, i) => got.items[i] !== item);
      if (at >= 0 || got.items.length !== want.items.length) {
        const i = at >= 0 ? at : want.items.length;
        return `${name} items differ first at ${i}: page ${JSON.stringify(got.items[i] ?? '(none)')}, `
          + `headless form ${JSON.stringify(want.items[i] ?? '(none)')} `
          + `(page ${got.items.length} items, headless form ${want.items.length})`;
      }
    }
    for (const property of ['picked', 'text', 'ticked', 'enabled']) {
      if (property in want && got[property] !== want[property]) {
        return `${name} ${property}: page ${JSON.stringify(got[property])}, `
          + `headless form ${JSON.stringify(want[property])}`;
      }
    }
  }
  return null;
}

const describe = (event) => (event.pick
  ? `pick "${event.text}" (${event.index}) in ${event.pick}` : `click ${event.click}`);

group('Differential', config, {}, (s) => {
  for (const run of runs) {
    kase(`seed ${run.seed}: ${run.steps.length} events, the page as the headless form after each`, async () => {
      await s.open();
      const names = Object.keys(run.start);
      const done = [];
      const check = async (expected) => {
        const diff = firstDifference(expected, await s.browser.eval(readPage, names));
        if (diff) {
          assert.fail(`seed ${run.seed}: the page and the headless form part `
            + `${done.length ? `after these ${done.length} events:\n  ${done.join('\n  ')}` : 'at start'}`
            + `\nwhat differs: ${diff}`);
        }
      };
      await check(run.start);
      for (const step of run.steps) {
        const { event } = step;
        done.push(describe(event));
        if (event.pick) await s.browser.pick(event.pick, event.text);
        else await s.browser.click(event.click);
        await check(step.shown);
      }
      for (const restore of run.restores) {
        done.push(`the page opened afresh at #${restore.text}`);
        await s.openPartsList(restore.text);
        await check(restore.shown);
        assert.equal(await s.browser.eval(() => location.hash), restore.text ? `#${restore.text}` : '',
          'the address shows another parts list than the page holds');
      }
    });
  }
});
