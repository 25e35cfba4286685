// The shop-notation reader: feet, inches, mixed numbers, vulgar fractions and metric lengths,
// read exactly into inches. Every character belongs to the notation or is reported.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ondrel/core/rational.h"

namespace ondrel::core {

enum class Unit { Inch, Foot, Millimetre, Centimetre, Metre };

struct ReadOptions {
  char decimal_separator = '.';  // '.' or ','
  Unit unit = Unit::Inch;        // the unit of a text that names none
};

struct ReadError {
  int column = 0;          // 1-based, in characters (each malformed UTF-8 byte is one)
  std::size_t offset = 0;  // the same place in bytes, 0-based
  std::string message;     // "unexpected character 'x'", "denominator is zero", ...
};

struct Reading {
  bool ok = false;
  Rational value;   // in inches, exact; set when ok
  ReadError error;  // set when not ok: the first fault, where it stands
};

// Reads one value. Blanks (space, tab) may stand around the parts; anything else that is not
// notation is an error at its own column, never skipped. Each number may have 18 digits, not
// counting leading zeros; a longer one is "number too long". Never throws.
Reading Read(std::string_view text, const ReadOptions& options = {});

}  // namespace ondrel::core
