// The page in Debian's chromium against ondrel-convert and ondrel-plan of the same build tree:
// answers typed and opened by address, the cut list's and the plan's downloads byte for byte,
// offline, phone layout, keyboard, axe-core in light and dark, the ruler's text alternative.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { serve, launch, convert, plan, cutList, triplets } = require('./site.js');

// Options in the order the page writes them: the mode, round, unit, decimal-separator, flags.
const CASES = [
  { name: 'a decimal to the best fraction', args: [], value: '0.142857' },
  { name: 'a long decimal under the default limit', args: [], value: '3.063829787' },
  { name: 'feet and inches down to 1/16', args: ['--step=16', '--round=down', '--feet'], value: '5\' 3-1/2"' },
  { name: 'millimetres up to 1/64', args: ['--step=64', '--round=up'], value: '12.7mm' },
  { name: 'a step of any size', args: ['--step=100'], value: '3.14159' },
  { name: 'a small limit', args: ['--limit=8'], value: '0.3' },
  { name: 'a near tie under a limit', args: ['--limit=2'], value: '0.25' },
  { name: 'decimal places', args: ['--decimal=3'], value: '2/3' },
  { name: 'whole inches rounded up', args: ['--decimal=0', '--round=up'], value: '2.01' },
  { name: 'bare numbers in centimetres', args: ['--unit=cm'], value: '2.54' },
  { name: 'a comma for the decimal separator', args: ['--decimal=2', '--decimal-separator=,'], value: '3,255' },
  { name: 'the error in inches and millimetres', args: ['--step=32', '--error'], value: '1.3' },
  { name: 'a decimal in feet and inches', args: ['--decimal=2', '--feet'], value: '100.125' },
  { name: 'a vulgar fraction', args: [], value: '3½' },
  { name: 'a negative mixed number', args: ['--step=16'], value: '-1 1/3' },
  { name: 'a space where a slash belongs', args: [], value: '3 1' },
  { name: 'a letter', args: ['--feet'], value: '5 ft 3x' },
  { name: 'a zero denominator', args: [], value: '1/0' },
  { name: 'a number too long', args: [], value: '1234567890123456789' },
  { name: 'a limit below its range', args: ['--limit=1'], value: '0.5' },
  { name: 'a rounding that does not exist', args: ['--round=sideways'], value: '0.5', addressOnly: true },
  { name: 'two modes', args: ['--step=16', '--limit=64'], value: '0.5', addressOnly: true },
  { name: 'an option that does not exist', args: ['--bogus'], value: '0.5', addressOnly: true },
  { name: 'an abbreviated option', args: ['--lim=64'], value: '0.3', addressOnly: true },
  { name: 'the halfway point of two marks', args: ['--feet', '--calc'], value: '(4\' 8 3/8" + 4\' 7 1/2") / 2' },
  { name: 'a difference without Calculate is one value', args: [], value: '3 - 1/2' },
  { name: 'a difference with Calculate', args: ['--calc'], value: '3 - 1/2' },
  { name: 'a blank on one side of a minus', args: ['--calc'], value: '3 -1/2' },
  { name: 'a plus without Calculate', args: [], value: '3 + 1/2' },
  { name: 'cuts and kerfs off a board', args: ['--step=16', '--round=down', '--feet', '--calc'],
    value: '8\' - 2 * (2\' 7-3/8" + 1/8")' },
  { name: 'bare numbers in millimetres, summed', args: ['--step=32', '--unit=mm', '--calc'], value: '100 + 27.3' },
  { name: 'how many spaces fit, a ratio and no ruler', args: ['--calc'], value: '12\' / 16"', ruler: false },
  { name: 'a ratio rounded down with its error', args: ['--decimal=0', '--round=down', '--error', '--calc'],
    value: '35 1/2" / 3"', ruler: false },
  { name: 'a division by zero', args: ['--calc'], value: '3 / (2 - 2)' },
];

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser.close();
  await server.close();
});

// The hints ondrel-convert adds after the core's message, each beside the label of the page's
// control that its hint names instead.
const HINTS = [[' (arithmetic needs --calc)', 'Calculate'], [' needs --decimal-separator=,', 'Decimal separator']];

// A fault message of ondrel-convert's, parted: the core's message, and the control the page's
// hint should name for the program's hint.
function parted(message) {
  const [hint, control] = HINTS.find(([h]) => message.endsWith(h)) ?? [''];
  return { message: message.slice(0, message.length - hint.length), ...(control ? { hint: control } : {}) };
}

// What the page should show for ondrel-convert's run on the same command line: the answer, or
// the fault's column, the core's message and the control its hint names (the page's words are
// its own), or the usage line.
function expected(args, value) {
  const run = convert([...args, '--', value]);
  if (run.status === 2) return { answer: '', fault: { message: run.stderr.trimEnd() } };
  const fault = /^1:(\d+): (.*)\n$/.exec(run.stderr);
  return { answer: run.stdout.toString().replace(/\n$/, ''),
    fault: fault ? { column: fault[1], ...parted(fault[2]) } : {} };
}

const addressOf = (args, value) => [`value=${encodeURIComponent(value)}`, ...args.map((arg) => {
  const [, name, v] = /^--([^=]*)(?:=(.*))?$/.exec(arg);
  return v === undefined ? name : `${name}=${encodeURIComponent(v)}`;
})].join('&');

async function open(page, query = '') {
  await page.goto(`${server.url}${query ? `?${query}` : ''}`);
  await page.waitForSelector('body[data-ready]');
}

const valueBox = (page) => page.getByLabel('Value', { exact: true });

// The address once the page has written `want` there, or what it holds after a wait: it follows
// the value after a pause in typing.
async function addressWritten(page, want) {
  await page.waitForFunction((w) => decodeURIComponent(location.search) === w, decodeURIComponent(want),
    { timeout: 5000 }).catch(() => {});
  return page.evaluate(() => location.search);
}

// The fault next to the value box: the core's message and column as the page keeps them, and
// the control that the page's hint names.
async function faultShown(page) {
  const { column, message, hint } = await page.evaluate(() => ({ ...document.getElementById('value-fault').dataset }));
  if (hint !== undefined) {
    assert.doesNotMatch(hint, /--/);
    assert.ok((await page.locator('#value-fault').textContent()).endsWith(`: ${message}${hint}`));
  }
  const control = hint === undefined ? {} : { hint: HINTS.map(([, c]) => c).find((c) => hint.includes(c)) ?? hint };
  return column === undefined ? message === undefined ? {} : { message } : { column, message, ...control };
}

