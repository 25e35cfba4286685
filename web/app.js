// The page: the controls stand for ondrel-convert's options, the address holds them in its long
// option names, and every answer, message and byte comes from the binding.
'use strict';

const $ = (id) => document.getElementById(id);
const SVG = 'http://www.w3.org/2000/svg';
let binding = null;

// ondrel-convert's flags that the page has a check box for, in the order it writes them.
const FLAGS = ['feet', 'error', 'calc'];
// The steps that have a chip of their own.
const LISTED = ['2', '4', '8', '16', '32', '64'];
// What a bare address starts with when nothing was kept: the nearest 1/16, expressions read.
const PAGE_DEFAULTS = ['--step=16', '--calc'];
const KEPT = 'ondrel-choices';
const KEPT_HISTORY = 'ondrel-history';
// How long typing may pause before a fault is shown: a half-typed value is no fault yet.
const FAULT_PAUSE = 600;
const HISTORY_SIZE = 20;

const checked = (name) => document.querySelector(`input[name="${name}"]:checked`).value;

// The controls as ondrel-convert's options, [name, value] or [name, null] for a flag, only
// those that differ from its defaults.
function optionPairs() {
  const pairs = [];
  const precision = checked('precision');
  if (precision === 'limit') {
    if ($('limit').value !== '100') pairs.push(['limit', $('limit').value]);
  } else if (precision === 'steps') {
    pairs.push(['step', $('steps').value]);
  } else if (precision === 'decimal') {
    pairs.push(['decimal', $('decimal').value]);
  } else {
    pairs.push(['step', precision]);
  }
  if (checked('round') !== 'nearest') pairs.push(['round', checked('round')]);
  for (const [name, normal] of [['unit', 'in'], ['decimal-separator', '.']]) {
    if ($(name).value !== normal) pairs.push([name, $(name).value]);
  }
  for (const name of FLAGS) if ($(name).checked) pairs.push([name, null]);
  return pairs;
}

const commandLine = (pairs) => pairs.map(([name, v]) => (v === null ? `--${name}` : `--${name}=${v}`));

function query(pairs, value) {
  const parts = value ? [`value=${encodeURIComponent(value)}`] : [];
  for (const [name, v] of pairs) parts.push(v === null ? name : `${name}=${encodeURIComponent(v)}`);
  return parts.length ? `?${parts.join('&')}` : location.pathname;
}

// The address's value and its options as a command line; a '+' is a plus, as the page writes it.
function readAddress() {
  const decode = (text) => {
    try {
      return decodeURIComponent(text);
    } catch {
      return text;
    }
  };
  let value = '';
  const args = [];
  for (const part of location.search.slice(1).split('&')) {
    if (!part) continue;
    const eq = part.indexOf('=');
    const name = decode(eq < 0 ? part : part.slice(0, eq));
    if (name === 'value' && eq >= 0) value = decode(part.slice(eq + 1));
    else args.push(eq < 0 ? `--${name}` : `--${name}=${decode(part.slice(eq + 1))}`);
  }
  return { value, args };
}

// The device's own memory; a browser that keeps nothing (private windows) keeps nothing here.
function recall(key) {
  try {
    return JSON.parse(localStorage.getItem(key));
  } catch {
    return null;
  }
}
function keep(key, what) {
  try {
    localStorage.setItem(key, JSON.stringify(what));
  } catch {
    // Nothing kept: the page works as before.
  }
}

// Sets the controls from the binding's reading of the options (long names, one a line).
function setControls(options) {
  for (const name of FLAGS) $(name).checked = false;
  for (const line of options) {
    const eq = line.indexOf('=');
    const name = eq < 0 ? line : line.slice(0, eq);
    const v = line.slice(eq + 1);
    if (name === 'limit' || name === 'decimal') {
      $(`p-${name}`).checked = true;
      $(name).value = v;
    } else if (name === 'step') {
      if (LISTED.includes(v)) {
        $(`p-${v}`).checked = true;
      } else {
        $('p-steps').checked = true;
        $('steps').value = v;
      }
    } else if (name === 'round') {
      $(`r-${v}`).checked = true;
    } else if (FLAGS.includes(name)) {
      $(name).checked = true;
    } else if ($(name) && $(name).tagName === 'SELECT') {
      $(name).value = v;
    }
  }
}

function element(name, attributes, parent) {
  const node = document.createElementNS(SVG, name);
  for (const [key, v] of Object.entries(attributes)) node.setAttribute(key, v);
  parent.appendChild(node);
  return node;
}

// The tape, one inch of it, in a frame 0..1 wide: the binding gives every place on it and
// every mark's own length. Each label has a row of its own, so none covers another.
const TICK_LENGTH = { 1: 62, 2: 48, 4: 38, 8: 30, 16: 22, 32: 15, 64: 10 };
const LEFT = 40;
const WIDTH = 920;
const QUARTERS = ['1/4', '1/2', '3/4'];
// Where a label stands: its anchor and x for a place on the tape.
function labelAt(place) {
  const anchor = place < 0.15 ? 'start' : place > 0.85 ? 'end' : 'middle';
  return { anchor, x: LEFT + WIDTH * place + (anchor === 'start' ? -12 : anchor === 'end' ? 12 : 0) };
}
function label(text, place, y, className, parent) {
  const { anchor, x } = labelAt(place);
  element('text', { class: className, x, y, 'text-anchor': anchor }, parent).textContent = text;
}
// Writes an attribute or a text only when it changes: an unchanged write would still have the
// browser style, lay out and paint the element again at the next key.
function attribute(node, key, v) {
  if (node.getAttribute(key) !== String(v)) node.setAttribute(key, v);
}
function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}
function moveLabel(node, text, place) {
  const { anchor, x } = labelAt(place);
  attribute(node, 'x', x);
  attribute(node, 'text-anchor', anchor);
  setText(node, text);
}
// The tape's marks stay while the typing keeps the same step: only the value's and the answer's
// lines and labels move, and the inch's numbers and the marks' readings follow a new inch.
// `tape.shape` names the places and fractions of the marks drawn.
const tape = { shape: null, hits: [], from: null, to: null, value: null, answer: null,
  valueLabel: null, answerLabel: null };
