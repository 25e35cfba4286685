// The page's side of the binding (binding.cpp): command lines in, the core's own texts and
// bytes out. The page and its worker both use it; it does no arithmetic.
'use strict';

// The outcomes of ondrel_value, as binding.cpp numbers them.
const OUTCOME = { nothing: 0, answer: 1, readFault: 2, usageFault: 3 };
// The core's fault codes the page tells apart (core::Errc in ondrel/core/errc.h).
const ERRC = { decimalComma: 20 };

function ondrelBinding(core) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function text(ptr) {
    const heap = core.HEAPU8;
    return decoder.decode(heap.subarray(ptr, heap.indexOf(0, ptr)));
  }
  function copyIn(bytes) {
    const ptr = core._ondrel_alloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, ptr);
    return ptr;
  }
  // `args` as binding.cpp reads them: each NUL-terminated, one after another. A command line
  // cannot hold a NUL, so none is passed.
  function withArgs(args, call) {
    const ptr = copyIn(encoder.encode(args.map((a) => a.replaceAll('\0', '') + '\0').join('')));
    try {
      return call(ptr, args.length);
    } finally {
      core._ondrel_free(ptr);
    }
  }
  return {
    // The answer to ondrel-convert's command line `args` (options, "--", the value).
    value(args) {
      const outcome = withArgs(args, core._ondrel_value);
      return {
        outcome,
        text: text(core._ondrel_text()),
        column: core._ondrel_column(),
        // A read fault's core code (core::Errc's number), and the page's hint to follow its
        // message (in `text`) where one of the page's controls would read the value.
        code: core._ondrel_code(),
        hint: text(core._ondrel_hint()),
        // [fraction, feet and inches, decimal inches, error fields, millimetres, kind=...]
        forms: outcome === OUTCOME.answer ? text(core._ondrel_forms()).split('\n') : [],
        options: text(core._ondrel_options()).split('\n').filter((line) => line),
        ruler: text(core._ondrel_ruler()).split('\n').filter((line) => line),
      };
    },
    // Starts a cut list; returns "" or the usage line ondrel-convert would write.
    csvBegin(args) {
      return withArgs(args, core._ondrel_csv_begin) === OUTCOME.answer ? ''
          : text(core._ondrel_text());
    },
    // The whole cut list in the core's memory, once: `source` is its bytes, or the text of the
    // area, which is encoded there as UTF-8 without a copy of its own. Returns [place, size];
    // csvFree(place) gives it back.
    csvLoad(source) {
      if (typeof source !== 'string') return [copyIn(source), source.length];
      // Most cut lists are ASCII: one byte a character, and room for more only when needed.
      let room = Math.max(source.length, 1);
      let ptr = core._ondrel_alloc(room);
      let { read, written } = encoder.encodeInto(source, core.HEAPU8.subarray(ptr, ptr + room));
      if (read < source.length) {
        const rest = source.slice(read);
        const more = core._ondrel_alloc(written + rest.length * 3);
        core.HEAPU8.copyWithin(more, ptr, ptr + written);
        core._ondrel_free(ptr);
        ptr = more;
        room = written + rest.length * 3;
        written += encoder.encodeInto(rest, core.HEAPU8.subarray(ptr + written, ptr + room)).written;
      }
      return [ptr, written];
    },
    csvFree(ptr) {
      core._ondrel_free(ptr);
    },
    // Converts `size` bytes at `ptr` (within what csvLoad placed); the output gathers in the core.
    csvFeed(ptr, size) {
      core._ondrel_csv_feed(ptr, size);
    },
    // The end of the cut list: everything converted, as one Blob.
    csvFinish(type) {
      core._ondrel_csv_finish();
      const [ptr, size] = this.csvOut();
      const blob = new Blob([core.HEAPU8.subarray(ptr, ptr + size)], { type });
      core._ondrel_csv_out_clear();
      return blob;
    },
    // The same end, the bytes left in the core for csvOut() until csvClear().
    csvFinishOnly() {
      core._ondrel_csv_finish();
    },
    // [place, size] of the converted bytes so far; a further feed may move them.
    csvOut() {
      return [core._ondrel_csv_out(), core._ondrel_csv_out_size()];
    },
    csvClear() {
      core._ondrel_csv_out_clear();
    },
    // A copy of `size` bytes of the core's memory at `ptr`.
    bytes(ptr, size) {
      return core.HEAPU8.slice(ptr, ptr + size);
    },
    // ondrel-plan's command line `args` (its options) over the cut list `source` (bytes or the
    // area's text); `told` hears each progress line while the search runs. Returns the outcome
    // and, with a plan, its text, CSV (a Blob of `type`), proof line, totals and drawing (lines
    // of tab-separated fields, as binding.cpp's Drawing writes them).
    plan(args, source, type, told) {
      core.onPlanProgress = told ? (bytes) => told(decoder.decode(bytes)) : null;
      const [list, size] = this.csvLoad(source);
      let outcome;
      try {
        outcome = withArgs(args, (ptr, count) => core._ondrel_plan(ptr, count, list, size));
      } finally {
        core._ondrel_free(list);
        core.onPlanProgress = null;
      }
      if (outcome !== OUTCOME.answer) {
        return { outcome, fault: text(core._ondrel_text()) };
      }
      const csv = core._ondrel_plan_csv();
      return {
        outcome,
        text: text(core._ondrel_plan_text()),
        csv: new Blob([core.HEAPU8.slice(csv, csv + core._ondrel_plan_csv_size())], { type }),
        proof: text(core._ondrel_plan_proof()),
        totals: text(core._ondrel_plan_totals()).split('\n').filter((line) => line),
        drawing: text(core._ondrel_plan_drawing()).split('\n').filter((line) => line)
          .map((line) => line.split('\t')),
        faults: text(core._ondrel_plan_faults()),
      };
    },
    csvFaults() {
      return { count: core._ondrel_csv_fault_count(), text: text(core._ondrel_csv_faults()) };
    },
  };
}
