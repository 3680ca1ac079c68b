// A parts list shared by its link, in each engine: the page's address follows
// the parts list without piling up history, the address opened afresh,
// reloaded or pasted over an open page (read in place, even past the
// browser's cap on an address) shows that parts list, the bare address starts afresh,
// and a link the page did not write leaves a ready page with what was valid
// in it and no error box.
//
//   node --test-reporter=tap share_test.mjs --engine E --group Share --site DIR
//        --form-json F [--one-file tovalin-<version>.html] --artifacts DIR

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { isDeepStrictEqual } from 'node:util';

import {
  assert, commandLine, formDescription, group, kase, PATIENCE, readPage, sub, until,
} from './session.mjs';

const config = commandLine({ 'one-file': { type: 'string' } });

// The parts list the picks below make, as the page must write it: names, not
// places, each percent-encoded, and the total last. The graphics row counts
// a card of the brand picked before the one it shows.
const PARTS = 'v=1&board=Intel/X48%2FP43%2FP45'
  + '&cpu=Intel%20Core%202%20Quad/Core%202%20Quad%20Q9650/2'
  + '&graphics=NVIDIA//ATI/Radeon%20X800%20XT%20PE%28AGP%29'
  + '&ram=DDR2/DDR2%20512M%28%E4%BC%B0%29/3&cdrom=2&km=0&total=1';
// Another parts list, with a brand whose model is still to pick.
const OTHER = 'v=1&graphics=ATI&disk=%E5%B8%8C%E6%8D%B7&usb=4&chfan=1';

// Text the page did not write, and what the page then holds: the valid part.
const BAD = [
  ['garbage', 'hello%20world&&=', ''],
  ['another version', 'v=9&km=0', ''],
  ['broken escapes', 'v=1&ram=DDR2/DDR2%201G%2&cdrom=%3&km=0', 'v=1&ram=DDR2&km=0'],
  ['an unknown brand, a model of another brand',
    'v=1&board=Acme/X58&ram=DDR/DDR2%201G', 'v=1&ram=DDR'],
  ['counts out of range',
    'v=1&cpu=Intel%20Core%202%20Quad/Core%202%20Quad%20Q9650/3&cdrom=11&usb=0',
    'v=1&cpu=Intel%20Core%202%20Quad/Core%202%20Quad%20Q9650'],
  ['repeated keys', 'v=1&km=0&km=1&cdrom=3&cdrom=1&total=1', 'v=1&cdrom=3&km=0&total=1'],
  ['a megabyte', `v=1&km=0&ram=DDR3/${'D'.repeat(1000 * 1000)}`, 'v=1&km=0'],
  ['random bytes', `v=1&km=0&${randomBytes(31, 400)}`, 'v=1&km=0'],
];

// Printable ASCII from a fixed seed, '%' and '#' among it, so that escapes
// come out broken or odd.
function randomBytes(seed, length) {
  let state = seed;
  let out = '';
  for (let i = 0; i < length; ++i) {
    state = (state * 1103515245 + 12345) % 2147483648;
    out += String.fromCharCode(33 + (state >> 8) % 94);
  }
  return out;
}

const address = () => [location.hash, history.length, document.documentElement.dataset.tovalin,
  document.getElementById('ErrorBox').open];