function drawMarks(svg, ticks) {
  svg.replaceChildren();
  tape.hits = [];
  const scaled = () => element('g', { transform: `translate(${LEFT} 0) scale(${WIDTH} 1)` }, svg);
  const marks = scaled();
  // A little tape beyond each whole inch, so that its mark stands on the tape, not the page.
  element('rect', { class: 'tape', x: -0.03, y: 50, width: 1.06, height: 82 }, marks);
  const step = 1 / (ticks.length - 1);
  for (const tick of ticks) {
    // "0.1875 3/16 5 3/16"": the place, the fraction whose denominator sizes the mark, the mark.
    const [place, part, ...mark] = tick.split(' ');
    const denominator = part.split('/')[1] || '1';
    element('line', { class: denominator === '1' ? 'tick whole' : 'tick', x1: place, x2: place, y1: 50,
      y2: 50 + TICK_LENGTH[denominator], 'vector-effect': 'non-scaling-stroke' }, marks);
    tape.hits.push(element('rect', { class: 'hit', x: Number(place) - step / 2, y: 50, width: step,
      height: 82, 'data-mark': mark.join(' ') }, marks));
  }
  const lines = scaled();
  tape.value = element('line', { class: 'value', y1: 42, y2: 132, 'vector-effect': 'non-scaling-stroke' }, lines);
  tape.answer = element('line', { class: 'answer', y1: 80, y2: 156, 'vector-effect': 'non-scaling-stroke' }, lines);
  // Over the marks, each on a patch of tape, so that a mark under it leaves it legible.
  for (const tick of ticks) {
    const [place, part] = tick.split(' ');
    if (QUARTERS.includes(part)) label(part, Number(place), 126, 'quarter', svg);
  }
  tape.from = element('text', { class: 'inch', y: 222 }, svg);
  tape.to = element('text', { class: 'inch', y: 222 }, svg);
  tape.valueLabel = element('text', { class: 'value-label', y: 34 }, svg);
  tape.answerLabel = element('text', { class: 'answer-label', y: 186 }, svg);
}
function drawRuler(ruler, value, answer, fraction) {
  const svg = $('ruler');
  if (ruler.length < 4) {
    svg.setAttribute('hidden', '');
    $('ruler-legend').hidden = true;
    return;
  }
  const [from, to, valuePlace, answerPlace, ...ticks] = ruler;
  const words = ticks.map((tick) => tick.split(' '));
  const shape = words.map(([place, part]) => `${place} ${part}`).join('\n');
  if (shape !== tape.shape) {
    drawMarks(svg, ticks);
    tape.shape = shape;
  } else {
    words.forEach(([, , ...mark], i) => attribute(tape.hits[i], 'data-mark', mark.join(' ')));
  }
  moveLabel(tape.from, `${from}"`, 0);
  moveLabel(tape.to, `${to}"`, 1);
  for (const [line, place] of [[tape.value, valuePlace], [tape.answer, answerPlace]]) {
    attribute(line, 'x1', place);
    attribute(line, 'x2', place);
  }
  moveLabel(tape.valueLabel, 'your value', Number(valuePlace));
  moveLabel(tape.answerLabel, fraction, Number(answerPlace));
  attribute(svg, 'aria-label', `Ruler from ${from} to ${to} inches: the value ${value} and the answer ${answer.replaceAll('\t', ' ')}`);
  if (svg.hasAttribute('hidden')) svg.removeAttribute('hidden');
  $('ruler-legend').hidden = false;
}

// The answer line, its fields and its feet and inches each kept whole: a long answer breaks
// between its parts, never inside a number. The text stays the core's line, byte for byte.
let answerShown = '';
function writeAnswer(text) {
  if (text === answerShown) return;
  answerShown = text;
  const answer = $('answer');
  answer.replaceChildren();
  text.split('\t').forEach((field, i) => {
    if (i) answer.append('\t');
    const feet = field.indexOf("' ");
    const parts = feet < 0 ? [field] : [field.slice(0, feet + 1), field.slice(feet + 2)];
    parts.forEach((part, j) => {
      if (j) answer.append(' ');
      const span = document.createElement('span');
      span.className = 'part';
      span.textContent = part;
      answer.append(span);
    });
  });
}

// "+0.0005 in\t+0.013 mm" as "+0.0005 in, +0.013 mm: over"; the side is the core's sign.
function errorInWords(fields) {
  const side = fields[0] === '+' ? 'over' : fields[0] === '-' ? 'under' : 'exact';
  return `${fields.split('\t').filter((f) => f).join(', ')}: ${side}`;
}

function showForms(forms) {
  const [fraction, feet, decimal, error, millimetres, kind] = forms;
  const length = kind === 'kind=length';
  setText($('form-fraction'), length ? `${fraction}"` : fraction);
  setText($('form-feet'), feet || '—');
  setText($('form-decimal'), length ? `${decimal} in` : decimal);
  setText($('form-mm'), millimetres ? `${millimetres} mm` : '—');
  setText($('form-error'), error ? errorInWords(error) : '—');
  return length ? `${fraction}"` : fraction;
}

