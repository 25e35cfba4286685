// The reader's one entry for the core's own stages: Read's and ReadPrefix's value as the core's
// exact number, with its fault, so that lines, CSV fields, totals and an expression's operands
// are all read by the same call and none is turned into a Rational on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ondrel/core/internal/exact.h"
#include "ondrel/core/notation.h"

namespace ondrel::core {
inline namespace v4 {

// A fault in a text: its code, its 1-based column, its place in bytes within the text, and what
// its message names (see Message). The reader and the evaluator find theirs as one.
struct TextFault {
  Errc ec = Errc::Ok;
  std::int64_t column = 0;
  std::size_t offset = 0;
  char32_t character = 0;
};

struct ExactRead {
  Errc ec = Errc::Ok;
  std::int64_t column = 0;  // as ReadResult's
  char32_t character = 0;
  bool unit_named = false;
  std::size_t length = 0;  // the bytes read: to the value's end, or to the fault
  explicit operator bool() const noexcept { return ec == Errc::Ok; }
};

// Read (`prefix` false) or ReadPrefix (`prefix` true) of `text` into `value`, in inches (or in
// its unit's scale), not reduced, 0 on a fault; `options` must be valid (IsValid). A plain
// decimal ("12.345", "12", at most 18 digits) that surely ends the value is taken by one scan
// before the general reader is started: the form of most values.
void ReadExact(std::string_view text, const ReadOptions& options, bool prefix, Exact& value,
               ExactRead& read);

// The inches in one `unit`, in lowest terms: the scale the reader gives a value in that unit.
Exact InchesIn(Unit unit);

}  // namespace v4
}  // namespace ondrel::core