async function shown(page) {
  return { answer: await page.getByRole('status', { name: 'Answer' }).textContent(),
    fault: await faultShown(page) };
}

// Sets the options with the page's own controls, as a user would, from ondrel-convert's
// defaults: the page keeps its visitor's last choices.
async function setControls(page, args) {
  await page.getByRole('radio', { name: 'best ≤' }).check();
  await page.getByLabel('Largest denominator').fill('100');
  await page.getByRole('radio', { name: 'nearest' }).check();
  await page.getByLabel('Bare numbers in').selectOption('in');
  await page.getByLabel('Decimal separator').selectOption('.');
  for (const name of ['Feet and inches', 'Show the error', 'Calculate']) {
    await page.getByRole('checkbox', { name }).uncheck();
  }
  for (const arg of args) {
    const [, name, v] = /^--([^=]*)(?:=(.*))?$/.exec(arg);
    if (name === 'limit') {
      await page.getByLabel('Largest denominator').fill(v);
    } else if (name === 'step') {
      if (['2', '4', '8', '16', '32', '64'].includes(v)) {
        await page.getByRole('radio', { name: `1/${v}`, exact: true }).check();
      } else {
        await page.getByLabel('Steps per inch').fill(v);
      }
    } else if (name === 'decimal') {
      await page.getByLabel('Decimal places').fill(v);
    } else if (name === 'round') {
      await page.getByRole('radio', { name: v, exact: true }).check();
    } else if (name === 'unit') {
      await page.getByLabel('Bare numbers in').selectOption(v);
    } else if (name === 'decimal-separator') {
      await page.getByLabel('Decimal separator').selectOption(v);
    } else if (name === 'feet') {
      await page.getByRole('checkbox', { name: 'Feet and inches' }).check();
    } else if (name === 'error') {
      await page.getByRole('checkbox', { name: 'Show the error' }).check();
    } else if (name === 'calc') {
      await page.getByRole('checkbox', { name: 'Calculate' }).check();
    } else {
      throw new Error(`no control for ${arg}`);
    }
  }
}

test('answers and messages agree with ondrel-convert, opened by address and typed', async () => {
  const page = await browser.newPage();
  for (const { name, args, value, addressOnly, ruler: onTape = true } of CASES) {
    const want = expected(args, value);
    await open(page, addressOf(args, value));
    assert.deepEqual(await shown(page), want, `${name}, by address`);
    // A ratio is a count, not a length: it has no place on a tape.
    if (!onTape) assert.equal(await page.getByRole('img').count(), 0, `${name}: a ruler is shown`);
    if (want.answer && onTape) {
      const ruler = await page.getByRole('img').getAttribute('aria-label');
      assert.ok(ruler.includes(`the value ${value}`) && ruler.includes(`the answer ${want.answer.replaceAll('\t', ' ')}`),
        `${name}: the ruler says "${ruler}"`);
    }
    if (addressOnly) continue;
    await open(page);
    await setControls(page, args);
    await valueBox(page).pressSequentially(value);
    if (want.fault.column) {
      // A fault waits for a pause in typing; the last good answer stays, dimmed, meanwhile.
      await page.waitForFunction(() => document.getElementById('value-fault').dataset.column);
      assert.deepEqual(await faultShown(page), want.fault, `${name}, typed`);
    } else {
      assert.deepEqual(await shown(page), want, `${name}, typed`);
    }
    const address = `?${addressOf(args.filter((a) => a !== '--limit=100'), value)}`;
    assert.equal(decodeURIComponent(await addressWritten(page, address)), decodeURIComponent(address),
      `${name}: the address`);
  }
  await page.close();
});

test('the address writes only what differs from the defaults, a plus as %2B, flags alone', async () => {
  const page = await browser.newPage();
  await open(page, 'step=32');
  await page.getByRole('checkbox', { name: 'Feet and inches' }).check();
  await valueBox(page).fill('+1.5');
  assert.equal(await addressWritten(page, '?value=%2B1.5&step=32&feet'), '?value=%2B1.5&step=32&feet');
  await page.getByRole('radio', { name: 'best ≤' }).check();
  await page.getByRole('checkbox', { name: 'Feet and inches' }).uncheck();
  assert.equal(await addressWritten(page, '?value=%2B1.5'), '?value=%2B1.5');
  // Leaving the box writes the address at once, as a visitor reaching for the address bar does.
  await valueBox(page).fill('+1.52');
  await valueBox(page).blur();
  assert.equal(await page.evaluate(() => location.search), '?value=%2B1.52');
  await page.close();
});

// ondrel-convert --csv on the same bytes, beside the page's download.
async function download(page, action) {
  const [file] = await Promise.all([page.waitForEvent('download'), action()]);
  return fs.readFileSync(await file.path());
}