let faultTimer = 0;
let settleTimer = 0;  // until an answer joins the recent answers
let pending = null;  // the read fault that waits for a pause in typing
let lastAnswer = '';

function setFault(element, text, data) {
  setText(element, text);
  for (const key of ['code', 'column', 'message', 'hint']) {
    if (data && data[key] !== undefined) {
      if (element.dataset[key] !== String(data[key])) element.dataset[key] = data[key];
    } else if (key in element.dataset) {
      delete element.dataset[key];
    }
  }
}

function showPendingFault() {
  clearTimeout(faultTimer);
  if (!pending) return;
  const result = pending;
  pending = null;
  // The core's message, then the page's hint naming its own control; each kept apart as well.
  setFault($('value-fault'), `Column ${result.column}: ${result.text}${result.hint}`,
    { code: result.code, column: result.column, message: result.text, hint: result.hint || undefined });
}

function stale(on) {
  for (const id of ['answer', 'forms', 'ruler']) $(id).classList.toggle('stale', on);
}

function clearAnswer() {
  writeAnswer('');
  for (const id of ['fraction', 'feet', 'decimal', 'mm', 'error']) $(`form-${id}`).textContent = '';
  drawRuler([], '', '', '');
  lastAnswer = '';
}

// The boxes of the precision chips, and what each takes, in the page's words. Only the chosen
// chip's box is on the command line, so a usage fault from the controls is that box's.
const FIELD_WORDS = { limit: 'Largest denominator: a whole number, 1 to 2147483647.',
  steps: 'Steps per inch: a whole number, 1 to 2147483647.', decimal: 'Decimal places: a whole number, 0 to 18.' };

function show(result, value, now) {
  clearTimeout(faultTimer);
  // A value typed on from is no answer to keep any more.
  clearTimeout(settleTimer);
  pending = null;
  setFault($('precision-fault'), '');
  if (result.outcome === OUTCOME.answer) {
    setFault($('value-fault'), '');
    stale(false);
    writeAnswer(result.text);
    const fraction = showForms(result.forms);
    drawRuler(result.ruler, value, result.text, fraction);
    lastAnswer = result.text;
    settle(value, result.text, now);
  } else if (result.outcome === OUTCOME.nothing) {
    setFault($('value-fault'), '');
    stale(false);
    clearAnswer();
  } else if (result.outcome === OUTCOME.readFault) {
    // The last good answer stays, dimmed, until the value reads again.
    stale(lastAnswer !== '');
    setFault($('value-fault'), '');
    pending = result;
    if (now) showPendingFault();
    else faultTimer = setTimeout(showPendingFault, FAULT_PAUSE);
  } else {
    stale(lastAnswer !== '');
    const words = FIELD_WORDS[checked('precision')];
    if (words && !addressFault) {
      setFault($('precision-fault'), words, { message: result.text });
    } else {
      setFault($('value-fault'), `The address: ${result.text}`, { message: result.text });
    }
  }
}

// The address's options, while they are wrong and no control has been touched.
let addressFault = false;

// The options as the controls stand: read again whenever a control may have changed, kept while
// only the value is typed.
let pairs = null;

// The address follows the value once the typing pauses: writing it costs a key a few
// milliseconds. It is written at once when a control changes, and before the page is left.
const ADDRESS_PAUSE = 400;
let addressTimer = 0;
function writeAddress() {
  clearTimeout(addressTimer);
  addressTimer = 0;
  const address = query(pairs, $('value').value);
  if (address !== `${location.search || location.pathname}`) history.replaceState(null, '', address);
}

function update(now = false) {
  if (now || !pairs) pairs = optionPairs();
  const value = $('value').value;
  show(binding.value([...commandLine(pairs), '--', value]), value, now);
  if (now) writeAddress();
  else {
    clearTimeout(addressTimer);
    addressTimer = setTimeout(writeAddress, ADDRESS_PAUSE);
  }
}
function flushAddress() {
  if (addressTimer) writeAddress();
}

// The last answers, kept on the device: an answer joins them once the typing has settled.
function settle(value, answer, now) {
  const add = () => {
    const kept = (recall(KEPT_HISTORY) || []).filter((h) => h.value !== value);
    kept.unshift({ value, answer });
    keep(KEPT_HISTORY, kept.slice(0, HISTORY_SIZE));
    showHistory();
  };
  if (now) add();
  else settleTimer = setTimeout(add, 1500);
}
function showHistory() {
  const kept = recall(KEPT_HISTORY) || [];
  $('history-box').hidden = kept.length === 0;
  $('history').replaceChildren(...kept.map(({ value, answer }) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'recent';
    button.dataset.value = value;
    button.textContent = `${value} → ${answer.replaceAll('\t', ' ')}`;
    item.append(button);
    return item;
  }));
}

function setValue(text) {
  $('value').value = text;
  update(true);
}

// ---- The cut list ------------------------------------------------------------------------

// The most of an opened file shown in the text area, in bytes.
const AREA_MOST = 1 << 20;
// The bytes of an opened file as they are, or the text area as it holds them.
let fileBytes = null;
let fileName = null;
const worker = new Worker('worker.js');
// What the page says when the worker's core ran out of memory for a list or its plan; the worker
// has a fresh core for the next one.
const OUT_OF_MEMORY = 'The page ran out of memory for this list; try a shorter one.';
let jobs = 0;
const waiting = new Map();

function delimiterChar() {
  return $('delimiter').value === 'tab' ? '\t' : $('delimiter').value;
}

function cutListArgs() {
  const args = [...commandLine(optionPairs()), `--csv=${$('column').value}`];
  if ($('header').checked) args.push('--header');
  if ($('delimiter').value !== ',') args.push(`--delimiter=${$('delimiter').value}`);
  return args;
}

