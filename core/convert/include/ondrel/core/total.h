// The exact total of many values, each counted as many times as a quantity says, answered once:
// what ondrel-convert --sum writes. Every value is added exactly; only the total is rounded.
// Nothing here throws but std::bad_alloc; settings that Validate refuses are refused with its code
// by every call. A Total is used by one thread at a time; nothing is shared between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ondrel/core/convert.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {

class Total {
 public:
  explicit Total(const ConvertSettings& settings) : settings_(settings) {}

  // Reads `text` as ConvertValue does and adds it `count` times. A value that cannot be read,
  // or whose kind cannot join the total's (a ratio and a length), is reported and not added;
  // Errc::TooLarge when the total would not fit, at column 1.
  ConvertFault Add(std::string_view text, std::uint64_t count = 1);

  // The total's answer as ConvertValue writes one (0 before anything was added).
  ConvertFault AppendAnswer(std::string& out) const;

 private:
  ConvertSettings settings_;
  Rational value_;  // a length in inches, a bare number or a ratio as expression.h has them
  Kind kind_ = Kind::Bare;
};

// The quantity in a field for --qty: a whole number from 0 with at most 18 digits, blanks
// around it allowed; an empty field counts once. Errc::InvalidQuantity at its first character
// that does not belong, as a ConvertFault whose column and offset count within `field`.
ConvertFault ReadQuantity(std::string_view field, std::uint64_t& count);

}  // namespace v4
}  // namespace ondrel::core
