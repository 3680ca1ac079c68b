// How the page starts, in each engine: the form is in the page's markup and
// painted before the module is ready; what the user does meanwhile is played
// when it is; a page of another build, a policy violation, a field refilled
// by the browser and every way of never getting ready are caught.
//
//   node --test-reporter=tap start_test.mjs --engine E --group G --site DIR
//        --form-json F [--one-file tovalin-<version>.html] --artifacts DIR

import fs from 'node:fs';
import path from 'node:path';

import { serve } from './browser.mjs';

import {
  assert, checkChineseCaptions, commandLine, formDescription, go, group, kase, PATIENCE, sub, until,
} from './session.mjs';

const config = commandLine({ 'one-file': { type: 'string' } });
const groups = {};

// The page's state and what the start-up failure page says.
const pageState = () => [document.documentElement.dataset.tovalin,
  (document.getElementById('StartupDetail') || {}).textContent || ''];

// The total that the page's own boxes add up to: every row's wattage box,
// and keyboard and mouse when ticked.
const shownSum = () => [...document.querySelectorAll('#Form1 input[type=text]')]
  .filter((e) => e.id !== 'Edit_total' && e.value !== '')
  .reduce((sum, e) => sum + parseFloat(e.value), document.getElementById('Check_km').checked ? 2.5 : 0);

groups.Takeover = () => group('Takeover', config, {}, (s) => {
  const b = () => s.browser;
  const form = formDescription(config);
  // The module, which the page asks for once its form is on the screen,
  // sent at last.
  const release = async () => {
    await until(() => s.server.held() > 0, PATIENCE, 'the page asking for its module');
    s.server.release();
  };

  kase('what is done before the module is ready is played when it is, in order', async () => {
    // The brand's models as a pick after the start gives them.
    await s.open();
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    const models = await b().eval(() => [...document.getElementById('Combo_cpu2').options].map((o) => o.text));
    assert.ok(models.length > 0);

    await go(b(), `${s.server.base}fault/held-wasm/`);
    await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
    await b().click('Check_cdrom');
    await b().click('Button1');
    // Still before the module, the page shows what the user did.
    const meanwhile = await b().eval(() => [document.documentElement.dataset.tovalin,
      document.getElementById('Combo_cpu1').selectedOptions[0]?.text,
      document.getElementById('Check_cdrom').checked, document.getElementById('Edit_total').value]);
    assert.deepEqual(meanwhile, ['loading', 'Intel Core 2 Quad', true, ''],
      'the module was ready before the user was done: the case proves nothing');

    await release();
    await b().waitState('ready');
    const after = await b().eval(() => [
      [...document.getElementById('Combo_cpu2').options].map((o) => o.text),
      document.getElementById('Combo_cpu2').disabled, document.getElementById('Combo_cpu1').selectedIndex,
      document.getElementById('Edit_cdrom').value, document.getElementById('Edit_total').value]);
    assert.deepEqual(after[0], models);
    assert.equal(after[1], false, 'the model list is still greyed');
    assert.ok(after[2] >= 0, 'the brand pick is gone');
    assert.equal(after[3], '23');
    // The total came after the tick: it holds the optical drive.
    assert.equal(after[4], '总功率:25.5w!');
    assert.equal(await s.runs(), 3);
  });

  // A link's parts list is played on the form as the page first showed it; a
  // user quicker than the module has begun a parts list of their own there,
  // which is kept, and the address then follows it.
  kase('a link opened by a user quicker than the module: the user\'s picks are kept', async () => {
    // From another page: on a page open at the same address, a new fragment
    // is read in place and nothing loads.
    await b().goto('about:blank');
    await go(b(), `${s.server.base}fault/held-wasm/#v=1&km=0&total=1`);
    await b().click('Check_cdrom');
    assert.equal(await b().eval(() => document.documentElement.dataset.tovalin), 'loading',
      'the module was ready before the user was done: the case proves nothing');
    await release();
    await b().waitState('ready');
    const after = await b().eval(() => [location.hash, document.getElementById('Check_km').checked,
      document.getElementById('Edit_cdrom').value, document.getElementById('Edit_total').value]);
    assert.deepEqual(after, ['#v=1&cdrom=1', true, '23', '']);
  });

  kase('the whole form is painted before the module is ready', async (t) => {
    await go(b(), `${s.server.base}fault/held-wasm/`);
    const shown = await b().eval((names) => names.map((n) => {
      const r = document.getElementById(n).getBoundingClientRect();
      return r.width > 0 && r.height > 0;
    }), form.controls.map((c) => c.name));
    assert.equal(shown.length, 84);
    assert.deepEqual(form.controls.filter((_, i) => !shown[i]).map((c) => c.name), []);
    // A list that selects nothing shows nothing from the first frame on.
    const blank = await b().eval((names) => names.map((n) => document.getElementById(n).selectedIndex),
      form.controls.filter((c) => c.kind === 'list').map((c) => c.name));
    assert.deepEqual(blank, form.controls.filter((c) => c.kind === 'list').map((c) => c.selectedIndex));
    await s.saveScreenshot('web-before-ready.png');
    await checkChineseCaptions(t, b());
    assert.deepEqual(await b().eval(pageState), ['loading', ''], 'ready before the checks were done');
    await release();
    await b().waitState('ready');
  });

  kase('without JavaScript only the notice shows', async () => {
    await b().setScriptsEnabled(false);
    try {
      await b().goto(s.server.base);
      const [form1, notice] = await b().eval(() => [document.getElementById('Screen'),
        document.querySelector('noscript p')].map((e) => e.getBoundingClientRect().height));
      assert.equal(form1, 0, 'the form shows');
      assert.ok(notice > 0, 'the notice does not show');
      await s.saveScreenshot('web-no-javascript.png');
    } finally {
      await b().setScriptsEnabled(true);
    }
  });

  kase('a page of another build ends on the start-up failure page', async () => {
    await b().goto(`${s.server.base}fault/other-build/`);
    await b().waitState('failed');
    const [, detail] = await b().eval(pageState);
    assert.match(detail, /different builds/);
    assert.equal(await b().eval(() => document.getElementById('Form1')), null);
  });

  // The site, and the one file served as it is, under their own policies.
  const policies = [['site', () => s.server, '']];
  if (config['one-file']) {
    policies.push(['one file', () => s.oneFileServer, path.basename(config['one-file'])]);
  }
  kase('no policy violation while the page starts and is used', async (t) => {
    if (config['one-file']) s.oneFileServer ??= await serve(path.dirname(config['one-file']));
    try {
      for (const [name, server, file] of policies) {
        await sub(t, name, async () => {
          await b().goto(`${server().base}fault/watch-policy/${file}`);
          await b().waitState('ready');
          await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
          await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
          await b().click('Check_cdrom');
          assert.equal(await s.total(), '总功率:120.5w!');
          assert.deepEqual(await b().eval(() => window.policyViolations), []);
          // Not emptied by accident: the same watch sees what the page forbids.
          await b().eval(() => { const i = document.createElement('img'); i.src = 'https://example.org/x.png'; document.body.append(i); });
          await until(() => b().eval(() => window.policyViolations.length > 0), PATIENCE, 'a violation seen');
        });
      }
    } finally {
      if (s.oneFileServer) await s.oneFileServer.close();
      s.oneFileServer = null;
    }
  });

  // After a reload and after back/forward the page shows what the core holds:
  // the total the core computes is what the page's own boxes add up to.
  kase('a reload and back/forward leave page and core agreeing', async (t) => {
    const picks = async () => {
      await b().pick('Combo_cpu1', 'Intel Core 2 Quad');
      await b().pick('Combo_cpu2', 'Core 2 Quad Q9650');
      await b().click('Check_cdrom');
      await b().click('Check_km');
    };
    const agree = async () => {
      const expected = await b().eval(shownSum);
      const total = await s.total();
      assert.equal(total, `总功率:${expected}w!`, `the page shows boxes adding up to ${expected}`);
    };
    await sub(t, 'reload', async () => {
      await s.open();
      await picks();
      await b().reload();
      await b().waitState('ready');
      await agree();
    });
    await sub(t, 'back and forward', async () => {
      // Away to a picture of the site's own, named by its content.
      const picture = fs.readdirSync(config.site).find((name) => /^icon-192\..*png$/.test(name));
      await s.open();
      await picks();
      await b().eval(() => { window.keptInMemory = true; });
      await go(b(), `${s.server.base}${picture}`, { form: false });
      await b().eval(() => history.back()).catch(() => {});
      // Ready two frames after it is back: by then a page that starts afresh
      // says so.
      await until(async () => {
        try {
          return await b().eval(() => new Promise((ready) => requestAnimationFrame(() => requestAnimationFrame(
            () => ready(document.documentElement.dataset.tovalin === 'ready')))));
        } catch {
          return false; // between two documents, or on the picture
        }
      }, PATIENCE, 'the page back and ready');
      const kept = await b().eval(() => window.keptInMemory === true);
      t.diagnostic(kept ? 'the page came back from the back/forward cache' : 'the page was loaded again');
      await agree();
    });
  });
});