test('the cut list downloads the bytes ondrel-convert --csv writes', async () => {
  const page = await browser.newPage();
  await open(page);
  const runs = [
    { name: 'the fixture', bytes: fs.readFileSync(path.join(__dirname, 'fixtures/cut_list.csv')),
      column: '2', header: true, args: ['--step=16'] },
    { name: '20,000 rows', bytes: cutList(20000, '\r\n'), column: '2', header: true, args: ['--error'] },
    { name: 'semicolons and decimal commas', column: '2', header: true, delimiter: ';',
      args: ['--decimal=2', '--decimal-separator=,'],
      bytes: Buffer.from('part;length;note\r\n"shelf; top";3,3;a,b\r\nleg;"1 1/2";"say ""x"""\r\nbad;3 x;\r\n') },
    { name: 'a spreadsheet\'s tab-separated copy', column: '2', header: true, delimiter: 'tab',
      args: ['--step=16', '--feet', '--calc'],
      bytes: Buffer.from('part\tlength\tqty\nshelf\t3.3\t2\nrail\t2\' 7-3/8" + 1/8"\t1\n"a\tb"\t7/8\t1\nbad\t3 -1/2\t1\n') },
  ];
  for (const { name, bytes, column, header, delimiter = ',', args } of runs) {
    await open(page, addressOf(args, '').replace(/^value=&?/, ''));
    await page.getByLabel('Open CSV').setInputFiles({ name: 'cut.csv', mimeType: 'text/csv', buffer: bytes });
    await page.getByLabel('Column', { exact: true }).fill(column);
    if (header) await page.getByRole('checkbox', { name: 'Header' }).check();
    await page.getByLabel('Delimiter').selectOption(delimiter);
    // Each step of the progress bar, counted as the worker reports it.
    await page.evaluate(() => {
      window.steps = 0;
      new MutationObserver(() => ++window.steps).observe(document.getElementById('progress'),
        { attributes: true, attributeFilter: ['value'] });
    });
    const got = await download(page, () => page.getByRole('button', { name: 'Download CSV' }).click());
    if (bytes.length > 1 << 18) assert.ok(await page.evaluate(() => window.steps) > 2, `${name}: no progress shown`);
    const want = convert([...args, `--csv=${column}`, ...(header ? ['--header'] : []),
      ...(delimiter === ',' ? [] : [`--delimiter=${delimiter}`])], bytes);
    assert.ok(got.equals(want.stdout), `${name}: the download differs from ondrel-convert's output`);
    const faults = want.stderr.split('\n').filter((l) => l).length;
    const report = await page.getByRole('status', { name: 'Cut list report' }).textContent();
    // The first fault's line and the core's message; the hint is the page's own.
    assert.ok(faults ? report.includes(parted(want.stderr.split('\n')[0]).message) : report === 'Every value converted.',
      `${name}: ${report}`);
  }
  // Text typed into the area is converted as the area holds it.
  const typed = 'part,length\nshelf,3.3\nleg,"1 1/2"\n';
  await open(page, 'error');
  await page.getByRole('textbox', { name: 'Cut list' }).fill(typed);
  // The page guesses the header and the column of lengths from the rows.
  assert.equal(await page.getByLabel('Column', { exact: true }).inputValue(), '2');
  assert.ok(await page.getByRole('checkbox', { name: 'Header' }).isChecked());
  const got = await download(page, () => page.getByRole('button', { name: 'Download CSV' }).click());
  assert.ok(got.equals(convert(['--error', '--csv=2', '--header'], Buffer.from(typed)).stdout), 'the typed cut list');
  await page.close();
});

test('keyboard alone: Tab to the value, type, Enter on a box, Enter on Download CSV', async () => {
  const page = await browser.newPage();
  await open(page);
  const focusOn = async (check) => {
    for (let i = 0; i < 80; ++i) {
      await page.keyboard.press('Tab');
      if (await page.evaluate(check)) return;
    }
    throw new Error(`never reached ${check}`);
  };
  await focusOn(() => document.activeElement.id === 'value');
  await page.keyboard.type('3.3');
  await focusOn(() => document.activeElement.id === 'feet');
  await page.keyboard.press('Enter');
  // A bare address: the page's own defaults, the nearest 1/16 with Calculate.
  assert.deepEqual(await shown(page), expected(['--step=16', '--feet', '--calc'], '3.3'));
  await focusOn(() => document.activeElement.id === 'cut-list');
  await page.keyboard.type('a,1.5\nb,7/8\n');
  await focusOn(() => document.activeElement.id === 'download');
  const got = await download(page, () => page.keyboard.press('Enter'));
  assert.ok(got.equals(convert(['--step=16', '--feet', '--calc', '--csv=2'], 'a,1.5\nb,7/8\n').stdout));
  await page.close();
});

test('after one visit it opens and answers with the server gone and the network off', async () => {
  const own = await serve();
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${own.url}?value=1.5`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await own.close();
  await context.setOffline(true);
  await page.goto(`${own.url}?value=2.75&step=16`);
  await page.waitForSelector('body[data-ready]');
  await valueBox(page).fill('0.3');
  assert.equal((await shown(page)).answer, expected(['--step=16'], '0.3').answer);
  await context.close();
});

test('on a 360 x 640 phone nothing scrolls sideways and every control is 44 px high', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await open(page, 'value=5%27%203-1%2F2%22&step=64&error');
  for (const mode of ['best ≤', '1/16', 'decimal, places']) {
    await page.getByRole('radio', { name: mode, exact: true }).check();
    const layout = await page.evaluate(() => ({
      wide: document.documentElement.scrollWidth,
      low: [...document.querySelectorAll('input, select, textarea, button')]
        .filter((e) => e.getClientRects().length)
        .map((e) => [e.id, e.getBoundingClientRect().height]).filter(([, h]) => h < 44),
    }));
    assert.ok(layout.wide <= 360, `${mode}: ${layout.wide} px wide`);
    assert.deepEqual(layout.low, [], `${mode}: controls under 44 px`);
  }
  await context.close();
});

for (const colorScheme of ['light', 'dark']) {
  for (const [layout, viewport] of [['the phone', { width: 360, height: 640 }], ['the desktop', { width: 1280, height: 900 }]]) {
    test(`axe-core finds no violation in ${colorScheme} on ${layout}`, async () => {
      const context = await browser.newContext({ colorScheme, viewport });
      const page = await context.newPage();
      await open(page, 'value=3%20x&feet');
      await page.getByRole('textbox', { name: 'Cut list' }).fill('part,length\na,1.5\nb,3 x\n');
      await page.waitForFunction(() => document.querySelectorAll('#rows-body tr:not(.spacer)').length === 2);
      await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
      // A fault, an answer, and an answer dimmed while the value is half typed.
      for (const [value, key] of [['3 x', 'Enter'], ['3.3', 'Enter'], ['3.3 x', null]]) {
        await valueBox(page).fill(value);
        if (key) await valueBox(page).press(key);
        const { violations } = await page.evaluate(() => axe.run());
        assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [], value);
      }
      await context.close();
    });
  }
}

test('a bare address answers to the nearest 1/16 with Calculate; the last choices are kept', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await open(page);
  assert.ok(await page.getByRole('radio', { name: '1/16', exact: true }).isChecked());
  assert.ok(await page.getByRole('radio', { name: 'nearest' }).isChecked());
  assert.ok(await page.getByRole('checkbox', { name: 'Calculate' }).isChecked());
  await valueBox(page).fill('.142857');
  assert.equal((await shown(page)).answer, expected(['--step=16', '--calc'], '.142857').answer);
  assert.equal(await addressWritten(page, '?value=.142857&step=16&calc'), '?value=.142857&step=16&calc');
  await page.getByRole('radio', { name: '1/32', exact: true }).check();
  await page.getByRole('radio', { name: 'down' }).check();
  await open(page);
  assert.ok(await page.getByRole('radio', { name: '1/32', exact: true }).isChecked(), 'the kept precision');
  assert.ok(await page.getByRole('radio', { name: 'down' }).isChecked(), 'the kept rounding');
  // A link made before today's defaults leaves out limit=100 and Calculate: they stay out.
  await open(page, 'value=0.3');
  assert.ok(await page.getByRole('radio', { name: 'best ≤' }).isChecked());
  assert.ok(!(await page.getByRole('checkbox', { name: 'Calculate' }).isChecked()));
  assert.equal((await shown(page)).answer, expected([], '0.3').answer);
  // A link's options are not the visitor's choices.
  await open(page);
  assert.ok(await page.getByRole('radio', { name: '1/32', exact: true }).isChecked(), 'a link\'s choices kept');
  await context.close();
});

// What the page shows beside the answer, each form from ondrel-convert's own run.
function forms(args, value) {
  const modeless = args.filter((a) => !/^--(limit|step|decimal|round|feet|error)=?/.test(a));
  const plain = args.filter((a) => a !== '--feet' && a !== '--error');
  const line = (more) => convert([...more, '--', value]).stdout.toString().replace(/\n$/, '');
  const error = line([...plain, '--error']).split('\t').slice(1);
  const side = error[0][0] === '+' ? 'over' : error[0][0] === '-' ? 'under' : 'exact';
  return { fraction: `${line(plain)}"`, feet: line([...plain, '--feet']),
    decimal: `${line([...modeless, '--decimal=3'])} in`, error: `${error.join(', ')}: ${side}`,
    mm: `${line([...modeless, '--decimal=1', '--answer-unit=mm'])} mm` };
}

