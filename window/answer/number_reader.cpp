#include "ondrel/window/answer/number_reader.h"

#include <cstdint>
#include <limits>
#include <string>

#include "ondrel/core/powers_of_ten.h"
#include "ondrel/core/utf8.h"

namespace ondrel::window::answer {
namespace {

// The reader keeps at most 17 decimal digits; later ones are dropped, not rounded.
constexpr std::int32_t kMaxDecimalDigits = 17;

// So the kept digits never overflow their signed 64-bit accumulator, and their power of ten is
// exact in the extended format's 64-bit significand.
static_assert(core::PowerOfTen(kMaxDecimalDigits) <= std::numeric_limits<std::int64_t>::max() / 10);

enum State { kWhole = 1, kDecimals = 2, kNumerator = 3, kDenominator = 4 };

bool IsBlankOrControl(char32_t c) {
  return c <= 32;
}

// Trims, drops every thousands separator and merges each run of spaces into one, in a single
// pass: the result is that of the three steps applied one after the other, in linear time.
std::u32string CleanUp(std::string_view text, const Separators& separators) {
  const std::u32string typed = core::DecodeUtf8(text);
  std::size_t begin = 0;
  std::size_t end = typed.size();
  while (begin < end && IsBlankOrControl(typed[begin])) ++begin;
  while (end > begin && IsBlankOrControl(typed[end - 1])) --end;

  std::u32string working;
  working.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t c = typed[i];
    if (c == separators.Thousands) continue;
    if (c == U' ' && !working.empty() && working.back() == U' ') continue;
    working.push_back(c);
  }
  return working;
}

class Reader {
 public:
  Reader(const Separators& separators, const MessageBox& showMessage)
      : separators_(separators), showMessage_(showMessage) {}

  bool Read(std::string_view text, long double& value) {
    const std::u32string working = CleanUp(text, separators_);
    if (working.find(U'/') != std::u32string::npos &&
        working.find(separators_.Decimal) != std::u32string::npos) {
      ShowInputError("Numbers cannot contain decimal and '/'", 0);
      return false;
    }
    Scan(working);
    CheckFraction();
    if (error_) return false;
    value = Value();
    return true;
  }

 private:
  void ShowInputError(std::string_view message, std::int64_t position) {
    std::string text(message);
    if (position > 0) text += " at position " + std::to_string(position);
    if (showMessage_) showMessage_(text);
    error_ = true;
  }

  void Scan(const std::u32string& working) {
    for (std::size_t i = 0; i < working.size() && !error_; ++i) {
      const char32_t c = working[i];
      const auto position = static_cast<std::int64_t>(i) + 1;
      if (c == separators_.Decimal) {
        if (state_ == kWhole) {
          state_ = kDecimals;
        } else {
          ShowInputError("misplaced '.'", position);
        }
      } else if (c == U' ') {
        if (state_ == kWhole || state_ == kDecimals) {
          state_ = kNumerator;
        } else {
          ShowInputError("Misplaced space ", position);
        }
      } else if (c == U'/') {
        if (state_ == kWhole) {
          acc_[kNumerator] = acc_[kWhole];
          acc_[kWhole] = 0;
          state_ = kDenominator;
        } else if (state_ == kNumerator) {
          state_ = kDenominator;
        } else {
          ShowInputError("Misplaced '/'", position);
        }
      } else if (c >= U'0' && c <= U'9') {
        Accumulate(static_cast<std::int64_t>(c - U'0'), position);
      }
    }
  }

  void Accumulate(std::int64_t digit, std::int64_t position) {
    std::int64_t& acc = acc_[state_];
    if (state_ == kDecimals) {
      if (decimalCount_ < kMaxDecimalDigits) {
        acc = acc * 10 + digit;  // below 10^17 (asserted above)
        ++decimalCount_;
      }
      return;
    }
    if (acc > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
      ShowInputError("Number too large", position);
      return;
    }
    acc = acc * 10 + digit;
  }

  // A zero numerator counts as a missing one: 0/5 is rejected while 0/0 passes.
  void CheckFraction() {
    const std::int64_t numerator = acc_[kNumerator];
    const std::int64_t denominator = acc_[kDenominator];
    if ((numerator > 0 && denominator == 0) || (denominator > 0 && numerator == 0)) {
      ShowInputError("Invalid fraction", 0);
    }
  }

  long double Value() {
    if (acc_[kNumerator] == 0) acc_[kDenominator] = 1;
    long double decimalPart = 0.0L;
    if (acc_[kDecimals] > 0) {
      // Exact: the power has at most 18 digits, within the 64-bit significand. Converted from a
      // signed word, one instruction; the unsigned conversion is a branch and a correction.
      const auto power =
          static_cast<long double>(static_cast<std::int64_t>(core::PowerOfTen(decimalCount_)));
      decimalPart = static_cast<long double>(acc_[kDecimals]) / power;
    }
    const long double quotient =
        static_cast<long double>(acc_[kNumerator]) / static_cast<long double>(acc_[kDenominator]);
    const long double wholeAndDecimals = static_cast<long double>(acc_[kWhole]) + decimalPart;
    return quotient + wholeAndDecimals;
  }

  const Separators& separators_;
  const MessageBox& showMessage_;
  State state_ = kWhole;
  std::int64_t acc_[5] = {0, 0, 0, 0, 0};  // indexed by State; entry 0 is unused
  std::int32_t decimalCount_ = 0;
  bool error_ = false;
};

}  // namespace

bool ReadValue(std::string_view text, long double& value, const Separators& separators,
               const MessageBox& showMessage) {
  return Reader(separators, showMessage).Read(text, value);
}

}  // namespace ondrel::window::answer