group('Share', config, {}, (s) => {
  const b = () => s.browser;
  const names = formDescription(config).controls.map((c) => c.name);
  const shown = () => b().eval(readPage, names);
  const sameDocument = () => b().eval(() => window.before === true);
  // The fragment changed on the open page, as a script or a pasted link
  // changes it, once the page shows `want` (its address, and its controls
  // where given). The parts list is read in place: the page is the same
  // document, never loaded again.
  const changeFragment = async (text, want) => {
    await b().eval((to) => { window.before = true; location.hash = to; }, text);
    await until(async () => {
      try {
        const [hash, state] = await b().eval(() => [location.hash, document.documentElement.dataset.tovalin]);
        return hash === want.hash && state === 'ready'
          && (!want.form || isDeepStrictEqual(await shown(), want.form));
      } catch {
        return false; // between two documents, which fails below
      }
    }, PATIENCE, `the page showing ${want.hash}`);
    assert.equal(await sameDocument(), true, 'read in place, not loaded again');
  };

  kase('the address follows the parts list, and opened afresh or reloaded shows it', async (t) => {
    await s.open();
    const [bare, entries] = await b().eval(address);
    assert.equal(bare, '');
    await b().pick('Combo_board1', 'Intel');
    assert.equal((await b().eval(address))[0], '#v=1&board=Intel');
    await b().pick('Combo_board2', 'X48/P43/P45');
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
    await b().pick('Combo_cpu3', '2');
    await b().pick('Combo_graphics1', 'ATI');
    await b().pick('Combo_graphics2', 'Radeon X800 XT PE(AGP)');
    await b().pick('Combo_graphics1', 'NVIDIA');
    await b().pick('Combo_ram1', 'DDR2');
    await b().pick('Combo_ram2', 'DDR2 512M(估)');
    await b().pick('Combo_ram3', '3');
    await b().click('Check_cdrom');
    await b().pick('Combo_cdrom', '2');
    await b().click('Check_km');
    await b().click('Button1');
    assert.deepEqual(await b().eval(address), [`#${PARTS}`, entries, 'ready', false],
      'the address, and no history entry for a pick');
    const made = await shown();
    assert.match(made.Edit_total.text, /^总功率:/);

    await sub(t, 'opened afresh', async () => {
      await s.openPartsList(PARTS);
      assert.deepEqual(await shown(), made);
      assert.equal((await b().eval(address))[0], `#${PARTS}`);
    });
    await sub(t, 'reloaded', async () => {
      await b().reload();
      await b().waitState('ready');
      assert.deepEqual(await shown(), made);
    });
    await sub(t, 'a change after it is in the address', async () => {
      await b().click('Check_km');
      assert.equal((await b().eval(address))[0], `#${PARTS.replace('&km=0', '')}`);
    });
  });

  kase('a fragment changed on the open page shows its parts list; the bare address starts afresh', async (t) => {
    await s.open();
    const fresh = await shown();
    await s.openPartsList(OTHER);
    const other = await shown();
    assert.notDeepEqual(other, fresh);
    assert.deepEqual([other.Combo_graphics2.picked, other.Combo_graphics2.enabled], [-1, true]);

    await sub(t, 'hashchange', async () => {
      await s.openPartsList(PARTS);
      await changeFragment(OTHER, { hash: `#${OTHER}`, form: other });
      assert.deepEqual(await shown(), other);
    });
    await sub(t, 'the fragment taken away', async () => {
      await changeFragment('', { hash: '', form: fresh });
      assert.deepEqual(await shown(), fresh);
    });
    await sub(t, 'the bare address', async () => {
      await s.openPartsList(PARTS);
      await s.openPartsList('');
      assert.deepEqual(await shown(), fresh);
      assert.equal((await b().eval(address))[0], '');
    });
  });

  kase('a link the page did not write: a ready page with its valid part, no error box', async (t) => {
    for (const [name, text, kept] of BAD) {
      await sub(t, name, async () => {
        await s.openPartsList(text);
        const [hash, , state, errorBox] = await b().eval(address);
        assert.deepEqual([hash, state, errorBox], [kept ? `#${kept}` : '', 'ready', false]);
      });
    }
    await sub(t, 'the same, pasted over an open page', async () => {
      await s.open();
      await changeFragment(BAD[2][1], { hash: `#${BAD[2][2]}` });
      assert.deepEqual((await b().eval(address)).slice(2), ['ready', false]);
    });
  });

  // Over Chromium's 2 MiB cap on an address: loading the page again at it
  // would leave a blocked, blank tab. The page either keeps its parts list
  // (the engine refused the address) or holds what the reader took from the
  // first 16 KiB, and a link pasted next still applies in place.
  kase('a fragment over the browser\'s cap, set on the open page, leaves it standing', async (t) => {
    const READ = 'v=1&cdrom=2&km=0';
    await s.openPartsList(READ);
    const read = await shown();
    await s.openPartsList(OTHER);
    const other = await shown();
    await s.openPartsList(PARTS);
    const before = await shown();
    await b().eval((head) => {
      window.before = true;
      try {
        location.hash = `${head}&${'x'.repeat(5 * 1024 * 1024)}`;
      } catch (e) {
        window.refused = e.name || String(e);
      }
    }, 'v=1&km=0&cdrom=2');
    // The hash is long only until the page has read it, or the engine kept the old one.
    const hash = await until(async () => {
      try {
        return await b().eval(() => (location.hash.length < 100000 ? location.hash : false));
      } catch {
        return '(no page)';
      }
    }, PATIENCE, 'an address the page has read');
    assert.equal(await sameDocument(), true, 'the same page, not loaded again');
    assert.deepEqual((await b().eval(address)).slice(2), ['ready', false]);
    const now = await shown();
    if (hash === `#${PARTS}`) {
      t.diagnostic(`${config.engine} refused the address${await b().eval(() => (window.refused ? `: ${window.refused}` : ''))}`);
      assert.deepEqual(now, before);
    } else {
      t.diagnostic(`${config.engine} took the address; the page read its first part`);
      assert.deepEqual([hash, now], [`#${READ}`, read]);
    }
    await sub(t, 'a link pasted next', async () => {
      await changeFragment(OTHER, { hash: `#${OTHER}`, form: other });
    });
  });

  if (config['one-file']) {
    // Opened from disk, as a download is; the browser may keep the address
    // of a file as it is, but the parts list must show all the same.
    kase('the one-file page opened with a link', async () => {
      await s.openPartsList(PARTS);
      const made = await shown();
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tovalin-share-'));
      try {
        const page = path.join(folder, path.basename(config['one-file']));
        fs.copyFileSync(config['one-file'], page);
        await b().goto('about:blank');
        await b().goto(`file://${encodeURI(page)}#${PARTS}`);
        await b().waitState('ready');
        assert.deepEqual(await shown(), made);
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});
