// The page converting a cut list in Debian's chromium beside ondrel-convert --csv on the same
// bytes, in one run, against the program's wall time, the median of a few runs each: the
// table's time from a file opened to its first screen of rows and to its whole list (every row
// reachable), each against at most 3x the program's; and the time from the click on Download
// CSV to the file's last byte (the page loaded, the text already in the area). The click is taken where the page receives it: playwright's click()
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

// The page's table of the list opened as a file: from the file input's change event to the
// first screen of rows in the table, and to the table holding the whole list (its rows and the
// room of those above and below them as many as the list's), as the table's changes show them.
async function table(browser, url, bytes, rows) {
  const tab = await browser.newPage();
  await tab.goto(url);
  await tab.waitForSelector('body[data-ready]');
  await tab.evaluate((want) => {
    document.getElementById('open-csv').addEventListener('change', () => {
      window.times = { opened: performance.now() };
    }, { capture: true });
    const body = document.getElementById('rows-body');
    new MutationObserver(() => {
      const now = performance.now();
      const shown = body.querySelectorAll('tr:not(.spacer)').length;
      const room = [...body.querySelectorAll('tr.spacer')].reduce((n, tr) => n + tr.offsetHeight, 0);
      const height = shown ? body.querySelector('tr:not(.spacer)').offsetHeight : 1;
      if (shown && window.times.first === undefined) window.times.first = now;
      if (shown && shown + Math.round(room / height) === want && window.times.whole === undefined) {
        window.times.whole = now;
      }
    }).observe(body, { childList: true });
  }, rows);
  const first = [];
  const whole = [];
  for (let i = 0; i < RUNS; ++i) {
    await tab.evaluate(() => {
      document.getElementById('total').textContent = '';
    });
    await tab.getByLabel('Open CSV').setInputFiles({ name: `list-${i}.csv`, mimeType: 'text/csv', buffer: bytes });
    // The total comes with the rows or after them; the next run waits for it, so as not to
    // queue behind it.
    await tab.waitForFunction(() => window.times && window.times.whole !== undefined &&
      document.getElementById('total').textContent !== '');
    const times = await tab.evaluate(() => window.times);
    first.push(times.first - times.opened);
    whole.push(times.whole - times.opened);
  }
  await tab.close();
  return { first: median(first), whole: median(whole) };
}

const GOAL = 3;

(async () => {
  const server = await serve();
  const browser = await launch();
  const lists = (process.env.ROWS || '20000,200000').split(',').map(Number)
    .map((rows) => ({ rows, bytes: cutList(rows, '\n') }));
  for (const list of lists) list.programMs = native(list.bytes);
  const ms = (t) => `${t.toFixed(1).padStart(8)} ms`;
  const ratio = (t, programMs) => `${(t / programMs).toFixed(2).padStart(8)}x`;
  console.log(`The table, from the file opened (goal: at most ${GOAL}x ondrel-convert):`);
  console.log('rows     ondrel-convert  first screen  first/program         whole list  whole/program');
  for (const { rows, bytes, programMs } of lists) {
    const { first, whole } = await table(browser, `${server.url}?limit=100`, bytes, rows);
    const goal = (t) => `${ratio(t, programMs)} (goal ${GOAL}x: ${t / programMs <= GOAL ? 'met' : 'not met'})`;
    console.log(`${String(rows).padEnd(8)} ${ms(programMs)}     ${ms(first)} ${goal(first)}  ${ms(whole)} ${goal(whole)}`);
  }
  console.log('\nDownload CSV, from the click:');
  // "page": from the click to the file's last byte on disk; "in page": from the click to the
  // file handed to the browser, the rest being the browser's download and playwright's report;
  // "with click()": the page's time and playwright's wait before its click.
  console.log('rows     ondrel-convert       page  page/program    in page  in page/program' +
    '  with click()  with click()/program');
  for (const { rows, bytes, programMs } of lists) {
    const want = convert(['--csv=2', '--header'], bytes).stdout;
    // An address with an option keeps ondrel-convert's defaults, where a bare one has the page's.
    const { whole, inPage, withClick } = await page(browser, `${server.url}?limit=100`, bytes, want);
    const r = (t) => ratio(t, programMs);
    console.log(`${String(rows).padEnd(8)} ${ms(programMs)}     ${ms(whole)} ${r(whole)}   ${ms(inPage)} ${r(inPage)}      ${ms(withClick)} ${r(withClick)}`);
  }
  await browser.close();
  await server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
