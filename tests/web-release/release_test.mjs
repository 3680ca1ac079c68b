// The web release as a user gets it, in a browser engine: the one file
// opened from disk, the installable site, its app window closed by its own
// button, the site with its server gone, a second build published over the
// first, the zip unpacked on a static host, and the zip unpacked and its
// page opened from disk.
//
//   node --test-reporter=tap release_test.mjs --engine E --group CASE --site DIR
//        --one-file F --version V --zip F --publish F --worker F --page-files "A;B;..."
//
// CASE is one of single-file, installable, app-window, offline, update, zip,
// site-from-disk.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe } from 'node:test';

import { launch, serve } from '../web/browser.mjs';
import { assert, commandLine, kase, PATIENCE, until } from '../web/session.mjs';

const config = commandLine({
  'one-file': { type: 'string' },
  version: { type: 'string' },
  zip: { type: 'string' },
  publish: { type: 'string' },
  worker: { type: 'string' },
  'page-files': { type: 'string' },
});
const { engine } = config;

// A processor and the keyboard and mouse ticked from the start: 95 + 2.5.
const PICKS = [['Combo_cpu1', 'Intel Core 2 Quad'], ['Combo_cpu2', 'Core 2 Quad Q9650']];
const TOTAL = '总功率:97.5w!';

// What each case leaves behind, removed when the case is done.
const scratch = [];
const folder = (prefix) => {
  const made = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  scratch.push(made);
  return made;
};

// The page's state once its start is over: ready or failed.
const startEnded = (browser) => until(async () => {
  const state = await browser.eval(() => document.documentElement.dataset.tovalin).catch(() => null);
  return ['ready', 'failed'].includes(state) && state;
}, PATIENCE, 'the page finishing its start');

async function waitForm(browser) {
  await startEnded(browser);
  await browser.waitState('ready', 1000);
}

// Picks a processor as a user does and asks for the total.
async function computesTotal(browser) {
  await waitForm(browser);
  for (const [list, item] of PICKS) {
    await until(() => browser.eval((n) => !document.getElementById(n).disabled, list), PATIENCE,
      `${list} becoming usable`);
    await browser.pick(list, item);
  }
  await browser.click('Button1');
  await until(async () => (await browser.value('Edit_total')) === TOTAL, PATIENCE,
    `the total ${TOTAL}`);
}

// The module the page asked for, `tovalin.<hash>.js`: named by its content,
// it tells the build. The page asks for it once its first frame is painted,
// which may be after it has loaded.
const MODULE = /^tovalin\.[0-9a-f]{16}\.js$/;
const moduleOf = (browser) => until(() => browser.eval((pattern) => {
  const names = [...document.scripts].map((e) => new URL(e.src || location.href).pathname.split('/').pop());
  return names.find((name) => new RegExp(pattern).test(name)) ?? null;
}, MODULE.source), PATIENCE, 'the page never asked for its module');

// The module of each set the service worker keeps, once it controls the page.
const workerModules = (browser) => browser.eval(async (pattern) => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
  }
  const sets = (await caches.keys()).filter((n) => n.startsWith('tovalin-'));
  return Promise.all(sets.map(async (set) => (await (await caches.open(set)).keys())
    .map((r) => new URL(r.url).pathname.split('/').pop())
    .find((name) => new RegExp(pattern).test(name)) ?? `${set} without a module`));
}, MODULE.source);

async function waitWorker(browser, module) {
  let last;
  await until(async () => {
    last = await workerModules(browser);
    return last.length === 1 && last[0] === module;
  }, PATIENCE, () => `the service worker keeping the set of ${module} alone (it keeps ${last})`);
}

// Asks for the worker's update and waits until no new worker is being
// installed or waiting: it either took over or failed.
async function waitUpdateSettled(browser) {
  const settled = await browser.eval(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    try {
      await r.update();
    } catch {
      // a failed update is one way to settle
    }
    for (let i = 0; i < 200 && (r.installing || r.waiting); ++i) {
      await new Promise((t) => setTimeout(t, 50));
    }
    return !r.installing && !r.waiting;
  });
  assert.ok(settled, 'a new service worker never finished installing');
}

function publish(files, out) {
  execFileSync('cmake', [`-DFILES=${files.join(';')}`, `-DOUT=${out}`, `-DWORKER=${config.worker}`,
    '-P', config.publish], { stdio: 'inherit' });
}

function pngSize(file) {
  const data = fs.readFileSync(file);
  assert.equal(data.subarray(1, 4).toString(), 'PNG', `${file} is not a PNG`);
  return [data.readUInt32BE(16), data.readUInt32BE(20)];
}

function unzipped(zip) {
  const where = folder('tovalin-unzipped-');
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, where]);
  return where;
}