function cutListSource() {
  // The worker encodes the area's text itself, straight into the core's memory.
  return fileBytes ? fileBytes.slice().buffer : $('cut-list').value;
}

// Runs ondrel-convert's command line `args` over the list in the worker; `progress` hears how
// far. With `first`, the answer is the table's (the bytes and their records), and `first` hears
// the first screen's worth of it as soon as it is converted.
function convertList(args, progress, first) {
  const source = cutListSource();
  const id = ++jobs;
  worker.postMessage({ id, args, source, progress: Boolean(progress), rows: Boolean(first),
    delimiter: delimiterChar() }, fileBytes ? [source] : []);
  return new Promise((resolve) => waiting.set(id, { resolve, progress, first }));
}

worker.onmessage = ({ data }) => {
  const job = waiting.get(data.id);
  if (data.total !== undefined) {
    if (job.progress) job.progress(data.done / data.total);
    return;
  }
  if (data.first) {
    job.first(data.first);
    return;
  }
  waiting.delete(data.id);
  job.resolve(data);
};

// Records of CSV text as the core reads them: quoted fields may hold delimiters, quotes and
// line ends. Each record with its first line's number. Only `most` records are kept.
function parseCsv(text, delimiter, most = Infinity) {
  const records = [];
  let fields = [];
  let field = '';
  let quoted = false;
  let opened = false;  // the field began with a quote
  let line = 1;
  let start = 1;
  let i = text.charCodeAt(0) === 0xfeff ? 1 : 0;
  for (; i < text.length && records.length < most; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        ++i;
      } else if (c === '"') {
        quoted = false;
      } else {
        if (c === '\n') ++line;
        field += c;
      }
    } else if (c === '"' && field === '' && !opened) {
      // A quote opens a field only at its start; elsewhere it is a character like any other.
      quoted = true;
      opened = true;
    } else if (c === delimiter) {
      fields.push(field);
      field = '';
      opened = false;
    } else if (c === '\r' && text[i + 1] === '\n') {
      // The carriage return of a line end belongs to no field.
    } else if (c === '\n') {
      fields.push(field);
      records.push({ line: start, fields });
      fields = [];
      field = '';
      opened = false;
      start = ++line;
    } else {
      field += c;
    }
  }
  if ((field || fields.length) && records.length < most) {
    fields.push(field);
    records.push({ line: start, fields });
  }
  return records;
}

// Whether the core reads `cell` as a length under the page's options (a decimal comma counts:
// it is a length written for another separator).
function readsAsLength(cell) {
  if (!cell.trim()) return false;
  const result = binding.value([...commandLine(optionPairs()), '--', cell]);
  return result.outcome === OUTCOME.answer || result.code === ERRC.decimalComma;
}

