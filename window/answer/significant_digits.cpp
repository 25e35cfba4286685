#include <cstdio>
#include <cstdlib>

#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/answer/extended_fields.h"

namespace ondrel::window::answer {
namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kLowestDigits = 100000000000000000;  // 10^17
constexpr std::uint64_t kDigitsEnd = 10 * kLowestDigits;     // 10^18

// The exact path covers 2^-64 <= |value| < 2^64: from a value as small as the reader makes
// (one over a 19-digit denominator) to every whole part it admits. There the scale 10^j that
// brings 18 digits before the point has j <= 37, so that 10^j fits 128 bits and the scaled
// significand 192; other values take the C library's conversion.
constexpr int kLowestExponent = -64;
constexpr int kHighestExponent = 63;
constexpr int kLargestScale = 37;

struct PowersOfTen {
  Wide value[kLargestScale + 1];
  constexpr PowersOfTen() : value() {
    value[0] = 1;
    for (int i = 1; i <= kLargestScale; ++i) value[i] = value[i - 1] * 10;
  }
};
constexpr PowersOfTen kPowers;

// A 192-bit product, least significant word first.
struct Product {
  std::uint64_t word[3];

  // The bits from `shift` up, which must fit 64 bits.
  std::uint64_t From(int shift) const {
    const int index = shift / 64;
    const int offset = shift % 64;
    std::uint64_t bits = word[index] >> offset;
    if (offset != 0 && index < 2) bits |= word[index + 1] << (64 - offset);
    return bits;
  }
  bool Bit(int at) const { return (word[at / 64] >> (at % 64) & 1) != 0; }
  // Whether any bit below `end` is set.
  bool AnyBelow(int end) const {
    for (int i = 0; i < end / 64; ++i) {
      if (word[i] != 0) return true;
    }
    const int rest = end % 64;
    return rest != 0 && (word[end / 64] & ((std::uint64_t{1} << rest) - 1)) != 0;
  }
};

Product Multiply(std::uint64_t a, Wide b) {
  const Wide low = static_cast<Wide>(a) * static_cast<std::uint64_t>(b);
  const Wide high = static_cast<Wide>(a) * static_cast<std::uint64_t>(b >> 64);
  const Wide middle = (low >> 64) + static_cast<std::uint64_t>(high);
  return {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
          static_cast<std::uint64_t>((high >> 64) + (middle >> 64))};
}

// floor(value / 10^(p - 17)) for value = significand * 2^(exponent - 63), and whether the rest
// rounds it up to even.
struct Quotient {
  std::uint64_t floor;
  bool up;
};

Quotient ScaledQuotient(std::uint64_t significand, int exponent, int p) {
  const int scale = kSignificantDigits - 1 - p;
  const int shift = 63 - exponent;  // 0 to 127
  if (scale < 0) {
    // 10^18 <= value < 2^64: a division by 10^-scale * 2^shift, at most 100 * 2^4.
    const std::uint64_t divisor = static_cast<std::uint64_t>(kPowers.value[-scale]) << shift;
    const std::uint64_t q = significand / divisor;
    const std::uint64_t twiceRest = 2 * (significand % divisor);
    return {q, twiceRest > divisor || (twiceRest == divisor && (q & 1) != 0)};
  }
  const Product product = Multiply(significand, kPowers.value[scale]);
  if (shift == 0) return {product.word[0], false};
  const std::uint64_t q = product.From(shift);
  const bool half = product.Bit(shift - 1);
  return {q, half && (product.AnyBelow(shift - 1) || (q & 1) != 0)};
}

SignificantDigits LibraryDigits(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, value);
  SignificantDigits s;
  const char* p = buffer;
  if (*p == '-') {
    s.Negative = true;
    ++p;
  }
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') s.Digits = s.Digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (*p == 'e') s.Exponent = std::atoi(p + 1);
  return s;
}

}  // namespace

SignificantDigits RoundToSignificantDigits(long double value) {
  const ExtendedFields fields = FieldsOf(value);
  if (fields.Significand == 0 && fields.Exponent == -16383) return {fields.Negative, 0, 0};
  // The integer bit is clear only for subnormals and for encodings arithmetic never makes.
  if (fields.Exponent < kLowestExponent || fields.Exponent > kHighestExponent ||
      (fields.Significand >> 63) == 0) {
    return LibraryDigits(value);
  }
  // 2^e <= |value| < 2^(e+1), so its decimal exponent is floor(e log10 2) or one more.
  int p = (fields.Exponent * 78913) >> 18;  // floor(e log10 2) for |e| < 2^11
  Quotient q = ScaledQuotient(fields.Significand, fields.Exponent, p);
  if (q.floor >= kDigitsEnd) {
    ++p;
    q = ScaledQuotient(fields.Significand, fields.Exponent, p);
  }
  std::uint64_t digits = q.floor + (q.up ? 1 : 0);
  if (digits == kDigitsEnd) {
    digits = kLowestDigits;
    ++p;
  }
  return {fields.Negative, digits, p};
}

}  // namespace ondrel::window::answer
