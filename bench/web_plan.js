// The page's planner in Debian's chromium beside ondrel-plan on the same cut lists, in one run:
// the program's wall time (a whole process) against the page's time from the click on Plan to
// the plan in its document, text, totals and boards drawn (the page loaded, the worker started
// by a first plan, the list already in the area); then the time to the frame that shows it, and
// the binding's plan call alone on the page's own thread (the same WebAssembly, without the
// page's drawing or the worker's messages); the median of a few runs each. The frame is a floor
// the program does not pay: the browser paints at its own pace, and holds every task that
// follows a click (a worker's answer too) until that frame. Each instance is checked too: the
// page's CSV must be the program's. Run by bench/web_plan_bench.sh.
'use strict';
const { spawnSync } = require('node:child_process');
const { serve, launch, plan, triplets, planner } = require('../tests/web/site.js');

const RUNS = Number(process.env.RUNS || 5);
const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

// `count` parts from 2" to 50" in hundredths, the same every time, one a line.
function uniform(count) {
  let seed = 5;
  const next = (n) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
  const lines = [];
  for (let i = 0; i < count; ++i) lines.push((200 + next(4801)) / 100);
  return Buffer.from(lines.join('\n') + '\n');
}

const CABINET = Buffer.from('11\n'.repeat(28) + '21\n'.repeat(14) + '84\n'.repeat(8) +
  '3 1/2\n'.repeat(42) + '79 1/2\n'.repeat(4));

// Each instance: the list, the stock chips or box, the kerf, and ondrel-plan's command line for
// the same controls.
const INSTANCES = [
  { name: 'one part on 8\'', list: Buffer.from('20\n'), stock: ["8'"], kerf: '1/8"' },
  { name: 'cabinet, 96 parts on 8\'', list: CABINET, stock: ["8'"], kerf: '1/8"' },
  { name: '1000 parts on 8\' and 10\'', list: uniform(1000), stock: ["8'", "10'"], kerf: '1/8"' },
  { name: '80 triplets on 100"', list: triplets(80), stock: ['100'], kerf: '0' },
  { name: '160 triplets on 100"', list: triplets(160), stock: ['100'], kerf: '0' },
  { name: '300 triplets on 100"', list: triplets(300), stock: ['100'], kerf: '0' },
];
const argsOf = ({ stock, kerf }) => ['--step=16', '--length=1', ...stock.map((s) => `--stock=${s}`), `--kerf=${kerf}`];

function native(instance) {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const start = process.hrtime.bigint();
    const run = spawnSync(planner, argsOf(instance), { input: instance.list, maxBuffer: 1 << 28 });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (run.status !== 0) throw new Error(run.stderr.toString());
  }
  return median(times);
}

// The instance's list in the area and its stock and kerf in the page's controls.
async function setControls(tab, instance) {
  await tab.evaluate((text) => {
    document.getElementById('cut-list').value = text;
  }, instance.list.toString());
  for (const chip of ["8'", "10'", "12'", "16'", 'other']) {
    await tab.getByRole('checkbox', { name: chip, exact: true }).uncheck();
  }
  for (const length of instance.stock) {
    if (length.endsWith("'")) await tab.getByRole('checkbox', { name: length, exact: true }).check();
    else await tab.getByLabel('Other stock length').fill(length);
  }
  await tab.getByLabel('Kerf').fill(instance.kerf);
}

async function page(tab, instance) {
  await setControls(tab, instance);
  const button = tab.getByRole('button', { name: 'Plan', exact: true });
  const times = [];
  const painted = [];
  for (let i = 0; i < RUNS; ++i) {
    await tab.evaluate(() => performance.clearMeasures());
    await button.click();
    await tab.waitForFunction(() => performance.getEntriesByName('plan-painted').length > 0);
    const [shown, frame] = await tab.evaluate(() => ['plan', 'plan-painted']
      .map((name) => performance.getEntriesByName(name)[0].duration));
    times.push(shown);
    painted.push(frame);
  }
  const csv = await tab.evaluate(() => planFile.text());
  if (csv !== plan([...argsOf(instance), '--format=csv'], instance.list).stdout.toString())
    throw new Error(`${instance.name}: the page planned otherwise`);
  const core = await tab.evaluate(({ args, text, runs }) => {
    const calls = [];
    for (let i = 0; i < runs; ++i) {
      const start = performance.now();
      binding.plan(args, text, 'text/csv', null);
      calls.push(performance.now() - start);
    }
    return calls;
  }, { args: argsOf(instance), text: instance.list.toString(), runs: RUNS });
  return { whole: median(times), frame: median(painted), core: median(core) };
}

(async () => {
  const server = await serve();
  const browser = await launch();
  const tab = await browser.newPage();
  await tab.goto(`${server.url}?step=16`);
  await tab.waitForSelector('body[data-ready]');
  // The planning worker is started, and its core loaded, by a first plan too long for the page's
  // own thread.
  await setControls(tab, INSTANCES.find((instance) => instance.name.includes('triplets')));
  await tab.getByRole('button', { name: 'Plan', exact: true }).click();
  await tab.waitForFunction(() => document.getElementById('plan-proof').textContent !== '');
  console.log('instance                     ondrel-plan         page  page/program' +
    '      painted  painted/program   binding call  call/program');
  for (const instance of INSTANCES) {
    const programMs = native(instance);
    const { whole, frame, core } = await page(tab, instance);
    const ms = (t) => `${t.toFixed(1).padStart(9)} ms`;
    const ratio = (t) => `${(t / programMs).toFixed(2).padStart(8)}x`;
    console.log(`${instance.name.padEnd(28)} ${ms(programMs)} ${ms(whole)} ${ratio(whole)}   ` +
      `${ms(frame)}        ${ratio(frame)}   ${ms(core)}     ${ratio(core)}`);
  }
  await browser.close();
  await server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
