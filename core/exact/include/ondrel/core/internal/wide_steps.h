// The few operations that the core's rules use on a number of either width, named alike for a
// machine word and for BigNatural, so that a rule is written once as a template on the width:
// the words for the common case, BigNatural for the rest.
#pragma once

#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "ondrel/core/internal/big_natural_arithmetic.h"

namespace ondrel::core {
inline namespace v4 {

inline void DivMod(std::uint64_t a, std::uint64_t b, std::uint64_t& q, std::uint64_t& r) {
  q = a / b;
  r = a % b;
}
// On 128 bits one machine division where the divisor fits a word and the quotient will, as for
// nearly every error's digits, instead of the library's long division; the word division where
// both fit a word, which a divisor known when compiling makes a multiplication.
inline void DivMod(unsigned __int128 a, unsigned __int128 b, unsigned __int128& q,
                   unsigned __int128& r) {
  if ((a | b) >> 64 == 0) {
    q = static_cast<std::uint64_t>(a) / static_cast<std::uint64_t>(b);
    r = static_cast<std::uint64_t>(a) % static_cast<std::uint64_t>(b);
    return;
  }
#if defined(__x86_64__)
  if (b >> 64 == 0 && (a >> 64) < b) {
    std::uint64_t low = static_cast<std::uint64_t>(a), high = static_cast<std::uint64_t>(a >> 64);
    asm("divq %[d]" : "+a"(low), "+d"(high) : [d] "rm"(static_cast<std::uint64_t>(b)) : "cc");
    q = low;
    r = high;
    return;
  }
#endif
  q = a / b;
  r = a % b;
}

inline bool IsZeroOf(std::uint64_t v) {
  return v == 0;
}
inline bool IsZeroOf(unsigned __int128 v) {
  return v == 0;
}
inline bool IsZeroOf(const BigNatural& v) {
  return v.IsZero();
}

// Whether a result overflowed; a word's steps are bounded so that none does.
inline bool Spoiled(std::uint64_t) {
  return false;
}
inline bool Spoiled(unsigned __int128) {
  return false;
}
inline bool Spoiled(const BigNatural& v) {
  return v.Overflowed();
}

// "00", "01", ... "99" in a row.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Where a writer puts its text: for an answer on words room at the end of the output, made at
// once for the widest text on words and cut back to the text when done (each append of a few
// bytes costs a call of its own, and a copy of a buffer just written waits on the narrow stores
// that wrote it); for a wide one the output itself. Both take the same calls, so that a writer is
// one template on the width.
class WordText {
 public:
  explicit WordText(std::string& out) : out_(out) {
    const std::size_t at = out.size();
    out.resize(at + kRoom);
    end_ = out.data() + at;
    limit_ = end_ + kRoom;
  }
  WordText(const WordText&) = delete;
  WordText& operator=(const WordText&) = delete;
  ~WordText() {
    assert(end_ <= limit_ && "a text on words wider than its room");
    out_.resize(static_cast<std::size_t>(end_ - out_.data()));
  }

  void Add(char c) { *end_++ = c; }
  void Add(std::string_view s) {
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  // The decimal digits, without leading zeros ("0" for zero).
  void Number(std::uint64_t v) { end_ = std::to_chars(end_, end_ + kWordDigits, v).ptr; }
  void Number(unsigned __int128 v) {
    constexpr std::uint64_t kTen19 = 10000000000000000000u;
    if (v >> 64 == 0) return Number(static_cast<std::uint64_t>(v));
    Number(static_cast<std::uint64_t>(v / kTen19));  // below 2^128 / 10^19 < 2^64
    Padded(static_cast<std::uint64_t>(v % kTen19), 19);
  }
  // `v` as exactly `width` digits, leading zeros included; v < 10^width. Two digits a step, so
  // that half as many divisions wait on one another.
  void Padded(std::uint64_t v, int width) {
    char* const at = end_;
    int i = width;
    for (; i >= 2; i -= 2) {
      std::memcpy(at + i - 2, &kDigitPairs[2 * (v % 100)], 2);
      v /= 100;
    }
    if (i == 1) at[0] = static_cast<char>('0' + v);
    end_ = at + width;
  }
  void Padded(unsigned __int128 v, int width) { Padded(static_cast<std::uint64_t>(v), width); }

 private:
  // The widest text on words is feet and inches, at most 67 bytes (a line's error fields, 60);
  // room of up to 80 is cleared by a few stores, more by a loop.
  static constexpr std::size_t kRoom = 80;
  static constexpr int kWordDigits = 20;  // 2^64 - 1 has 20
  std::string& out_;
  char* end_;
  char* limit_;
};

class WideText {
 public:
  explicit WideText(std::string& out) : out_(out) {}
  void Add(char c) { out_ += c; }
  void Add(std::string_view s) { out_ += s; }
  void Number(const BigNatural& v) { v.AppendDecimal(out_); }
  void Padded(const BigNatural& v, int width) {
    const std::size_t at = out_.size();
    v.AppendDecimal(out_);
    out_.insert(at, static_cast<std::size_t>(width) - (out_.size() - at), '0');
  }

 private:
  std::string& out_;
};

}  // namespace v4
}  // namespace ondrel::core