test('every form at once, each written by ondrel-convert', async () => {
  const page = await browser.newPage();
  for (const [args, value] of [[['--step=16', '--calc'], '.142857'], [['--step=64', '--round=up'], '12.7 mm'],
    [['--limit=100', '--feet'], '5\' 3-1/2"'], [['--step=16', '--calc'], '(4\'-8 3/8" + 4\'-7 1/2") / 2'],
    [['--decimal=2', '--unit=cm'], '2.54'], [['--step=16', '--calc'], '785.8 mm']]) {
    await open(page, addressOf(args, value));
    const got = await page.evaluate(() => Object.fromEntries(['fraction', 'feet', 'decimal', 'error', 'mm']
      .map((id) => [id, document.getElementById(`form-${id}`).textContent])));
    assert.deepEqual(got, forms(args, value), value);
  }
  await page.close();
});

test('the answer is 48 px on a phone, and a long one breaks between its parts', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await open(page, `value=${encodeURIComponent('1234567\' 11.984375"')}&step=64&feet&error`);
  const layout = await page.evaluate(() => ({
    size: parseFloat(getComputedStyle(document.getElementById('answer')).fontSize),
    lines: [...document.querySelectorAll('#answer .part')].map((p) => [p.textContent, p.getClientRects().length]),
    wide: document.documentElement.scrollWidth,
  }));
  assert.ok(layout.size >= 48, `${layout.size} px`);
  assert.ok(layout.lines.length >= 3, JSON.stringify(layout.lines));
  for (const [part, rects] of layout.lines) assert.equal(rects, 1, `"${part}" is broken`);
  assert.ok(layout.wide <= 360, `${layout.wide} px wide`);
  await context.close();
});

test('the examples answer as ondrel-convert does, under a line naming the forms read', async () => {
  const page = await browser.newPage();
  await open(page);
  for (const value of ['.142857', '27/64', '5\' 3-1/2"', '12.7 mm', '(4\'-8 3/8" + 4\'-7 1/2") / 2']) {
    await page.getByRole('button', { name: value, exact: true }).click();
    assert.equal(await valueBox(page).inputValue(), value);
    assert.equal((await shown(page)).answer, expected(['--step=16', '--calc'], value).answer, value);
  }
  assert.match(await page.locator('.reads').textContent(), /decimals, fractions, mixed numbers/);
  await page.close();
});

test('half typed, the last answer stays dimmed; the fault comes after a pause, in the page\'s words', async () => {
  const page = await browser.newPage();
  await open(page);
  await valueBox(page).fill('5\' 3');
  const good = (await shown(page)).answer;
  const below = () => page.evaluate(() => document.getElementById('precision').getBoundingClientRect().top);
  const top = await below();
  await valueBox(page).pressSequentially('-');
  assert.equal((await shown(page)).answer, good, 'the last good answer stays');
  assert.ok(await page.evaluate(() => document.getElementById('answer').classList.contains('stale')));
  assert.equal(await page.locator('#value-fault').textContent(), '', 'a fault at once');
  await page.waitForFunction(() => document.getElementById('value-fault').textContent, null, { timeout: 2000 });
  assert.deepEqual(await faultShown(page), expected(['--step=16', '--calc'], '5\' 3-').fault);
  assert.equal(await page.locator('#value-fault').getAttribute('aria-live'), 'polite');
  assert.equal(await page.getByRole('alert').count(), 0, 'an alert');
  assert.equal(await below(), top, 'the fault moved what is below it');
  await valueBox(page).pressSequentially('1/2');
  assert.equal(await page.locator('#value-fault').textContent(), '');
  // Leaving the box shows a fault at once.
  await valueBox(page).pressSequentially('-');
  await valueBox(page).press('Tab');
  assert.deepEqual(await faultShown(page), expected(['--step=16', '--calc'], '5\' 3-1/2-').fault, 'on leaving the box');
  assert.equal(await below(), top, 'the fault\'s leaving moved what is below it');
  // Enter shows it at once; the page names its own controls, never an option.
  // The core's code stands beside its message (core::Errc: 20 a decimal comma, 3 an unexpected
  // character).
  for (const [args, value, words, code] of [[['--step=16'], '3,5', /Decimal separator/, '20'],
    [['--step=16'], '3 + 1/2', /Calculate/, '3']]) {
    await open(page, addressOf(args, ''));
    await valueBox(page).fill(value);
    await valueBox(page).press('Enter');
    const text = await page.locator('#value-fault').textContent();
    assert.match(text, words, value);
    assert.doesNotMatch(text, /--/, value);
    assert.deepEqual(await faultShown(page), expected(args, value).fault, value);
    assert.equal(await page.locator('#value-fault').getAttribute('data-code'), code, value);
  }
  await page.close();
});

