// The fields of an extended value read from its bytes, and its truncation to an integer made
// from them. A cast from long double to an integer truncates, which x87 code can only do by
// switching the rounding mode to truncation and back around the store; reading the fields
// needs no switch, and the answers need the truncation on every call.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ondrel::window::answer {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::endian::native == std::endian::little,
              "x86 extended long double: a 64-bit significand, then sign and exponent");

struct ExtendedFields {
  // With the explicit integer bit on top, which is set for every normal value.
  std::uint64_t Significand = 0;
  // Unbiased: a normal value is Significand * 2^(Exponent - 63). Below -16382 for zero and the
  // subnormals, 16384 for the infinities and NaN.
  std::int32_t Exponent = 0;
  bool Negative = false;
};

inline ExtendedFields FieldsOf(long double value) {
  constexpr int kBias = 16383;
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
  return {significand, static_cast<std::int32_t>(signAndExponent & 0x7FFF) - kBias,
          (signAndExponent & 0x8000) != 0};
}

// `value` truncated toward zero, as static_cast<std::int64_t> gives it. Needs a value whose
// truncation fits a signed 64-bit integer (TruncationFitsInt64), so that the exponent is at
// most 63, and 63 only for -2^63.
inline std::int64_t TruncatedInt64(long double value) {
  const ExtendedFields fields = FieldsOf(value);
  if (fields.Exponent < 0) return 0;  // below 1 in magnitude, zero and subnormals included
  const std::uint64_t magnitude = fields.Significand >> (63 - fields.Exponent);
  // The unsigned negation wraps, and the conversion keeps its bits: -2^63 comes out whole.
  return static_cast<std::int64_t>(fields.Negative ? 0 - magnitude : magnitude);
}

}  // namespace ondrel::window::answer
