// Typing into the page's value box with the CPU slowed four times (Chrome DevTools Protocol
// throttling), in Debian's chromium: for each key, the time from the key to the frame painted
// after its answer, as the browser's Event Timing measures it (in steps of 8 ms, and only from
// 16 ms up: a key it does not report took less), against one frame at 60 Hz. The values are typed a key at a time, as a person types them, and the page's
// own work for each key (the input event's handlers) is shown beside it. Run by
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
  await page.evaluate(() => {
    window.keys = [];
    window.handlers = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        if (e.name === 'keydown') window.keys.push(e.duration);
        if (e.name === 'input') window.handlers.push(e.processingEnd - e.processingStart);
      }
    }).observe({ type: 'event', durationThreshold: 0 });
  });
  const box = page.locator('#value');
  for (const value of VALUES) {
    await box.fill('');
    await page.waitForTimeout(100);
    await box.pressSequentially(value, { delay: 150 });
    await page.waitForTimeout(300);
  }
  const sorted = (name) => page.evaluate((n) => window[n], name).then((t) => t.sort((a, b) => a - b));
  const typed = VALUES.reduce((n, v) => n + [...v].length, 0);
  // The keys below the browser's 16 ms threshold count as the fastest.
  const reported = await sorted('keys');
  const keys = [...Array(Math.max(0, typed - reported.length)).fill(0), ...reported];
  const handlers = await sorted('handlers');
  const at = (times, q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  const shown = (t) => (t === 0 ? 'under 16 ms' : `${t} ms`);
  const over = keys.filter((t) => t > FRAME_MS).length;
  console.log(`${typed} keys, the CPU slowed ${RATE}x`);
  const median = at(keys, 0.5);
  console.log(`key to painted answer: median ${shown(median)} (goal: within one 60 Hz frame, ` +
    `${FRAME_MS.toFixed(1)} ms: ${median <= FRAME_MS ? 'met' : 'not met'}), 90% ${shown(at(keys, 0.9))}, ` +
    `max ${shown(keys[keys.length - 1])}; keys over one frame: ${over}`);
  console.log(`the page's own work a key: median ${at(handlers, 0.5).toFixed(1)} ms, ` +
    `max ${handlers[handlers.length - 1].toFixed(1)} ms`);
  await browser.close();
  await server.close();
})().catch((e) => { console.error(e); process.exit(1); });
