// The published site's names, without a browser: every file but the page and
// its worker is named by its content, every name a file gives resolves to a
// file of the site, and the worker keeps exactly the site with each file's
// true digest. A host may then cache those files for good.
//
//   node --test-reporter=tap site_test.mjs --site DIR

import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { parseArgs } from 'node:util';

const { values: { site } } = parseArgs({ options: { site: { type: 'string' } }, strict: true });
const files = fs.readdirSync(site).sort();
const read = (name) => fs.readFileSync(path.join(site, name));
const digest = (bytes, encoding) => crypto.createHash('sha256').update(bytes).digest(encoding);
const UNNAMED = ['index.html', 'sw.js'];

test('every file but the page and the worker is named by its content', () => {
  assert.deepEqual(UNNAMED.filter((name) => !files.includes(name)), [], 'the site lacks its page or worker');
  const named = files.filter((name) => !UNNAMED.includes(name));
  assert.ok(named.some((name) => name.endsWith('.wasm')), `no module among ${files}`);
  for (const name of named) {
    const match = /^[^.]+\.([0-9a-f]{16})\.[a-z]+$/.exec(name);
    assert.ok(match, `${name} is not named <name>.<hash>.<extension>`);
    assert.equal(match[1], digest(read(name), 'hex').slice(0, 16), `${name} is not named by its content`);
  }
});

test('every name a file of the site gives is a file of the site', () => {
  // As the page, the manifest and the module's loader write a file's name:
  // between quotes or parentheses, with no path.
  const reference = /["'(]((?:[a-z0-9-]+)(?:\.[0-9a-f]{16})?\.(?:js|wasm|png|webmanifest))["')]/g;
  let seen = 0;
  for (const name of files.filter((n) => /\.(html|js|webmanifest)$/.test(n) && n !== 'sw.js')) {
    const text = read(name).toString();
    assert.ok(!/\?v=/.test(text), `${name} still tags an address with ?v=`);
    for (const [, wanted] of text.matchAll(reference)) {
      assert.ok(files.includes(wanted), `${name} names ${wanted}, which the site does not hold`);
      seen += 1;
    }
  }
  assert.ok(seen >= 5, `only ${seen} references found: the pattern no longer reads the site`);
});

test('the worker keeps exactly the site, each file with its digest', () => {
  const worker = read('sw.js').toString();
  const listed = [...worker.matchAll(/\['([^']+)', 'sha256-([^']+)'\]/g)];
  const names = listed.map(([, name]) => (name === './' ? 'index.html' : name)).sort();
  assert.deepEqual(names, files.filter((name) => name !== 'sw.js'));
  for (const [, name, integrity] of listed) {
    assert.equal(integrity, digest(read(name === './' ? 'index.html' : name), 'base64'),
      `the worker's digest of ${name}`);
  }
});