groups.NeverLoading = () => group('NeverLoading', config, {}, (s) => {
  const b = () => s.browser;

  // Languages the browser may report: the first one that the locale data
  // knows gives the separator, else '.'; a tag that is not one is passed
  // over. The same in the one file, under its own policy.
  const languageCases = [
    ['languages=de-DE', ','], ['languages=fr-FR,en', ','], ['languages=en-US,de', '.'],
    ['languages=de-CH', '.'], ['languages=pt-BR', ','], ['languages=es-419', '.'],
    ['languages=en_US,,de-DE', ','], ['languages=xx,C,fr', ','], ['languages=C', '.'],
    ['no-languages', '.'],
  ];
  kase('the decimal separator of the languages the browser reports', async (t) => {
    const pages = [['site', () => s.server, '']];
    if (config['one-file']) {
      s.oneFileServer ??= await serve(path.dirname(config['one-file']));
      pages.push(['one file', () => s.oneFileServer, path.basename(config['one-file'])]);
    }
    try {
      for (const [name, server, file] of pages) {
        for (const [fault, separator] of languageCases) {
          await sub(t, `${name}, ${fault}`, async () => {
            await b().goto(`${server().base}fault/${fault}/${file}`);
            await b().waitState('ready');
            assert.equal(await s.total(), `总功率:2${separator}5w!`);
          });
        }
      }
    } finally {
      if (s.oneFileServer) await s.oneFileServer.close();
      s.oneFileServer = null;
    }
  });

  // Every other way of never getting ready ends on the start-up failure
  // page, saying why.
  for (const [fault, detail] of [
    ['throw', /thrown on purpose/],
    ['reject', /rejected on purpose/],
    ['never-ready', /not ready after 20 seconds/],
  ]) {
    kase(`${fault}: the start-up failure page`, async () => {
      await b().goto(`${s.server.base}fault/${fault}/`);
      await b().waitState('failed', PATIENCE);
      const [, shown] = await b().eval(pageState);
      assert.match(shown, detail);
      assert.equal(await b().eval(() => document.getElementById('StartupFailure').hidden), false);
    });
  }
});

if (!groups[config.group]) throw new Error(`no such group: ${config.group}`);
groups[config.group]();
