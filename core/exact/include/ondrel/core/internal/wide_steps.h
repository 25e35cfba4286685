// The few operations that the core's rules use on a number of either width, named alike for a
// machine word and for BigNatural, so that a rule is written once as a template on the width:
// the words for the common case, BigNatural for the rest.
#pragma once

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
// nearly every error's digits, instead of the library's long division.
inline void DivMod(unsigned __int128 a, unsigned __int128 b, unsigned __int128& q,
                   unsigned __int128& r) {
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
inline bool Spoiled(unsigned __int128) {
  return false;
}
inline bool Spoiled(const BigNatural& v) {
  return v.Overflowed();
}

// Where a writer puts its text: for an answer on words a buffer on the stack appended to the
// output in one piece (each append of a few bytes costs a call of its own), or the output itself
// with room for the text taken at once; for a wide one the output itself. All take the same
// calls, so that a writer is one template on the width.
class WordText {
 public:
  // Into the buffer, for AppendTo.
  WordText() = default;
  // Straight into `out`, for Finish: room for kRoom bytes is taken with one copy of a fixed
  // length and given back past the text's end. No copy of the text follows: one that read its
  // bytes back so soon after they were stored would wait for every store to land.
  explicit WordText(std::string& out) : out_(&out), at_(out.size()) {
    static constexpr char kBlank[kRoom] = {};
    out.append(kBlank, kRoom);
    begin_ = end_ = out.data() + at_;
    limit_ = end_ + kRoom;
  }
  void Add(char c) { *end_++ = c; }
  void Add(std::string_view s) {
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  // The decimal digits, without leading zeros ("0" for zero).
  void Number(std::uint64_t v) { end_ = std::to_chars(end_, limit_, v).ptr; }
  void Number(unsigned __int128 v) {
    constexpr std::uint64_t kTen19 = 10000000000000000000u;
    if (v >> 64 == 0) return Number(static_cast<std::uint64_t>(v));
    Number(static_cast<std::uint64_t>(v / kTen19));  // below 2^128 / 10^19 < 2^64
    Padded(static_cast<std::uint64_t>(v % kTen19), 19);
  }
  // `v` as exactly `width` digits, leading zeros included; v < 10^width.
  void Padded(std::uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) {
      end_[i] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    end_ += width;
  }
  void Padded(unsigned __int128 v, int width) { Padded(static_cast<std::uint64_t>(v), width); }
  void AppendTo(std::string& out) const {
    out.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
  }
  void Finish() { out_->erase(at_ + static_cast<std::size_t>(end_ - begin_)); }

  // The room taken in the output: more than the widest mixed number on words, a sign, 20 digits
  // of feet or whole inches and the fraction's two of 10 or the decimal's 18 places, with marks.
  static constexpr std::size_t kRoom = 64;

 private:
  // The widest text on words: an error's two fields of 39 digits each and their marks.
  char buffer_[128];
  char* begin_ = buffer_;
  char* end_ = buffer_;
  char* limit_ = buffer_ + sizeof buffer_;
  std::string* out_ = nullptr;
  std::size_t at_ = 0;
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