function filesBelow(root) {
  return fs.readdirSync(root, { recursive: true })
    .filter((f) => fs.statSync(path.join(root, f)).isFile()).sort();
}

// Each case starts a fresh browser (a fresh profile: no worker, no cache
// from another case) and closes it however the case ends.
async function withBrowser(use) {
  const browser = await launch(engine);
  try {
    return await use(browser);
  } finally {
    await browser.close();
  }
}

async function withServer(root, use) {
  const server = await serve(root);
  try {
    return await use(server);
  } finally {
    await server.close();
  }
}

const CASES = {
  'single-file': () => withBrowser(async (browser) => {
    // Saved into a folder of its own, as a download would be: nothing beside it.
    const downloads = folder('Downloads-');
    const page = path.join(downloads, path.basename(config['one-file']));
    fs.copyFileSync(config['one-file'], page);
    await browser.goto(`file://${encodeURI(page)}`);
    await computesTotal(browser);
    const fetched = await browser.eval(() => performance.getEntriesByType('resource').map((e) => e.name));
    assert.deepEqual(fetched.filter((url) => !url.startsWith('data:')), []);
    // A copy kept for years still tells its release, by its name and inside.
    assert.equal(path.basename(page), `tovalin-${config.version}.html`);
    assert.equal(await browser.eval(() => document.querySelector('meta[name=generator]')?.content),
      `Tovalin ${config.version}`);
    const second = fs.readFileSync(page, 'utf8').split('\n', 2)[1];
    assert.ok(second.startsWith(`<!-- Tovalin ${config.version},`), second);
  }),

  installable: () => withServer(config.site, (server) => withBrowser(async (browser) => {
    await browser.goto(server.base);
    await waitForm(browser);
    await workerModules(browser);
    // What the manifest says beyond installability: works under any
    // sub-path, and the icons are the sizes they claim.
    const parsed = await browser.eval(async () => (await fetch(
      document.querySelector('link[rel=manifest]').href)).json());
    assert.deepEqual([parsed.name, parsed.lang, parsed.display], ['Tovalin', 'zh-CN', 'standalone']);
    assert.deepEqual([parsed.start_url, parsed.scope], ['./', './']);
    const purposes = new Set();
    for (const icon of parsed.icons) {
      const [width, height] = pngSize(path.join(config.site, new URL(icon.src, server.base).pathname));
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      purposes.add(`${icon.purpose} ${width}`);
    }
    for (const wanted of ['any 192', 'any 512', 'maskable 512']) assert.ok(purposes.has(wanted), wanted);
    assert.deepEqual(await browser.installabilityErrors(), []);
  })),

  // An installed app opens in a window of its own with the site as its one
  // page, not opened by a script; 关闭 closes that window. Headless Chromium
  // cannot install, so the browser opens such a window itself.
  'app-window': () => withServer(config.site, (server) => withBrowser(async (browser) => {
    await browser.goto('about:blank');
    // Opened by a shared link, it shows the link's parts list.
    await browser.openAppWindow(`${server.base}#v=1&cdrom=1&total=1`);
    await waitForm(browser);
    assert.deepEqual(await browser.eval(() => [history.length, window.opener,
      document.getElementById('Check_cdrom').checked, document.getElementById('Edit_total').value]),
    [1, null, true, '总功率:25.5w!']);
    await browser.click('Button2');
    await until(async () => (await browser.pages()).length === 1, PATIENCE, '关闭 closing the app\'s window');
  })),

  offline: () => withBrowser(async (browser) => {
    const module = await withServer(config.site, async (server) => {
      await browser.goto(server.base);
      await waitForm(browser);
      const shown = await moduleOf(browser);
      await waitWorker(browser, shown);
      return shown;
    });
    // The server is gone: the same address now refuses every connection.
    await browser.reload();
    assert.equal(await moduleOf(browser), module);
    await computesTotal(browser);
  }),

  update: () => withBrowser(async (browser) => {
    const host = folder('tovalin-host-');
    const files = config['page-files'].split(';');
    publish(files, host);
    const second = await withServer(host, async (server) => {
      await browser.goto(server.base);
      await waitForm(browser);
      const first = await moduleOf(browser);
      await waitWorker(browser, first);

      // A second build: a module that differs by one statement, which the
      // page can only have run if it got this build's module.
      const copies = folder('tovalin-second-');
      const secondFiles = files.map((file) => {
        const copy = path.join(copies, path.basename(file));
        fs.copyFileSync(file, copy);
        if (path.basename(file) === 'tovalin.js') {
          fs.appendFileSync(copy, '\nwindow.tovalinSecondBuild = true;\n');
        }
        return copy;
      });

      // Caught half-way through the upload, in the order a host is told to
      // upload: the second build's named files and worker are there, its
      // page is not yet. The worker must keep the first set rather than
      // store the first page in a set of the second's.
      const before = new Set(fs.readdirSync(host));
      const firstPage = fs.readFileSync(path.join(host, 'index.html'));
      publish(secondFiles, host);
      const secondModule = fs.readdirSync(host).find((name) => MODULE.test(name) && !before.has(name));
      assert.ok(secondModule, 'the second build\'s module has the first\'s name');
      const secondPage = fs.readFileSync(path.join(host, 'index.html'));
      fs.writeFileSync(path.join(host, 'index.html'), firstPage);
      await browser.reload();
      assert.equal(await moduleOf(browser), first, 'half-way, the first page lost its module');
      await waitUpdateSettled(browser);
      assert.deepEqual(await workerModules(browser), [first]);

      // The upload completes.
      fs.writeFileSync(path.join(host, 'index.html'), secondPage);
      await browser.reload();
      const shown = await moduleOf(browser);
      assert.equal(shown, secondModule, 'the reload does not show the second build');
      await computesTotal(browser);
      assert.equal(await browser.eval(() => window.tovalinSecondBuild === true), true,
        'the second page ran the first build\'s module');
      await waitWorker(browser, shown);
      return shown;
    });
    // And that second build is what is kept: offline, it still shows. The
    // page names its module before that module has run, so the module's mark
    // is looked for only once the form works.
    await browser.reload();
    assert.equal(await moduleOf(browser), second);
    await computesTotal(browser);
    assert.equal(await browser.eval(() => window.tovalinSecondBuild === true), true,
      'offline, the page ran another build\'s module');
  }),

  zip: async () => {
    const unpacked = unzipped(config.zip);
    const names = filesBelow(unpacked);
    assert.deepEqual(names, filesBelow(config.site));
    for (const name of names) {
      assert.ok(fs.readFileSync(path.join(unpacked, name)).equals(fs.readFileSync(path.join(config.site, name))),
        `${name} differs from the site's`);
    }
    // Unpacked under a sub-path of a static host, the page must still find
    // every file: only relative addresses.
    const host = folder('tovalin-host-');
    fs.mkdirSync(path.join(host, 'apps'));
    fs.cpSync(unpacked, path.join(host, 'apps', 'tovalin'), { recursive: true });
    await withServer(host, (server) => withBrowser(async (browser) => {
      const where = `${server.base}apps/tovalin/`;
      await browser.goto(where);
      await computesTotal(browser);
      await workerModules(browser);
      // What the page fetched and what its worker stored.
      const fetched = await browser.eval(async () => {
        const urls = performance.getEntriesByType('resource').map((e) => e.name);
        const stored = await Promise.all((await caches.keys()).map(async (n) => (await caches.open(n)).keys()));
        return urls.concat(...stored.map((list) => list.map((r) => r.url)));
      });
      assert.ok(fetched.length > names.length, fetched.join(' '));
      assert.deepEqual(fetched.filter((url) => !url.startsWith(where)), []);
    }));
  },

  // The site's page double-clicked after unpacking the zip. Most engines let
  // a page from disk fetch nothing beside it: the page must then say what
  // works (the one-file page, or the folder served), not to reload. Where
  // the engine lets it read its folder, it works. With its module gone it
  // cannot start in any engine, which shows that message in each.
  'site-from-disk': (t) => withBrowser(async (browser) => {
    const unpacked = unzipped(config.zip);
    const page = `file://${encodeURI(path.join(unpacked, 'index.html'))}`;
    const fromDisk = async () => {
      const text = await browser.eval(() => document.body.innerText);
      assert.match(text, /单文件版.*tovalin 开头的 \.html 文件/s, 'no word of the one-file page');
      assert.match(text, /网页服务器/, 'no word of serving the folder');
      assert.match(text, /one-file calculator/);
      assert.doesNotMatch(text, /请刷新页面重试|Reload the page/);
    };
    await browser.goto(page);
    if (await startEnded(browser) === 'ready') {
      t.diagnostic(`${engine} lets the page from disk read its folder`);
      await computesTotal(browser);
    } else {
      await fromDisk();
    }
    for (const name of fs.readdirSync(unpacked).filter((n) => n.endsWith('.wasm'))) {
      fs.rmSync(path.join(unpacked, name));
    }
    await browser.goto('about:blank');
    await browser.goto(page);
    await browser.waitState('failed', PATIENCE);
    await fromDisk();
  }),
};

if (!CASES[config.group]) throw new Error(`no such case: ${config.group} (${Object.keys(CASES).join(', ')})`);
describe(`the web release in ${engine}`, () => {
  after(() => {
    for (const made of scratch) fs.rmSync(made, { recursive: true, force: true });
  });
  kase(config.group, CASES[config.group]);
});
