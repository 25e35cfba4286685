// The page: the controls stand for ondrel-convert's options, the address holds them in its long
// option names, and every answer, message and byte comes from the binding.
'use strict';

const $ = (id) => document.getElementById(id);
const SVG = 'http://www.w3.org/2000/svg';
let binding = null;

// ondrel-convert's flags that the page has a check box for, in the order it writes them.
const FLAGS = ['feet', 'error', 'calc'];

// The controls as ondrel-convert's options, [name, value] or [name, null] for a flag, only
// those that differ from its defaults.
function optionPairs() {
  const pairs = [];
  const mode = document.querySelector('input[name="mode"]:checked').value;
  if (mode === 'limit' && $('limit').value !== '100') pairs.push(['limit', $('limit').value]);
  if (mode === 'step') {
    pairs.push(['step', $('step').value === 'any' ? $('steps').value : $('step').value]);
  }
  if (mode === 'decimal') pairs.push(['decimal', $('decimal').value]);
  for (const [name, normal] of [['round', 'nearest'], ['unit', 'in'], ['decimal-separator', '.']]) {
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

// Sets the controls from the binding's reading of the options (long names, one a line).
function setControls(options) {
  for (const line of options) {
    const eq = line.indexOf('=');
    const name = eq < 0 ? line : line.slice(0, eq);
    const v = line.slice(eq + 1);
    if (name === 'limit' || name === 'step' || name === 'decimal') {
      $(`mode-${name}`).checked = true;
      if (name === 'step') {
        const listed = ['16', '32', '64'].includes(v);
        $('step').value = listed ? v : 'any';
        if (!listed) $('steps').value = v;
      } else {
        $(name).value = v;
      }
    } else if (FLAGS.includes(name)) {
      $(name).checked = true;
    } else if ($(name) && $(name).tagName === 'SELECT') {
      $(name).value = v;
    }
  }
  showModeAmount();
}

function showModeAmount() {
  const mode = document.querySelector('input[name="mode"]:checked').value;
  for (const m of ['limit', 'step', 'decimal']) $(`${m}-amount`).hidden = m !== mode;
  $('step-any').hidden = $('step').value !== 'any';
}

function element(name, attributes, parent) {
  const node = document.createElementNS(SVG, name);
  for (const [key, v] of Object.entries(attributes)) node.setAttribute(key, v);
  parent.appendChild(node);
  return node;
}

// The tape, one inch of it, in a frame 0..1 wide: the binding gives every place on it.
const TICK_LENGTH = { 1: 62, 2: 48, 4: 38, 8: 30, 16: 22, 32: 15, 64: 10 };
function drawRuler(ruler, value, answer) {
  const svg = $('ruler');
  svg.replaceChildren();
  if (ruler.length < 4) {
    svg.setAttribute('hidden', '');
    return;
  }
  const [from, to, valuePlace, answerPlace, ...ticks] = ruler;
  const tape = element('g', { transform: 'translate(20 0) scale(960 1)' }, svg);
  element('rect', { class: 'tape', x: 0, y: 30, width: 1, height: 80 }, tape);
  for (const tick of ticks) {
    // "0.1875 3/16": the place, and the fraction whose denominator sizes the tick.
    const [place, fraction] = tick.split(' ');
    const denominator = fraction.split('/')[1] || '1';
    element('line', { class: 'tick', x1: place, x2: place, y1: 30, y2: 30 + TICK_LENGTH[denominator],
      'vector-effect': 'non-scaling-stroke' }, tape);
  }
  element('line', { class: 'value', x1: valuePlace, x2: valuePlace, y1: 8, y2: 110,
    'vector-effect': 'non-scaling-stroke' }, tape);
  element('line', { class: 'answer', x1: answerPlace, x2: answerPlace, y1: 70, y2: 135,
    'vector-effect': 'non-scaling-stroke' }, tape);
  element('text', { class: 'inch', x: 20, y: 150, 'text-anchor': 'start' }, svg).textContent = `${from}"`;
  element('text', { class: 'inch', x: 980, y: 150, 'text-anchor': 'end' }, svg).textContent = `${to}"`;
  svg.setAttribute('aria-label', `Ruler from ${from} to ${to} inches: the value ${value} and the answer ${answer.replaceAll('\t', ' ')}`);
  svg.removeAttribute('hidden');
}

function show(result, value) {
  const answer = result.outcome === OUTCOME.answer ? result.text : '';
  $('answer').textContent = answer;
  $('fault').textContent = result.outcome === OUTCOME.readFault ? `Column ${result.column}: ${result.text}`
      : result.outcome === OUTCOME.usageFault ? result.text : '';
  drawRuler(answer ? result.ruler : [], value, answer);
}

function update() {
  const pairs = optionPairs();
  const value = $('value').value;
  show(binding.value([...commandLine(pairs), '--', value]), value);
  history.replaceState(null, '', query(pairs, value));
}

// The cut list: the bytes of an opened file as they are, or the text area as it holds them.
let fileBytes = null;
let fileName = 'cut-list.csv';
const worker = new Worker('worker.js');

function cutListArgs() {
  const args = [...commandLine(optionPairs()), `--csv=${$('column').value}`];
  if ($('header').checked) args.push('--header');
  if ($('delimiter').value !== ',') args.push(`--delimiter=${$('delimiter').value}`);
  return args;
}

function download() {
  performance.mark('download-clicked');
  // The worker encodes the area's text itself, straight into the core's memory.
  const source = fileBytes ? fileBytes.slice().buffer : $('cut-list').value;
  $('download').disabled = true;
  $('progress').value = 0;
  $('progress').hidden = false;
  $('cut-list-report').textContent = 'Converting…';
  worker.postMessage({ args: cutListArgs(), source }, fileBytes ? [source] : []);
}

worker.onmessage = ({ data }) => {
  if (data.total !== undefined) {
    $('progress').value = data.done / data.total;
    return;
  }
  $('download').disabled = false;
  $('progress').hidden = true;
  if (data.usage) {
    $('cut-list-report').textContent = data.usage;
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(data.file);
  link.download = fileName.replace(/(\.[^.]*)?$/, '-converted.csv');
  link.click();
  // How long the page itself took, for bench/web_cut_list.js.
  performance.measure('download', 'download-clicked');
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  const { count, text } = data.faults;
  $('cut-list-report').textContent = count === 0 ? 'Every value converted.'
      : `${count} value${count === 1 ? '' : 's'} could not be read (line:column: message):\n${text}`;
};

async function openFile() {
  const file = $('open-csv').files[0];
  if (!file) return;
  fileBytes = new Uint8Array(await file.arrayBuffer());
  fileName = file.name;
  $('cut-list').value = new TextDecoder().decode(fileBytes);
  $('cut-list-report').textContent = `${file.name} opened.`;
}

function start(core) {
  binding = ondrelBinding(core);
  const address = readAddress();
  $('value').value = address.value;
  const first = binding.value([...address.args, '--', address.value]);
  if (first.outcome === OUTCOME.usageFault) {
    show(first, address.value);
  } else {
    setControls(first.options);
    update();
  }
  $('value').addEventListener('input', update);
  $('options').addEventListener('input', () => {
    showModeAmount();
    update();
  });
  $('options').addEventListener('submit', (event) => event.preventDefault());
  $('open-csv').addEventListener('change', openFile);
  $('cut-list').addEventListener('input', () => {
    fileBytes = null;
  });
  $('download').addEventListener('click', download);
  // Tab and Enter alone: Enter ticks a box or picks a mode as a click would.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (event.key === 'Enter' && (target.type === 'checkbox' || target.type === 'radio')) {
      event.preventDefault();
      target.click();
    }
  });
  document.body.dataset.ready = '';
}

OndrelCore().then(start);
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