// The delimiter, the header and the column of lengths, guessed from the list's first records
// and set in the controls, which the visitor may change.
function guessLayout(text) {
  const first = firstLine(text);
  const count = (c) => first.split(c).length - 1;
  const delimiter = count('\t') ? 'tab' : count(';') > count(',') ? ';' : ',';
  $('delimiter').value = delimiter;
  const records = parseCsv(text.slice(0, 1 << 16), delimiterChar(), 21).filter((r) => r.fields.join(''));
  if (!records.length) return;
  const width = records[0].fields.length;
  let best = 0;
  let bestScore = -1;
  for (let c = 0; c < width; ++c) {
    let score = 0;
    for (const { fields } of records.slice(1)) {
      const cell = fields[c] || '';
      // A whole number reads as a length too; a fraction, a unit or a point says it is one.
      if (readsAsLength(cell)) score += /[./'"½¼¾]|mm|cm|\d\s+\d/.test(cell) ? 2 : 1;
    }
    if (score > bestScore) [best, bestScore] = [c, score];
  }
  const head = records[0].fields[best] || '';
  const header = records.length > 1 && !readsAsLength(head);
  $('column').value = String(best + 1);
  $('header').checked = header;
  const names = header ? records[0].fields : records[0].fields.map((_, c) => `column ${c + 1}`);
  const chosen = $('qty').value;
  $('qty').replaceChildren(new Option('none', '0'),
    ...names.map((name, c) => new Option(`${c + 1}: ${name}`, String(c + 1))));
  const named = names.findIndex((name) => /^\s*(qty|quantity|count|pcs|pieces)\s*$/i.test(name));
  $('qty').value = named >= 0 && named !== best ? String(named + 1)
    : [...$('qty').options].some((o) => o.value === chosen) ? chosen : '0';
  $('label-column').replaceChildren(new Option('none', '0'),
    ...names.map((name, c) => new Option(`${c + 1}: ${name}`, String(c + 1))));
  const labelled = header ? names.findIndex((name) => /^\s*(part|name|label|item)\s*$/i.test(name)) : -1;
  $('label-column').value = labelled >= 0 && labelled !== best ? String(labelled + 1) : '0';
}

// The rows on screen: only those in view are in the table, so a long list scrolls smoothly.
// The converted bytes stay as they came; a row is read out of them when it comes into view.
const ROW_HEIGHT = 44;
const decoder = new TextDecoder();
const table = { bytes: new Uint8Array(0), records: new Uint32Array(0), first: 0, count: 0,
  columns: [], column: 0, answers: 1, faults: new Map() };
function recordFields(k) {
  const at = 3 * k;
  const text = decoder.decode(table.bytes.subarray(table.records[at], table.records[at + 1]));
  return { line: table.records[at + 2], fields: parseCsv(text, delimiterChar(), 1)[0]?.fields || [''] };
}
function rowCells(k) {
  const { line, fields } = recordFields(table.first + k);
  const fault = table.faults.get(String(line));
  const answer = fields.slice(fields.length - table.answers);
  return { fault, cells: [String(line), fields[table.column] ?? '', ...(fault ? [`⚠ ${fault}`] : answer)] };
}
function renderRows() {
  const box = $('rows-box');
  const first = Math.max(0, Math.floor(box.scrollTop / ROW_HEIGHT) - 5);
  const last = Math.min(table.count, first + Math.ceil((box.clientHeight || 320) / ROW_HEIGHT) + 10);
  const spacer = (rows) => {
    const tr = document.createElement('tr');
    tr.className = 'spacer';
    tr.style.height = `${rows * ROW_HEIGHT}px`;
    tr.setAttribute('aria-hidden', 'true');
    return tr;
  };
  const body = [spacer(first)];
  for (let k = first; k < last; ++k) {
    const row = rowCells(k);
    const tr = document.createElement('tr');
    if (row.fault) tr.className = 'bad';
    row.cells.forEach((text, i) => {
      const td = document.createElement('td');
      td.textContent = text;
      // A fault stands in place of every answer field.
      if (row.fault && i === row.cells.length - 1) td.colSpan = table.columns.length - row.cells.length + 1;
      tr.append(td);
    });
    body.push(tr);
  }
  body.push(spacer(table.count - last));
  $('rows-body').replaceChildren(...body);
}

// The converted list as a table: the line, the length, its answer, or the fault in its place.
// `records` are where the rows lie in `bytes` (the worker's RecordIndex): the first screen's
// worth first, then all of them.
function showRows(bytes, records, faultText) {
  const faults = new Map();
  for (const line of faultText.split('\n')) {
    const match = /^(\d+):(\d+): (.*)$/.exec(line);
    if (match && !faults.has(match[1])) faults.set(match[1], `column ${match[2]}: ${match[3]}`);
  }
  Object.assign(table, { bytes, records, faults, first: 0, column: Number($('column').value) - 1,
    answers: $('error').checked ? 3 : 1 });
  const count = records.length / 3;
  let names = ['Line', 'Length', 'Answer', ...(table.answers > 1 ? ['Error in', 'Error mm'] : [])];
  // The first record is kept whatever it holds, for a header; a blank one is no row.
  if ($('header').checked && count) {
    const head = recordFields(0).fields;
    names = ['Line', head[table.column] || 'Length', ...head.slice(head.length - table.answers)];
    table.first = 1;
  } else if (count && !recordFields(0).fields.join('')) {
    table.first = 1;
  }
  table.count = Math.max(0, count - table.first);
  const changed = names.join('\n') !== table.columns.join('\n');
  table.columns = names;
  if (changed) {
    const tr = document.createElement('tr');
    for (const name of names) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      tr.append(th);
    }
    $('rows-head').replaceChildren(tr);
  }
  $('rows-box').hidden = table.count === 0;
  renderRows();
}

function listIsEmpty() {
  return fileBytes ? fileBytes.length === 0 : $('cut-list').value === '';
}

// The table and the total follow every change of the list or of its options.
let previewTimer = 0;
let previews = 0;
// Typing waits for a pause; an opened file is shown at once.
function schedulePreview(wait = 250) {
  clearPlan();
  clearTimeout(previewTimer);
  if (wait) previewTimer = setTimeout(preview, wait);
  else preview();
}
// The rows first, their first screen as soon as the worker has it, then the total: a long list
// is on screen before it is whole.
async function preview() {
  const mine = ++previews;
  if (listIsEmpty()) {
    table.count = 0;
    $('rows-box').hidden = true;
    $('total').textContent = '';
    return;
  }
  const converted = await convertList(cutListArgs(), null, (first) => {
    if (mine !== previews) return;
    showRows(first.bytes, first.records, first.faults.text);
  });
  if (mine !== previews) return;
  if (converted.usage || converted.outOfMemory) {
    if (converted.outOfMemory) {
      // The first screen shown belongs to a list that was never whole.
      table.count = 0;
      $('rows-box').hidden = true;
    }
    $('total').textContent = '';
    $('cut-list-report').textContent = converted.usage || OUT_OF_MEMORY;
    return;
  }
  showRows(converted.bytes, converted.records, converted.faults.text);
  if ($('cut-list-report').textContent === OUT_OF_MEMORY) $('cut-list-report').textContent = '';
  const sumArgs = [...cutListArgs(), '--sum', ...($('qty').value !== '0' ? [`--qty=${$('qty').value}`] : [])];
  const summed = await convertList(sumArgs);
  if (mine !== previews) return;
  if (summed.usage || summed.outOfMemory) {
    $('total').textContent = summed.usage || OUT_OF_MEMORY;
    return;
  }
  const total = (await summed.file.text()).replace(/\n$/, '');
  $('total').textContent = total ? `Total: ${total.replaceAll('\t', ' ')}` : 'No total while a length cannot be read.';
}