test('a fault in an option\'s box is shown at that box, the core\'s reason kept', async () => {
  const page = await browser.newPage();
  await open(page, 'value=0.3');
  for (const [box, v, option] of [['Largest denominator', '', '--limit='], ['Largest denominator', '0', '--limit=0'],
    ['Steps per inch', '0', '--step=0'], ['Decimal places', '19', '--decimal=19']]) {
    await page.getByLabel(box).fill(v);
    const id = await page.getByLabel(box).getAttribute('aria-describedby');
    assert.match(await page.locator(`#${id}`).textContent(), new RegExp(`^${box}: a whole number`), `${box} ${v}`);
    const below = await page.getByRole('radio', { name: 'nearest' }).boundingBox();
    assert.equal(await page.locator(`#${id}`).getAttribute('data-message'), convert([option, '--', '0.3']).stderr.trimEnd());
    assert.equal(await page.locator('#value-fault').textContent(), '', `${box}: a fault under the value`);
    await page.getByLabel(box).fill(box === 'Decimal places' ? '2' : '8');
    assert.equal(await page.locator(`#${id}`).textContent(), '');
    assert.deepEqual(await page.getByRole('radio', { name: 'nearest' }).boundingBox(), below, `${box}: the chips moved`);
  }
  await page.getByLabel('Decimal places').fill('2');
  assert.equal((await shown(page)).answer, expected(['--decimal=2'], '0.3').answer);
  await page.close();
});

test('text typed while the core loads is answered when it is ready; a core that cannot load says so', async () => {
  const context = await browser.newContext();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/ondrel.wasm', async (route) => {
    await held;
    await route.continue();
  });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.getByRole('status', { name: '' }).filter({ hasText: 'Loading' }).waitFor();
  await valueBox(page).fill('27/64');
  release();
  await page.waitForSelector('body[data-ready]');
  assert.equal((await shown(page)).answer, expected(['--step=16', '--calc'], '27/64').answer);
  await context.close();
  const broken = await browser.newContext();
  await broken.route('**/ondrel.wasm', (route) => route.abort());
  const failing = await broken.newPage();
  await failing.goto(server.url);
  await failing.getByText('The converter could not load').waitFor();
  await broken.close();
});

test('the ruler labels its marks apart, and a tapped mark is read into the value', async () => {
  const page = await browser.newPage();
  // Opened by address, then typed: the tape drawn afresh, then its marks kept and relabelled.
  const values = ['0.01', '0.99', '3.3', '-2.7', '12345678901234567.9'];
  for (const [i, value] of values.entries()) {
    if (i === 0) await open(page, addressOf(['--step=16'], value));
    else await valueBox(page).fill(value);
    const texts = await page.evaluate(() => [...document.querySelectorAll('#ruler text')].map((t) => {
      const box = t.getBBox();
      return { text: t.textContent, x: box.x, y: box.y, right: box.x + box.width, bottom: box.y + box.height };
    }));
    for (const quarter of ['1/4', '1/2', '3/4', 'your value']) {
      assert.ok(texts.some((t) => t.text === quarter), `${value}: no "${quarter}"`);
    }
    assert.ok(texts.some((t) => t.text === `${expected(['--step=16'], value).answer}"`), `${value}: the answer's label`);
    for (const a of texts) {
      assert.ok(a.x >= 0 && a.right <= 1000, `${value}: "${a.text}" off the ruler`);
      for (const b of texts) {
        if (a === b) continue;
        const apart = a.right <= b.x || b.right <= a.x || a.bottom <= b.y || b.bottom <= a.y;
        assert.ok(apart, `${value}: "${a.text}" covers "${b.text}"`);
      }
    }
    assert.ok(await page.locator('#ruler-legend').isVisible());
  }
  // The marks read the inch typed last.
  await open(page, addressOf(['--step=16'], '0.01'));
  await valueBox(page).fill('3.3');
  const mark = await page.locator('#ruler .hit').nth(12).getAttribute('data-mark');
  assert.equal(mark, '3 3/4"');
  // A real tap, through whatever line or label lies over the mark.
  await page.locator('#ruler').evaluate((ruler) => ruler.scrollIntoView({ block: 'end' }));
  const box = await page.locator('#ruler .hit').nth(12).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height - 4);
  assert.equal(await valueBox(page).inputValue(), mark);
  assert.equal((await shown(page)).answer, expected(['--step=16'], mark).answer);
  await page.close();
});

test('the whole-inch marks stand on the tape in dark mode', async () => {
  const context = await browser.newContext({ colorScheme: 'dark' });
  const page = await context.newPage();
  await open(page, 'value=3.3&step=16');
  const { tape, marks } = await page.evaluate(() => ({
    tape: document.querySelector('#ruler .tape').getBoundingClientRect().toJSON(),
    marks: [...document.querySelectorAll('#ruler .tick.whole')].map((m) => m.getBoundingClientRect().toJSON()),
  }));
  assert.equal(marks.length, 2);
  for (const m of marks) assert.ok(m.left - 2 >= tape.left && m.right + 2 <= tape.right, JSON.stringify([m, tape]));
  await context.close();
});

