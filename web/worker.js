// Converts a cut list away from the page, so that a long one does not freeze it, and says how
// far it has got.
'use strict';
importScripts('ondrel.js', 'binding.js');

const ready = OndrelCore().then(ondrelBinding);
const PIECE = 1 << 16;

onmessage = async ({ data }) => {
  const binding = await ready;
  const usage = binding.csvBegin(data.args);
  if (usage) {
    postMessage({ usage });
    return;
  }
  const bytes = new Uint8Array(data.bytes);
  const chunks = [];
  for (let at = 0; at < bytes.length; at += PIECE) {
    const end = Math.min(at + PIECE, bytes.length);
    chunks.push(binding.csvFeed(bytes.subarray(at, end)));
    postMessage({ done: end, total: bytes.length });
  }
  chunks.push(binding.csvFinish());
  postMessage({ chunks, faults: binding.csvFaults() }, chunks.map((c) => c.buffer));
};
