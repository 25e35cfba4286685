// Converts a cut list away from the page, so that a long one does not freeze it, and says how
// far it has got; or plans one, telling each better plan as the search finds it.
'use strict';
importScripts('ondrel.js', 'binding.js');

const ready = OndrelCore().then(ondrelBinding);
const PIECE = 1 << 16;
// Progress is told at most this many times a list: each report costs the page a repaint.
const REPORTS = 40;

// `data.source` is the file's bytes (an ArrayBuffer) or the text area's text; `data.id` names
// the job in every answer, and progress is told only when `data.progress` asks for it.
onmessage = async ({ data }) => {
  const binding = await ready;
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
  let told = 0;
  for (let at = 0; at < size; at += PIECE) {
    const end = Math.min(at + PIECE, size);
    binding.csvFeed(ptr + at, end - at);
    if (data.progress && (end - told >= every || end === size)) {
      postMessage({ id, done: end, total: size });
      told = end;
    }
  }
  binding.csvFree(ptr);
  postMessage({ id, file: binding.csvFinish('text/csv'), faults: binding.csvFaults() });
};
