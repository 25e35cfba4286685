// Typing into the page's value box with the CPU slowed four times (Chrome DevTools Protocol
// throttling), in Debian's chromium: for each key, the time from the key to the frame painted
// after its answer, as the browser's Event Timing measures it, against one frame at 60 Hz. The
// page's PerformanceObserver would round each time to 8 ms and leave out those under 16 ms, so
// the times are read unrounded from the browser's trace (its EventTiming events), which costs
// the page a little of its own. The values are typed a key at a time, as a person types them,
// and the page's own work for each key (the input event's handlers) is shown beside it. Run by
// bench/web_typing_bench.sh.
'use strict';
const { serve, launch } = require('../tests/web/site.js');

const VALUES = ['.142857', '27/64', '5\' 3-1/2"', '12.7 mm', '785.8 mm',
  '(4\'-8 3/8" + 4\'-7 1/2") / 2'];
const FRAME_MS = 1000 / 60;
const RATE = Number(process.env.CPU_SLOWDOWN || 4);

(async () => {
  const server = await serve();
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready]');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: RATE });
  const box = page.locator('#value');
  await browser.startTracing(page, { categories: ['devtools.timeline'] });
  for (const value of VALUES) {
    // Cleared as the Clear button clears it, without a key of its own in the trace.
    await page.getByRole('button', { name: 'Clear', exact: true }).click();
    await page.waitForTimeout(100);
    await box.pressSequentially(value, { delay: 150 });
    await page.waitForTimeout(300);
  }
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents
    .filter((e) => e.name === 'EventTiming' && e.ph === 'b' && e.args.data)
    .map((e) => e.args.data);
  const sorted = (times) => times.sort((a, b) => a - b);
  const keys = sorted(events.filter((e) => e.type === 'keydown').map((e) => e.duration));
  const handlers = sorted(events.filter((e) => e.type === 'input' && e.interactionId === 0 &&
    e.processingEnd > e.processingStart).map((e) => e.processingEnd - e.processingStart));
  const typed = VALUES.reduce((n, v) => n + [...v].length, 0);
  if (keys.length !== typed) throw new Error(`${typed} keys typed, ${keys.length} timed`);
  const at = (times, q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  const ms = (t) => `${t.toFixed(1)} ms`;
  const median = at(keys, 0.5);
  const over = keys.filter((t) => t > FRAME_MS).length;
  console.log(`${typed} keys, the CPU slowed ${RATE}x`);
  console.log(`key to painted answer: median ${ms(median)} (goal: within one 60 Hz frame, ` +
    `${FRAME_MS.toFixed(1)} ms: ${median <= FRAME_MS ? 'met' : 'not met'}), 90% ${ms(at(keys, 0.9))}, ` +
    `max ${ms(keys[keys.length - 1])}; keys over one frame: ${over}`);
  console.log(`the page's own work a key: median ${ms(at(handlers, 0.5))}, max ${ms(handlers[handlers.length - 1])}`);
  await browser.close();
  await server.close();
})().catch((e) => { console.error(e); process.exit(1); });
