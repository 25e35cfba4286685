// The few operations that the core's rules use on a number of either width, named alike for a
// machine word and for BigNatural, so that a rule is written once as a template on the width:
// the words for the common case, BigNatural for the rest.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "ondrel/core/internal/big_natural_arithmetic.h"

namespace ondrel::core {

inline void DivMod(std::uint64_t a, std::uint64_t b, std::uint64_t& q, std::uint64_t& r) {
  q = a / b;
  r = a % b;
}
inline void DivMod(unsigned __int128 a, unsigned __int128 b, unsigned __int128& q,
                   unsigned __int128& r) {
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

// The decimal digits, without leading zeros ("0" for zero).
inline void AppendNumber(std::string& out, std::uint64_t v) {
  char digits[20];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}
inline void AppendNumber(std::string& out, unsigned __int128 v) {
  if (v >> 64 == 0) return AppendNumber(out, static_cast<std::uint64_t>(v));
  FromU128(v).AppendDecimal(out);
}
inline void AppendNumber(std::string& out, const BigNatural& v) {
  v.AppendDecimal(out);
}

// `v` as exactly `width` digits, leading zeros included; v < 10^width.
inline void AppendPadded(std::string& out, std::uint64_t v, int width) {
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(width), '0');
  for (std::size_t i = at + static_cast<std::size_t>(width); v != 0; v /= 10) {
    out[--i] = static_cast<char>('0' + v % 10);
  }
}
inline void AppendPadded(std::string& out, unsigned __int128 v, int width) {
  AppendPadded(out, static_cast<std::uint64_t>(v), width);  // below 10^18
}
inline void AppendPadded(std::string& out, const BigNatural& v, int width) {
  const std::size_t at = out.size();
  v.AppendDecimal(out);
  out.insert(at, static_cast<std::size_t>(width) - (out.size() - at), '0');
}

}  // namespace ondrel::core
