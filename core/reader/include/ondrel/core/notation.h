// The shop-notation reader: feet, inches, mixed numbers, vulgar fractions and metric lengths,
// read exactly into inches, in the manner of std::from_chars. Every character belongs to the
// notation or is reported; nothing here throws. Every call is re-entrant and shares nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ondrel/core/errc.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

enum class Unit { Inch, Foot, Millimetre, Centimetre, Metre };

struct ReadOptions {
  char decimal_separator = '.';  // '.' or ','
  Unit unit = Unit::Inch;        // the unit of a text that names none
};

// Whether the separator is '.' or ',' and the unit one of Unit's. Read and ReadPrefix refuse
// other options with Errc::InvalidArgument at column 1.
bool IsValid(const ReadOptions& options) noexcept;

struct ReadResult {
  Rational inches;            // the value read, exact, in lowest terms; zero unless ec is Ok
  const char* ptr = nullptr;  // where reading stopped: after the value, or at the fault
  Errc ec = Errc::Ok;
  std::int64_t column = 0;  // the fault's column: 1-based characters, a malformed byte one
  char32_t character = 0;   // what the fault's message names (see Message)
  bool unit_named = false;  // the value names its unit, by a mark or a word: 3", 5' 3, 12 mm

  explicit operator bool() const noexcept { return ec == Errc::Ok; }
};

// Reads the whole of `text` as one value. Blanks (space, no-break and the typographic spaces)
// may stand around the parts, tabs only around the value: a tab inside it is an error, since it
// separates cells. Typographic marks read as their ASCII forms (' and ’ ′ for feet, " and ” ″
// for inches, the en dash and minus sign as a joining hyphen, the fraction and division slashes
// as '/'); anything else that is not notation is an error at its own column, never skipped, an
// invisible or look-alike character named by its code point. Each number may have 18 digits,
// not counting leading zeros nor zeros that end the places.
ReadResult Read(std::string_view text, const ReadOptions& options = {}) noexcept;

// Reads one value at the start of `text` (after any blanks) and stops where the notation can
// go no further; `ptr` then points just after the value's last character, before any blanks.
// A hyphen joins a whole number to its fraction or feet to inches only with no blank on either
// side, since in a longer text " - " may be something else. A value that cannot even begin is
// an error as in Read.
ReadResult ReadPrefix(std::string_view text, const ReadOptions& options = {}) noexcept;

// Whether `text` is empty or holds only blanks and tabs: no value at all, rather than a fault.
bool IsBlankText(std::string_view text) noexcept;
// The number of bytes of blanks at the start of `text`, 0 when it starts with none: what the
// reader takes for a blank between the parts of a value.
std::size_t BlankLength(std::string_view text) noexcept;

// The English message for a failed read, as ondrel-convert prints it.
inline std::string Message(const ReadResult& r) {
  return Message(r.ec, r.character);
}

}  // namespace v4
}  // namespace ondrel::core
