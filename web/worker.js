// Converts a cut list away from the page, so that a long one does not freeze it, and says how
// far it has got; or plans one, telling each better plan as the search finds it.
'use strict';
importScripts('ondrel.js', 'binding.js');

// The jobs one after another, each on the module the last one left.
let ready = OndrelCore().then(ondrelBinding);
const PIECE = 1 << 16;
// Progress is told at most this many times a list: each report costs the page a repaint.
const REPORTS = 40;

// Where each record of CSV bytes lies, as the page's parseCsv reads them: a quote opens a field
// only at its start, a quoted field may hold delimiters and line ends, and a record whose fields
// are all empty is no row (the first record is kept all the same, for a header). Fed the bytes
// as they grow; each record is three numbers: its first byte, the byte after its last (its line
// end left out) and its first line's number.
class RecordIndex {
  constructor(delimiter) {
    this.delimiter = delimiter.charCodeAt(0);
    this.triples = new Uint32Array(3 * 1024);
    this.count = 0;
    this.at = 0;  // the first byte not yet read
    this.quoted = false;
    this.opened = false;  // the field began with a quote
    this.inField = false;  // the field holds a character
    this.filled = false;  // a field of the record holds a character
    this.line = 1;
    this.start = 0;
    this.startLine = 1;
  }

  push(end) {
    if (3 * this.count + 3 > this.triples.length) {
      const more = new Uint32Array(2 * this.triples.length);
      more.set(this.triples);
      this.triples = more;
    }
    this.triples.set([this.start, end, this.startLine], 3 * this.count++);
  }

  // Reads on from where it stopped; `bytes` holds every byte read so far and more. A byte whose
  // meaning hangs on the next waits for it.
  scan(bytes) {
    const QUOTE = 34;
    const CR = 13;
    const LF = 10;
    const size = bytes.length;
    let i = this.at;
    if (i === 0 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) i = this.start = 3;
    let { quoted, opened, inField, filled, line } = this;
    for (; i < size; ++i) {
      const c = bytes[i];
      if (quoted) {
        if (c === QUOTE) {
          if (i + 1 === size) break;
          if (bytes[i + 1] === QUOTE) {
            inField = filled = true;
            ++i;
          } else {
            quoted = false;
          }
        } else {
          if (c === LF) ++line;
          inField = filled = true;
        }
      } else if (c === QUOTE && !inField && !opened) {
        quoted = opened = true;
      } else if (c === this.delimiter) {
        inField = opened = false;
      } else if (c === LF) {
        if (filled || this.count === 0) {
          this.push(i > this.start && bytes[i - 1] === CR ? i - 1 : i);
        }
        inField = opened = filled = false;
        this.start = i + 1;
        this.startLine = ++line;
      } else if (c === CR) {
        if (i + 1 === size) break;
        // The carriage return of a line end belongs to no field.
        if (bytes[i + 1] !== LF) inField = filled = true;
      } else {
        inField = filled = true;
      }
    }
    Object.assign(this, { at: i, quoted, opened, inField, filled, line });
  }

  // The last record, when the bytes end without a line end. A last byte that waited for the
  // next one is a closing quote, or a carriage return that belongs to the field.
  end(size) {
    if (this.at < size && !this.quoted) this.filled = true;
    if (this.start < size && (this.filled || this.count === 0)) this.push(size);
  }

  index() {
    return this.triples.slice(0, 3 * this.count);
  }
}

// The converted bytes so far, copied out of the core's memory.
function outputSoFar(binding) {
  const [ptr, size] = binding.csvOut();
  return binding.bytes(ptr, size);
}

// `data.source` is the file's bytes (an ArrayBuffer) or the text area's text; `data.id` names
// the job in every answer, and progress is told only when `data.progress` asks for it. With
// `data.rows`, the answer is for the table: the converted bytes and where each record of them
// lies, the first screen's worth told as soon as it is converted.
function answer(binding, data) {
  const { id } = data;
  if (data.plan) {
    const source = typeof data.source === 'string' ? data.source : new Uint8Array(data.source);
    const planned = binding.plan(data.args, source, 'text/csv', (told) => postMessage({ id, told }));
    postMessage({ id, planned });
    return;
  }
  const usage = binding.csvBegin(data.args);
  if (usage) {
    postMessage({ id, usage });
    return;
  }
  const source = typeof data.source === 'string' ? data.source : new Uint8Array(data.source);
  const [ptr, size] = binding.csvLoad(source);
  const every = Math.max(PIECE, Math.ceil(size / REPORTS));
  const records = data.rows ? new RecordIndex(data.delimiter) : null;
  let told = 0;
  for (let at = 0; at < size; at += PIECE) {
    const end = Math.min(at + PIECE, size);
    binding.csvFeed(ptr + at, end - at);
    if (data.progress && (end - told >= every || end === size)) {
      postMessage({ id, done: end, total: size });
      told = end;
    }
    if (records && at === 0 && end < size) {
      // The first piece holds more rows than a screen shows.
      const bytes = outputSoFar(binding);
      records.scan(bytes);
      const first = records.index();
      postMessage({ id, first: { bytes, records: first, faults: binding.csvFaults() } },
        [bytes.buffer, first.buffer]);
    }
  }
  binding.csvFree(ptr);
  if (!records) {
    postMessage({ id, file: binding.csvFinish('text/csv'), faults: binding.csvFaults() });
    return;
  }
  binding.csvFinishOnly();
  const bytes = outputSoFar(binding);
  binding.csvClear();
  records.scan(bytes);
  records.end(bytes.length);
  const whole = records.index();
  postMessage({ id, bytes, records: whole, faults: binding.csvFaults() }, [bytes.buffer, whole.buffer]);
}

// Running out of memory aborts the module (it is built without exceptions, so a failed
// allocation traps) or fails a copy of its bytes here: either way the job is answered so, and the
// next one runs on a fresh module, the old one's memory given back with it.
function outOfMemory(error) {
  return error instanceof WebAssembly.RuntimeError || error instanceof RangeError;
}

onmessage = ({ data }) => {
  ready = ready.then((binding) => {
    try {
      answer(binding, data);
      return binding;
    } catch (error) {
      if (!outOfMemory(error)) {
        // Any other fault is the page's own, reported as the worker's error; the module stands.
        setTimeout(() => {
          throw error;
        });
        return binding;
      }
      postMessage({ id: data.id, outOfMemory: true });
      return OndrelCore().then(ondrelBinding);
    }
  });
};