test('a pasted or opened list is recognised, shown as rows with their answers and a total', async () => {
  const page = await browser.newPage();
  await open(page, 'step=16&feet');
  const tsv = 'part\tlength\tqty\nshelf\t3.3\t2\nrail\t2\' 7-3/8"\t1\nbad\t3 x 2\t1\nleg\t7/8\t4\n';
  await page.getByRole('textbox', { name: 'Cut list' }).fill(tsv);
  assert.equal(await page.getByLabel('Delimiter').inputValue(), 'tab');
  assert.equal(await page.getByLabel('Column', { exact: true }).inputValue(), '2');
  assert.ok(await page.getByRole('checkbox', { name: 'Header' }).isChecked());
  assert.equal(await page.getByLabel('Quantity column').inputValue(), '3');
  const args = ['--step=16', '--feet', '--csv=2', '--header', '--delimiter=tab'];
  const want = convert(args, tsv);
  await page.waitForFunction(() => document.querySelectorAll('#rows-body tr:not(.spacer)').length === 4);
  const rows = await page.evaluate(() => [...document.querySelectorAll('#rows-body tr:not(.spacer)')]
    .map((tr) => [...tr.cells].map((td) => td.textContent)));
  const unquote = (f) => (/^".*"$/s.test(f) ? f.slice(1, -1).replaceAll('""', '"') : f);
  const answers = want.stdout.toString().trimEnd().split('\n').slice(1).map((l) => unquote(l.split('\t').at(-1)));
  const fault = /^4:(\d+): (.*)$/m.exec(want.stderr);
  // The fault's column and the core's message, then the page's hint naming its own control.
  const { message, hint } = parted(fault[2]);
  const [shownFault] = rows[2].splice(2);
  assert.ok(shownFault.startsWith(`⚠ column ${fault[1]}: ${message}`) && shownFault.includes(hint)
    && !shownFault.includes('--'), shownFault);
  assert.deepEqual(rows, [['2', '3.3', answers[0]], ['3', '2\' 7-3/8"', answers[1]],
    ['4', '3 x 2'], ['5', '7/8', answers[3]]]);
  // No total while a length cannot be read, as ondrel-convert --sum writes none.
  await page.getByRole('status', { name: 'Total' }).filter({ hasText: 'No total' }).waitFor();
  const good = tsv.replace('3 x 2', '1/2');
  await page.getByRole('textbox', { name: 'Cut list' }).fill(good);
  const total = convert([...args, '--sum', '--qty=3'], good).stdout.toString().trimEnd();
  await page.getByRole('status', { name: 'Total' }).filter({ hasText: `Total: ${total}` }).waitFor();
  await page.getByLabel('Quantity column').selectOption('0');
  // An edit of a row leaves the visitor's choices as they are.
  await page.getByRole('textbox', { name: 'Cut list' }).fill(`${good}post\t1/4\t1\n`);
  assert.equal(await page.getByLabel('Quantity column').inputValue(), '0');
  const once = convert([...args, '--sum'], `${good}post\t1/4\t1\n`).stdout.toString().trimEnd();
  await page.getByRole('status', { name: 'Total' }).filter({ hasText: `Total: ${once}` }).waitFor();
  // A semicolon export and a comma file.
  for (const [text, delimiter] of [['a;b\n1;2 1/2\n', ';'], ['x,1.5\ny,7/8\n', ',']]) {
    await page.getByRole('textbox', { name: 'Cut list' }).fill(text);
    assert.equal(await page.getByLabel('Delimiter').inputValue(), delimiter, text);
    assert.equal(await page.getByLabel('Column', { exact: true }).inputValue(), '2', text);
  }
  // Quoted fields that hold a delimiter, a quote or a line end, a blank line, CRLF line ends and
  // no line end at the last: each row with the line it starts on.
  const quoted = 'name,length\r\n"shelf, top",3.3\r\n\r\n"two\nlines",7/8\r\n"say ""hi""",1/2';
  await page.getByRole('textbox', { name: 'Cut list' }).fill(quoted);
  await page.waitForFunction(() => document.querySelectorAll('#rows-body tr:not(.spacer)').length === 3);
  const answer = (v) => convert(['--step=16', '--feet', '--', v]).stdout.toString().trimEnd();
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#rows-body tr:not(.spacer)')]
    .map((tr) => [...tr.cells].map((td) => td.textContent))),
  [['2', '3.3', answer('3.3')], ['4', '7/8', answer('7/8')], ['6', '1/2', answer('1/2')]]);
  await page.close();
});

test('every row of a long list is reachable; the download is named -fractions; an empty list none', async () => {
  const page = await browser.newPage();
  await open(page, 'error');
  // Over a megabyte: too long for the text area, which says so, and whole in the table.
  const bytes = cutList(50000, '\n');
  assert.ok(bytes.length > 1 << 20);
  await page.getByLabel('Open CSV').setInputFiles({ name: 'shop.csv', mimeType: 'text/csv', buffer: bytes });
  assert.equal(await page.getByRole('textbox', { name: 'Cut list' }).inputValue(), '');
  assert.match(await page.getByRole('textbox', { name: 'Cut list' }).getAttribute('placeholder'), /^shop\.csv is open/);
  await page.waitForFunction(() => document.querySelectorAll('#rows-body tr:not(.spacer)').length > 0);
  // The first screen comes before the whole list: the table is scrolled to its end until the
  // list's last row is there.
  await page.waitForFunction(() => {
    const box = document.getElementById('rows-box');
    box.scrollTop = box.scrollHeight;
    return [...box.querySelectorAll('#rows-body tr:not(.spacer)')].some((tr) => tr.cells[0].textContent === '50001');
  });
  const [file] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Download CSV' }).click()]);
  assert.equal(file.suggestedFilename(), 'shop-fractions.csv');
  assert.ok(fs.readFileSync(await file.path()).equals(convert(['--error', '--csv=2', '--header'], bytes).stdout));
  await page.getByRole('button', { name: 'Clear the list' }).click();
  assert.equal(await page.getByRole('textbox', { name: 'Cut list' }).getAttribute('placeholder'), '');
  let downloads = 0;
  page.on('download', () => ++downloads);
  await page.getByRole('button', { name: 'Download CSV' }).click();
  assert.match(await page.getByRole('status', { name: 'Cut list report' }).textContent(), /empty/);
  assert.equal(downloads, 0);
  await page.getByRole('textbox', { name: 'Cut list' }).fill('a,1.5\n');
  const [typed] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Download CSV' }).click()]);
  assert.equal(typed.suggestedFilename(), 'cut-list-fractions.csv', 'the old name stays');
  await page.close();
});

