// The page's side of the binding (binding.cpp): command lines in, the core's own texts and
// bytes out. The page and its worker both use it; it does no arithmetic.
'use strict';

// The outcomes of ondrel_value, as binding.cpp numbers them.
const OUTCOME = { nothing: 0, answer: 1, readFault: 2, usageFault: 3 };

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
  function takeOut() {
    const ptr = core._ondrel_csv_out();
    const out = core.HEAPU8.slice(ptr, ptr + core._ondrel_csv_out_size());
    core._ondrel_csv_out_clear();
    return out;
  }

  return {
    // The answer to ondrel-convert's command line `args` (options, "--", the value).
    value(args) {
      const outcome = withArgs(args, core._ondrel_value);
      return {
        outcome,
        text: text(core._ondrel_text()),
        column: core._ondrel_column(),
        options: text(core._ondrel_options()).split('\n').filter((line) => line),
        ruler: text(core._ondrel_ruler()).split('\n').filter((line) => line),
      };
    },
    // Starts a cut list; returns "" or the usage line ondrel-convert would write.
    csvBegin(args) {
      return withArgs(args, core._ondrel_csv_begin) === OUTCOME.answer ? ''
          : text(core._ondrel_text());
    },
    // The converted bytes for the next piece of the cut list.
    csvFeed(bytes) {
      const ptr = copyIn(bytes);
      try {
        core._ondrel_csv_feed(ptr, bytes.length);
      } finally {
        core._ondrel_free(ptr);
      }
      return takeOut();
    },
    csvFinish() {
      core._ondrel_csv_finish();
      return takeOut();
    },
    csvFaults() {
      return { count: core._ondrel_csv_fault_count(), text: text(core._ondrel_csv_faults()) };
    },
  };
}