async function download() {
  if (listIsEmpty()) {
    $('cut-list-report').textContent = 'The cut list is empty: there is nothing to download.';
    return;
  }
  performance.mark('download-clicked');
  $('download').disabled = true;
  $('progress').value = 0;
  $('progress').hidden = false;
  $('cut-list-report').textContent = 'Converting…';
  const data = await convertList(cutListArgs(), (done) => {
    $('progress').value = done;
  });
  $('download').disabled = false;
  $('progress').hidden = true;
  if (data.usage || data.outOfMemory) {
    $('cut-list-report').textContent = data.usage || OUT_OF_MEMORY;
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(data.file);
  link.download = (fileName || 'cut-list.csv').replace(/(\.[^.]*)?$/, '-fractions.csv');
  link.click();
  // How long the page itself took, for bench/web_cut_list.js.
  performance.measure('download', 'download-clicked');
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  const { count, text } = data.faults;
  const lines = text.split('\n').filter((l) => l).slice(0, 20).join('\n');
  $('cut-list-report').textContent = count === 0 ? 'Every value converted.'
    : `${count} value${count === 1 ? '' : 's'} could not be read (line:column: message):\n${lines}`;
}

async function openFile() {
  const file = $('open-csv').files[0];
  if (!file) return;
  warmPlanWorker();
  fileBytes = new Uint8Array(await file.arrayBuffer());
  fileName = file.name;
  // A text area lays out every line it holds: a long file would freeze the page for seconds.
  // Its rows are in the table, and its layout is guessed from its first records.
  const long = fileBytes.length > AREA_MOST;
  const head = new TextDecoder().decode(long ? fileBytes.subarray(0, 1 << 16) : fileBytes);
  $('cut-list').value = long ? '' : head;
  $('cut-list').placeholder = long ? `${file.name} is open: too long to show here, its rows are below.` : '';
  $('cut-list-report').textContent = `${file.name} opened.`;
  guessedFrom = firstLine(head);
  layoutChosen = false;
  guessLayout(head);
  schedulePreview(0);
}

// The layout is guessed as the list changes, until the visitor sets it; a new first line is a
// new list, guessed afresh.
let guessedFrom = null;
let layoutChosen = false;
function firstLine(text) {
  return text.slice(0, text.search(/\r|\n|$/));
}
function listEdited() {
  warmPlanWorker();
  fileBytes = null;
  $('cut-list').placeholder = '';
  const text = $('cut-list').value;
  if (text === '') {
    fileName = null;
    $('open-csv').value = '';
  }
  if (firstLine(text) !== guessedFrom) {
    guessedFrom = firstLine(text);
    layoutChosen = false;
  }
  if (!layoutChosen) guessLayout(text);
  schedulePreview();
}

// ---- The plan -------------------------------------------------------------------------------

// ondrel-convert's flags that ondrel-plan does not take.
const NOT_FOR_PLAN = ['error', 'calc'];
// The drawing's width in its own units (about a pixel on a desktop); the longest board of the
// plan spans it, with room either side for a mark's number and an offcut's label.
const BOARD_WIDTH = 600;
const BOARD_MARGIN = 12;
// Planned in a worker of its own, so that Stop can end it (terminated, then started afresh)
// while a cut list converts in the other.
let planWorker = null;
// A short list is first planned at once on the page's own thread, its search cut off soon: the
// browser holds every task that follows a click, a worker's answer among them, until the frame
// that answers the click, so a plan told by the worker comes a frame late. A search cut off is
// planned again in the worker, where Stop can end it.
const AT_ONCE_LIST = 4096;  // characters of the area, or bytes of a file
// The search stops 0.05 s before its time limit, here 30 ms after it starts; an answer within
// 25 ms was never cut off, and is the one the worker would give.
const AT_ONCE_LIMIT = '--time-limit=0.08';
const AT_ONCE_MS = 25;
let planJob = 0;
let planFile = null;
let lastProgress = '';

// The page's plan as ondrel-plan's command line: the output options, the cut list's layout,
// the stock chosen and the kerf, trim and keep as typed.
function planArgs() {
  const args = commandLine(optionPairs().filter(([name]) => !NOT_FOR_PLAN.includes(name)));
  args.push(`--length=${$('column').value}`);
  if ($('qty').value !== '0') args.push(`--qty=${$('qty').value}`);
  if ($('label-column').value !== '0') args.push(`--label=${$('label-column').value}`);
  if ($('header').checked) args.push('--header');
  if ($('delimiter').value !== ',') args.push(`--delimiter=${$('delimiter').value}`);
  for (const box of document.querySelectorAll('input[name="stock"]:checked')) {
    const length = box.value === 'other' ? $('stock-other').value : box.value;
    if (length.trim()) args.push(`--stock=${length}`);
  }
  for (const name of ['kerf', 'trim', 'keep']) {
    if ($(name).value.trim()) args.push(`--${name}=${$(name).value}`);
  }
  return args;
}

function clearPlan() {
  $('plan-proof').textContent = '';
  $('plan-totals').replaceChildren();
  $('boards').replaceChildren();
  $('plan-text-box').hidden = true;
  $('download-plan').hidden = true;
  planFile = null;
}

function planFinished() {
  const focused = document.activeElement === $('stop');
  $('plan').disabled = false;
  $('stop').hidden = true;
  if (focused) $('plan').focus();
}

function startPlanWorker() {
  planWorker = new Worker('worker.js');
  planWorker.onmessage = ({ data }) => {
    if (data.id !== planJob) return;
    if (data.told !== undefined) {
      lastProgress = data.told;
      $('plan-progress').textContent = `Planning: ${data.told}`;
      return;
    }
    planFinished();
    if (data.outOfMemory) $('plan-progress').textContent = OUT_OF_MEMORY;
    else showPlan(data.planned);
  };
}

// A list being written or opened is soon planned: the worker is started, and its core loaded,
// meanwhile rather than after the click.
function warmPlanWorker() {
  if (!planWorker) startPlanWorker();
}

function plan() {
  clearPlan();
  if (listIsEmpty()) {
    $('plan-progress').textContent = 'The cut list is empty: there is nothing to plan.';
    return;
  }
  performance.mark('plan-clicked');
  lastProgress = '';
  const args = planArgs();
  const list = fileBytes || $('cut-list').value;
  if (list.length <= AT_ONCE_LIST) {
    const start = performance.now();
    const result = binding.plan([...args, AT_ONCE_LIMIT], list, 'text/csv', null);
    if (performance.now() - start < AT_ONCE_MS) {
      ++planJob;
      showPlan(result);
      return;
    }
  }
  warmPlanWorker();
  const id = ++planJob;
  const source = cutListSource();
  planWorker.postMessage({ id, plan: true, args, source }, fileBytes ? [source] : []);
  const focused = document.activeElement === $('plan');
  $('plan').disabled = true;
  $('stop').hidden = false;
  // A keyboard's focus goes to Stop rather than be lost with the disabled button.
  if (focused) $('stop').focus();
  $('plan-progress').textContent = 'Planning…';
}

// The search cannot be reached inside the worker: the worker goes, and a fresh one is started
// in its place, its core loaded before the next plan.
function stopPlan() {
  planWorker.terminate();
  startPlanWorker();
  ++planJob;
  planFinished();
  $('plan-progress').textContent = lastProgress ? `Stopped: ${lastProgress}` : 'Stopped.';
}

function showPlan(result) {
  if (result.outcome !== OUTCOME.answer) {
    $('plan-progress').textContent = result.fault.trimEnd();
    planShown();
    return;
  }
  $('plan-progress').textContent = result.faults ? `Skipped:\n${result.faults.trimEnd()}` : '';
  $('plan-proof').textContent = result.proof;
  // The first line is the text's own heading, "totals:".
  $('plan-totals').replaceChildren(...result.totals.slice(1).map((line) => {
    const item = document.createElement('li');
    item.textContent = line.trim();
    return item;
  }));
  drawBoards(result.drawing);
  $('plan-text').textContent = result.text;
  $('plan-text-box').hidden = false;
  planFile = result.csv;
  $('download-plan').hidden = false;
  planShown();
}

// How long the page took from the click to the plan in its document, and to the frame that
// shows it, for bench/web_plan.js.
function planShown() {
  performance.measure('plan', 'plan-clicked');
  requestAnimationFrame(() => setTimeout(() => performance.measure('plan-painted', 'plan-clicked')));
}

// The boards as the binding lays them out (binding.cpp's Drawing): every text is the core's;
// the places, in decimal inches, are only scaled to the drawing.
function drawBoards(lines) {
  const boards = [];
  for (const fields of lines) {
    if (fields[0] === 'board') {
      const [, number, stock, length, squared, trim] = fields;
      boards.push({ number, stock, length: Number(length), squared: Number(squared), trim, parts: [] });
    } else if (fields[0] === 'part') {
      const [, number, name, length, start, end, mark] = fields;
      boards.at(-1).parts.push({ number, name, length, start: Number(start), end: Number(end), mark });
    } else {
      const [, length, size, kind] = fields;
      boards.at(-1).offcut = { length, size: Number(size), kind };
    }
  }
  const scale = BOARD_WIDTH / Math.max(...boards.map((b) => b.length));
  // One string of markup, parsed once: a long plan has thousands of shapes, each a call of its
  // own when built node by node.
  const out = [];
  for (const board of boards) {
    const caption = `Board ${board.number}: ${board.stock}${board.trim ? `, ${board.trim} trimmed off one end` : ''}`;
    const { offcut } = board;
    const cuts = board.parts.map((p) => `cut ${p.number}: ${p.name ? `${p.name} ` : ''}${p.length} at ${p.mark}`);
    const label = `${caption}; ${cuts.join('; ')}` +
      (offcut.kind === 'none' ? '' : `; offcut ${offcut.length}, ${offcut.kind}`);
    out.push(`<figure><figcaption>${escapeMarkup(caption)}</figcaption><svg xmlns="${SVG}" ` +
      `viewBox="${-BOARD_MARGIN} 0 ${BOARD_WIDTH + 2 * BOARD_MARGIN} 104" role="img" aria-label="${escapeMarkup(label)}">`);
    const right = board.length * scale;
    out.push(`<rect class="board" x="0" y="22" width="${at2(right)}" height="52"/>`);
    if (board.squared > 0) out.push(`<rect class="offcut" x="0" y="22" width="${at2(board.squared * scale)}" height="52"/>`);
    // The parts' boxes, and the cuts after them, are one path each: fewer shapes to parse.
    const places = board.parts.map((part) => {
      const x = at2((board.squared + part.start) * scale);
      const width = at2((part.end - part.start) * scale);
      return { part, x, width, cut: at2(x + width) };
    });
    if (places.length) {
      out.push(`<path class="part" d="${places.map(({ x, width }) => `M${x} 22h${width}v52h${-width}z`).join('')}"/>` +
        `<path class="cut" d="${places.map(({ cut }) => `M${cut} 16V80`).join('')}"/>`);
    }
    for (const { part, x, width, cut } of places) {
      // A label too long for its part is cut off at the part's ends.
      out.push(`<svg x="${x}" y="22" width="${width}" height="52">`);
      const lines = part.name ? [part.name, part.length] : [part.length];
      lines.forEach((line, k) => {
        out.push(`<text class="part-label" x="${at2(width / 2)}" y="${lines.length === 1 ? 32 : 21 + 19 * k}" ` +
          `text-anchor="middle">${escapeMarkup(line)}</text>`);
      });
      out.push(`</svg><text class="cut-number" x="${cut}" y="13" text-anchor="middle">${part.number}</text>`);
    }
    if (offcut.kind !== 'none') {
      out.push(`<rect class="offcut" x="${at2(right - offcut.size * scale)}" y="22" width="${at2(offcut.size * scale)}" height="52"/>` +
        `<text class="offcut-label" x="${at2(right)}" y="98" text-anchor="end">${escapeMarkup(`offcut ${offcut.length}, ${offcut.kind}`)}</text>`);
    }
    out.push('</svg></figure>');
  }
  $('boards').innerHTML = out.join('');
}

// A place in the drawing's units (about a pixel), to a hundredth: more digits only lengthen the
// markup.
function at2(place) {
  return Math.round(place * 100) / 100;
}

// A text as markup shows it, in an element or a quoted attribute.
function escapeMarkup(text) {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

function downloadPlan() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(planFile);
  link.download = (fileName || 'cut-list.csv').replace(/(\.[^.]*)?$/, '-plan.csv');
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// ---- Start ----------------------------------------------------------------------------------

function start(core) {
  binding = ondrelBinding(core);
  const address = readAddress();
  // A link keeps its meaning: what it leaves out is ondrel-convert's default. The page's own
  // defaults, and the visitor's last choices, are for a bare address alone.
  const bare = location.search.length <= 1;
  const kept = recall(KEPT);
  const args = bare ? (Array.isArray(kept) ? kept.map(String) : PAGE_DEFAULTS) : address.args;
  // Text typed while the core was loading is answered now.
  const value = $('value').value || address.value;
  $('value').value = value;
  let first = binding.value([...args, '--', value]);
  if (bare && first.outcome === OUTCOME.usageFault) first = binding.value([...PAGE_DEFAULTS, '--', value]);
  $('loading').hidden = true;
  if (first.outcome === OUTCOME.usageFault) {
    addressFault = true;
    show(first, value, true);
  } else {
    setControls(first.options);
    update(true);
  }
  showHistory();
  $('value').addEventListener('input', () => update());
  $('value').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') update(true);
  });
  $('value').addEventListener('change', () => update(true));
  $('value').addEventListener('blur', flushAddress);
  addEventListener('pagehide', flushAddress);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flushAddress();
  });
  for (const id of ['options', 'precision', 'rounding']) {
    $(id).addEventListener('input', (event) => {
      addressFault = false;
      // Typing in a box chooses its chip.
      if (event.target.type === 'number') $(`p-${event.target.id}`).checked = true;
      update(true);
      // The visitor's own choices, not a link's, are what a bare address opens with next time.
      keep(KEPT, commandLine(optionPairs()));
      schedulePreview();
    });
  }
  $('options').addEventListener('submit', (event) => event.preventDefault());
  for (const button of document.querySelectorAll('.example')) {
    button.addEventListener('click', () => {
      if (/ [-+*/] /.test(button.textContent)) $('calc').checked = true;
      setValue(button.textContent);
    });
  }
  $('history').addEventListener('click', (event) => {
    if (event.target.dataset.value !== undefined) setValue(event.target.dataset.value);
  });
  $('ruler').addEventListener('click', (event) => {
    if (event.target.dataset.mark) setValue(event.target.dataset.mark);
  });
  $('copy').addEventListener('click', () => {
    flushAddress();
    if (lastAnswer && navigator.clipboard) navigator.clipboard.writeText(lastAnswer).catch(() => {});
  });
  $('clear').addEventListener('click', () => {
    setValue('');
    $('value').focus();
  });
  // The keypad stands in for the system keyboard, which inputmode="none" keeps closed.
  $('keypad-toggle').addEventListener('click', () => {
    const on = $('keypad').hidden;
    $('keypad').hidden = !on;
    $('keypad-toggle').setAttribute('aria-pressed', String(on));
    $('value').inputMode = on ? 'none' : 'text';
  });
  // A key leaves the focus in the value box, with its caret where it was.
  $('keypad').addEventListener('pointerdown', (event) => {
    if (event.target.dataset.key !== undefined) event.preventDefault();
  });
  $('keypad').addEventListener('click', (event) => {
    const { key } = event.target.dataset;
    if (key === undefined) return;
    const box = $('value');
    const at = box.selectionStart ?? box.value.length;
    const end = box.selectionEnd ?? at;
    if (key === 'Backspace') box.setRangeText('', at === end ? Math.max(0, at - 1) : at, end, 'end');
    else box.setRangeText(key, at, end, 'end');
    update();
  });
  $('open-csv').addEventListener('change', openFile);
  $('cut-list').addEventListener('input', listEdited);
  $('clear-list').addEventListener('click', () => {
    $('cut-list').value = '';
    listEdited();
    $('cut-list-report').textContent = '';
  });
  for (const id of ['column', 'header', 'delimiter', 'qty', 'label-column']) {
    $(id).addEventListener('input', () => {
      layoutChosen = true;
      schedulePreview();
    });
  }
  $('rows-box').addEventListener('scroll', renderRows, { passive: true });
  $('download').addEventListener('click', download);
  $('plan').addEventListener('click', plan);
  $('stop').addEventListener('click', stopPlan);
  $('download-plan').addEventListener('click', downloadPlan);
  $('plan-panel').addEventListener('input', clearPlan);
  // Typing another length chooses its chip.
  $('stock-other').addEventListener('input', () => {
    $('s-other').checked = true;
  });
  // Tab and Enter alone: Enter ticks a box or picks a chip as a click would.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (event.key === 'Enter' && (target.type === 'checkbox' || target.type === 'radio')) {
      event.preventDefault();
      target.click();
    }
  });
  document.body.dataset.ready = '';
}

function failed() {
  $('loading').textContent = 'The converter could not load. Check the connection, then reload the page.';
  $('loading').classList.add('fault');
}

try {
  OndrelCore().then(start, failed);
} catch {
  failed();
}
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
