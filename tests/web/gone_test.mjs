// The test session's own recovery: a case whose browser ends under it runs
// again in a new one, and the cases after it run there too. WebKit only,
// whose MiniBrowser is the one seen to end in the middle of a case.
//
//   node --test-reporter=tap gone_test.mjs --engine webkit --group Gone --site DIR

import { execFileSync } from 'node:child_process';

import { assert, commandLine, group, kase } from './session.mjs';

const config = commandLine();
let runs = 0;
// The fresh form's total (its keyboard and mouse), which only a page that
// started and took the click shows.
const TOTAL = /^总功率:\d+(\.\d+)?w!$/;

group('Gone', config, {}, (s) => {
  kase('a case whose browser ends in its middle runs again in a new one', async () => {
    runs += 1;
    await s.open();
    if (runs === 1) {
      // Every process the driver started: the browser and its web processes.
      const browsers = execFileSync('pgrep', ['-P', String(s.browser.driverPid)], { encoding: 'utf8' });
      for (const pid of browsers.trim().split('\n')) process.kill(Number(pid), 'SIGKILL');
      await s.open();
    }
    assert.match(await s.total(), TOTAL);
  });

  kase('the next case has the new browser', async () => {
    assert.equal(runs, 2, 'the first case did not run again');
    assert.equal(await s.browser.gone(), false);
    await s.open();
    assert.match(await s.total(), TOTAL);
  });
});
