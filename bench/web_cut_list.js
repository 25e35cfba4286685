// The page converting a cut list in Debian's chromium beside ondrel-convert --csv on the same
// bytes, in one run: the page's time from the click on Download CSV to the file's last byte
// (the page loaded, the text already in the area) against the program's wall time; the median
// of a few runs each. The click is taken where the page receives it: playwright's click()
// first waits for the button to stand still over animation frames, 15-80 ms that no user's
// click costs. Run by bench/web_cut_list_bench.sh.
'use strict';
const fs = require('node:fs');
const { spawnSync } = require('node:child_process');
const { serve, launch, convert, cutList, program } = require('../tests/web/site.js');

const RUNS = Number(process.env.RUNS || 9);
const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

function native(bytes) {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const start = process.hrtime.bigint();
    const run = spawnSync(program, ['--csv=2', '--header'], { input: bytes, maxBuffer: 1 << 28 });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (run.status !== 0) throw new Error(run.stderr.toString());
  }
  return median(times);
}

async function page(browser, url, bytes, want) {
  const tab = await browser.newPage();
  await tab.goto(url);
  await tab.waitForSelector('body[data-ready]');
  await tab.getByRole('checkbox', { name: 'Header' }).check();
  await tab.getByLabel('Column', { exact: true }).fill('2');
  await tab.evaluate((text) => {
    document.getElementById('cut-list').value = text;
  }, bytes.toString());
  const button = tab.getByRole('button', { name: 'Download CSV' });
  await button.waitFor();
  // Both clocks in milliseconds since the epoch: the page's at its click, this one's at the end.
  await tab.evaluate(() => document.getElementById('download').addEventListener('click', () => {
    window.clickedAt = performance.timeOrigin + performance.now();
  }, { capture: true }));
  const now = () => performance.timeOrigin + performance.now();
  const times = [];
  const inPage = [];
  const withClick = [];
  for (let i = 0; i < RUNS; ++i) {
    await tab.evaluate(() => performance.clearMeasures());
    const start = now();
    const [download] = await Promise.all([tab.waitForEvent('download'), button.click()]);
    const file = await download.path();
    const end = now();
    times.push(end - await tab.evaluate(() => window.clickedAt));
    withClick.push(end - start);
    inPage.push(await tab.evaluate(() => performance.getEntriesByName('download')[0].duration));
    if (!fs.readFileSync(file).equals(want)) throw new Error('the page wrote other bytes');
    await tab.waitForFunction(() => !document.getElementById('download').disabled);
  }
  await tab.close();
  return { whole: median(times), inPage: median(inPage), withClick: median(withClick) };
}

(async () => {
  const server = await serve();
  const browser = await launch();
  // "page": from the click to the file's last byte on disk; "in page": from the click to the
  // file handed to the browser, the rest being the browser's download and playwright's report;
  // "with click()": the page's time and playwright's wait before its click.
  console.log('rows     ondrel-convert       page  page/program    in page  in page/program' +
    '  with click()  with click()/program');
  for (const rows of (process.env.ROWS || "20000,200000").split(",").map(Number)) {
    const bytes = cutList(rows, '\n');
    const want = convert(['--csv=2', '--header'], bytes).stdout;
    const programMs = native(bytes);
    // An address with an option keeps ondrel-convert's defaults, where a bare one has the page's.
    const { whole, inPage, withClick } = await page(browser, `${server.url}?limit=100`, bytes, want);
    const ms = (t) => `${t.toFixed(1).padStart(8)} ms`;
    const ratio = (t) => `${(t / programMs).toFixed(2).padStart(8)}x`;
    console.log(`${String(rows).padEnd(8)} ${ms(programMs)}     ${ms(whole)} ${ratio(whole)}   ${ms(inPage)} ${ratio(inPage)}      ${ms(withClick)} ${ratio(withClick)}`);
  }
  await browser.close();
  await server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
