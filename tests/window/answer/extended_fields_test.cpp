// The extended value's fields and the truncation made from them, against the cast.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "ondrel/window/answer/extended_fields.h"
#include "ondrel/window/answer/invalid_op.h"

namespace {

using ondrel::window::answer::ExtendedFields;
using ondrel::window::answer::FieldsOf;
using ondrel::window::answer::TruncatedInt64;
using ondrel::window::answer::TruncationFitsInt64;

// For normal values the fields satisfy |value| = significand * 2^(exponent - 63): 1.5 has the
// significand 3 * 2^62 and the exponent 0.
struct FieldsCase {
  long double value;
  std::uint64_t significand;
  std::int32_t exponent;
  bool negative;
};

TEST(FieldsOf, ReadsSignificandExponentAndSign) {
  using Limits = std::numeric_limits<long double>;
  // Zero and the smallest subnormal both show the lowest exponent, -16383, and differ in the
  // significand alone. Infinity has the exponent one above that of the largest finite value.
  const FieldsCase cases[] = {
      {1.0L, 1ULL << 63, 0, false},
      {-1.5L, 3ULL << 62, 0, true},
      {0x1p-31L, 1ULL << 63, -31, false},
      {0x1p63L - 1.0L, ~0ULL << 1, 62, false},
      {-0x1p63L, 1ULL << 63, 63, true},
      {0.0L, 0, -16383, false},
      {-0.0L, 0, -16383, true},
      {Limits::denorm_min(), 1, -16383, false},
      {Limits::max(), ~0ULL, 16383, false},
      {-Limits::infinity(), 1ULL << 63, 16384, true},
  };
  for (const FieldsCase& c : cases) {
    const ExtendedFields fields = FieldsOf(c.value);
    EXPECT_EQ(fields.Significand, c.significand) << static_cast<double>(c.value);
    EXPECT_EQ(fields.Exponent, c.exponent) << static_cast<double>(c.value);
    EXPECT_EQ(fields.Negative, c.negative) << static_cast<double>(c.value);
  }
}

void ExpectTruncatedAsTheCast(long double value) {
  // A failed assertion leaves this helper before the cast below, which is undefined for a value
  // out of range; the caller's loop goes on.
  ASSERT_TRUE(TruncationFitsInt64(value));
  EXPECT_EQ(TruncatedInt64(value), static_cast<std::int64_t>(value)) << static_cast<double>(value);
}

TEST(TruncatedInt64, TruncatesAsTheCastAtTheEdges) {
  using Limits = std::numeric_limits<long double>;
  for (const long double value :
       {0.0L, -0.0L, Limits::denorm_min(), Limits::min(), 0.5L, 0.999999L, 1.0L, 1.5L, 2.0L,
        100000000.0L, 99999999.99999999L, 0x1p52L + 0.5L, 0x1p62L, 0x1p63L - 1.0L,
        std::nextafter(0x1p63L, 0.0L), 0x1p63L - 0.5L}) {
    ExpectTruncatedAsTheCast(value);
    ExpectTruncatedAsTheCast(-value);
  }
  // Kept out of the loop because its positive partner, 2^63, does not fit in 64 signed bits.
  ExpectTruncatedAsTheCast(-0x1p63L);
  EXPECT_EQ(TruncatedInt64(-0x1p63L), std::numeric_limits<std::int64_t>::min());
}

TEST(TruncatedInt64, TruncatesAsTheCastOnRandomValues) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 200000; ++i) {
    const auto significand = static_cast<long double>(random() | 1ULL << 63);
    // The exponent runs from -140 to -1 and the significand stays below 2^64, so the magnitude
    // stays below 2^63 and the cast is defined. Small exponents give values that truncate to zero.
    const long double value = std::ldexp(significand, static_cast<int>(random() % 140) - 140);
    ExpectTruncatedAsTheCast(random() % 2 == 0 ? value : -value);
  }
}

}  // namespace