// Each row of "1" written to 18 places in metres, in feet and inches, with its error: some 26
// times its own bytes, so that 3,000,000 of them outgrow the core's 256 MB.
test('a list too long for the page\'s memory says so, and the next list is answered', async () => {
  const page = await browser.newPage();
  const options = ['--decimal=18', '--unit=m', '--feet', '--error'];
  await open(page, 'decimal=18&unit=m&feet&error');
  const report = page.getByRole('status', { name: 'Cut list report' });
  const outOfMemory = 'The page ran out of memory for this list; try a shorter one.';
  await page.getByLabel('Open CSV').setInputFiles({ name: 'huge.csv', mimeType: 'text/csv',
    buffer: Buffer.from('1\n'.repeat(3000000)) });
  await report.filter({ hasText: outOfMemory }).waitFor({ timeout: 60000 });
  assert.ok(await page.locator('#rows-box').isHidden(), 'no rows of a list never whole');
  assert.equal(await page.getByRole('status', { name: 'Total' }).textContent(), '');
  await page.getByRole('button', { name: 'Download CSV' }).click();
  await report.filter({ hasText: 'Converting' }).waitFor();
  await report.filter({ hasText: outOfMemory }).waitFor({ timeout: 60000 });
  assert.ok(await page.getByRole('button', { name: 'Download CSV' }).isEnabled());
  // A fresh core answers the next list: its rows, its total and its download.
  const list = 'a,1.5\nb,7/8\n';
  await page.getByRole('textbox', { name: 'Cut list' }).fill(list);
  const total = convert([...options, '--csv=2', '--sum'], list).stdout.toString().trimEnd();
  await page.getByRole('status', { name: 'Total' }).filter({ hasText: `Total: ${total.replaceAll('\t', ' ')}` }).waitFor();
  assert.equal(await page.locator('#rows-body tr:not(.spacer)').count(), 2);
  assert.equal(await report.textContent(), '', 'the fault goes with the list that had it');
  const [file] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Download CSV' }).click()]);
  assert.ok(fs.readFileSync(await file.path()).equals(convert([...options, '--csv=2'], list).stdout));
  await page.close();
});

test('on a 360 x 640 phone the value and the answer stay above the keyboard as the page scrolls', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await open(page, `value=${encodeURIComponent('5\' 3-1/2"')}&step=16&feet`);
  for (const target of ['#options', '#download']) {
    await page.locator(target).scrollIntoViewIfNeeded();
    const boxes = await page.evaluate(() => ['value', 'answer'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    // An on-screen keyboard takes about the lower 260 px.
    for (const box of boxes) assert.ok(box.top >= 0 && box.bottom <= 380, `${target}: ${JSON.stringify(box)}`);
  }
  await context.close();
});

test('the keypad types a value; Copy, Clear and the last 20 answers kept on the device', async () => {
  const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
  const page = await context.newPage();
  await open(page, 'step=16');
  await page.getByRole('button', { name: 'Keypad' }).click();
  assert.equal(await page.getByRole('button', { name: 'Keypad' }).getAttribute('aria-pressed'), 'true');
  assert.equal(await valueBox(page).getAttribute('inputmode'), 'none');
  await valueBox(page).focus();
  const keypad = page.getByRole('group', { name: 'Fraction keypad' });
  for (const key of ['5', 'feet', 'space', '3', 'minus or hyphen', '1', '/', '2', '7', 'Backspace', 'inches']) {
    await keypad.getByRole('button', { name: key, exact: true }).click();
  }
  assert.equal(await valueBox(page).inputValue(), '5\' 3-1/2"');
  const want = expected(['--step=16'], '5\' 3-1/2"').answer;
  assert.equal((await shown(page)).answer, want);
  await page.getByRole('button', { name: 'Copy', exact: true }).click();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), want);
  await page.getByRole('button', { name: 'Clear', exact: true }).click();
  assert.deepEqual(await shown(page), { answer: '', fault: {} });
  for (let i = 1; i <= 22; ++i) {
    await valueBox(page).fill(`${i}/64`);
    await valueBox(page).press('Enter');
  }
  await open(page);
  const recent = page.getByRole('list', { name: 'Recent answers' }).getByRole('button');
  assert.equal(await recent.count(), 20);
  assert.match(await recent.first().textContent(), /^22\/64 → /);
  await recent.nth(4).click();
  assert.equal(await valueBox(page).inputValue(), '18/64');
  await context.close();
});

// ---- The plan ------------------------------------------------------------------------------

const CABINET = 'part,length,qty\nside,11,28\ntop,21,14\nleg,84,8\nrail,3 1/2,42\nshelf,79 1/2,4\n';

// Sets the plan's controls as a user would: the stock chips (8', 10', 12', 16' by name, any other
// length in the box), the kerf, trim and keep boxes and the label column.
async function setPlan(page, { stock, kerf = '1/8"', trim = '', keep = '', label = '0' }) {
  for (const chip of ["8'", "10'", "12'", "16'", 'other']) {
    await page.getByRole('checkbox', { name: chip, exact: true }).uncheck();
  }
  for (const length of stock) {
    if (["8'", "10'", "12'", "16'"].includes(length)) {
      await page.getByRole('checkbox', { name: length, exact: true }).check();
    } else {
      await page.getByLabel('Other stock length').fill(length);
    }
  }
  await page.getByLabel('Kerf').fill(kerf);
  await page.getByLabel('Trim').fill(trim);
  await page.getByLabel('Keep offcuts from').fill(keep);
  await page.getByLabel('Label column').selectOption(label);
}

async function planned(page) {
  await page.getByRole('button', { name: 'Plan', exact: true }).click();
  await page.waitForFunction(() => !document.getElementById('plan').disabled);
}

const PLANS = [
  { name: 'two bars of 6000 mm, a 3 mm kerf', list: '3700 mm\n3700 mm\n2200 mm\n', stock: ['6000mm'],
    kerf: '3mm', args: ['--step=16', '--length=1', '--stock=6000mm', '--kerf=3mm'] },
  { name: 'the cabinet on 96" boards, labelled', list: CABINET, header: true, column: '2', qty: '3',
    label: '1', stock: ['96'], args: ['--step=16', '--length=2', '--qty=3', '--label=1', '--header',
      '--stock=96', '--kerf=1/8"'] },
  { name: '1219.2 mm twice on 8\', no kerf', list: '1219.2 mm\n1219.2 mm\n', stock: ["8'"], kerf: '0',
    args: ['--step=16', '--length=1', "--stock=8'", '--kerf=0'] },
  { name: '1219.2 mm twice on 8\', a 1/8" kerf', list: '1219.2 mm\n1219.2 mm\n', stock: ["8'"],
    args: ['--step=16', '--length=1', "--stock=8'", '--kerf=1/8"'] },
  { name: 'two stock lengths, a trim, offcuts kept, in feet', list: '30\n30\n30\n50\n50\n70\n', stock: ["8'", "10'"],
    trim: '1/2', keep: '12', feet: true,
    args: ['--step=16', '--feet', '--length=1', "--stock=8'", "--stock=10'", '--kerf=1/8"', '--trim=1/2', '--keep=12'] },
  // Dives that draw at random and sort columns of equal value: the page's library must go the
  // program's way down.
  { name: '80 triplets on 100"', list: triplets(80).toString(), stock: ['100'], kerf: '0',
    args: ['--step=16', '--length=1', '--stock=100', '--kerf=0'] },
];

test('the plan shows the text, proof, totals and boards ondrel-plan writes; its CSV is the program\'s', async () => {
  const page = await browser.newPage();
  for (const run of PLANS) {
    const { name, list, header = false, column = '1', qty = '0', args } = run;
    await open(page, `step=16${run.feet ? '&feet' : ''}`);
    await page.getByRole('textbox', { name: 'Cut list' }).fill(list);
    await page.getByLabel('Column', { exact: true }).fill(column);
    await page.getByRole('checkbox', { name: 'Header' }).setChecked(header);
    await page.getByLabel('Quantity column').selectOption(qty);
    await setPlan(page, run);
    await planned(page);
    const text = plan(args, list).stdout.toString();
    const lines = text.trimEnd().split('\n');
    assert.equal(await page.locator('#plan-text').textContent(), text, `${name}: the text`);
    assert.equal(await page.getByRole('status', { name: 'Proof' }).textContent(), lines.at(-1), `${name}: the proof`);
    const totals = lines.slice(lines.indexOf('totals:') + 1, -1).map((line) => line.trim());
    assert.deepEqual(await page.locator('#plan-totals li').allTextContents(), totals, `${name}: the totals`);
    // Each board drawn, each of its parts labelled with its name and length as the text has them.
    const boards = text.split('\n').filter((line) => /^board \d+: /.test(line));
    assert.equal(await page.locator('#boards figure').count(), boards.length, `${name}: the boards`);
    const labels = (await page.locator('#boards .part-label').allTextContents()).join('\n');
    for (const part of text.matchAll(/^ {2}\d+\. (.*), cut at /gm)) {
      assert.ok(labels.includes(part[1].split(' ')[0]), `${name}: ${part[1]} unlabelled`);
    }
    const cuts = text.split('\n').filter((line) => / cut at /.test(line)).length;
    assert.equal(await page.locator('#boards .cut-number').count(), cuts, `${name}: the cut marks`);
    const offcuts = text.split('\n').filter((line) => /^ {2}offcut .*, (kept|scrap)$/.test(line)).length;
    assert.equal(await page.locator('#boards .offcut-label').count(), offcuts, `${name}: the offcuts`);
    const got = await download(page, () => page.getByRole('button', { name: 'Download plan CSV' }).click());
    assert.ok(got.equals(plan([...args, '--format=csv'], list).stdout), `${name}: the CSV differs from ondrel-plan's`);
  }
  await page.close();
});

test('a plan\'s faults are ondrel-plan\'s: a part that cannot be read, one longer than every board', async () => {
  const page = await browser.newPage();
  await open(page, 'step=16');
  for (const [list, args] of [['3 x\n20\n', ["--stock=8'", '--kerf=1/8"']], ['20\n97\n', ["--stock=8'", '--kerf=1/8"']]]) {
    await page.getByRole('textbox', { name: 'Cut list' }).fill(list);
    await page.getByRole('checkbox', { name: 'Header' }).setChecked(false);
    await setPlan(page, { stock: ["8'"] });
    await planned(page);
    const run = plan(['--step=16', '--length=1', ...args], list);
    assert.equal(run.status, 1);
    assert.equal(await page.getByRole('status', { name: 'Planning' }).textContent(), run.stderr.trimEnd());
    assert.ok(await page.getByRole('button', { name: 'Download plan CSV' }).isHidden());
  }
  await page.close();
});

test('the search tells its best plan and bound as it goes; Stop ends it and the next plan runs', async () => {
  const page = await browser.newPage();
  await open(page, 'step=16');
  await page.getByLabel('Open CSV').setInputFiles({ name: 'triplets.txt', mimeType: 'text/plain', buffer: triplets(300) });
  await page.getByRole('checkbox', { name: 'Header' }).setChecked(false);
  await setPlan(page, { stock: ['100'], kerf: '0' });
  await page.getByRole('button', { name: 'Plan', exact: true }).click();
  const progress = page.getByRole('status', { name: 'Planning' });
  await page.waitForFunction(() => /^Planning: so far \d+ boards; no plan uses fewer than \d+ \(/
    .test(document.getElementById('plan-progress').textContent));
  await page.getByRole('button', { name: 'Stop' }).click();
  assert.match(await progress.textContent(), /^Stopped: so far \d+ boards; no plan uses fewer than \d+/);
  assert.ok(await page.getByRole('button', { name: 'Stop' }).isHidden());
  await page.getByRole('textbox', { name: 'Cut list' }).fill('20\n30\n');
  await setPlan(page, { stock: ["8'"] });
  await planned(page);
  assert.equal(await page.getByRole('status', { name: 'Proof' }).textContent(), '1 board, optimal: no plan uses fewer than 1');
  await page.close();
});

for (const colorScheme of ['light', 'dark']) {
  test(`axe-core finds no violation in the plan in ${colorScheme}`, async () => {
    const context = await browser.newContext({ colorScheme, viewport: { width: 360, height: 640 } });
    const page = await context.newPage();
    await open(page, 'step=16');
    await page.getByRole('textbox', { name: 'Cut list' }).fill(CABINET);
    await setPlan(page, { stock: ["8'", '96'], trim: '1/2', keep: '12', label: '1' });
    await planned(page);
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const { violations } = await page.evaluate(() => axe.run());
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);
    const layout = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(layout <= 360, `${layout} px wide`);
    await context.close();
  });
}
