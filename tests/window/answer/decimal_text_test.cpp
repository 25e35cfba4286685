// The decimal text: its digits against the C library's exact conversion, and its texts against
// known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "ondrel/window/answer/decimal_text.h"

namespace {

using ondrel::window::answer::DecimalText;
using ondrel::window::answer::RoundToSignificantDigits;
using ondrel::window::answer::SignificantDigits;

// The C library rounds exactly, to nearest with ties to even in the default rounding mode.
SignificantDigits LibraryDigits(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", value);
  SignificantDigits s;
  const char* p = buffer;
  if (*p == '-') {
    s.Negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p != '.') s.Digits = s.Digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  s.Exponent = std::atoi(p + 1);
  return s;
}

std::string Shown(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", value);
  return buffer;
}

// Counts mismatches instead of failing on each, so that a fault shows a few values, not millions.
class DigitsCheck {
 public:
  void Check(long double value) {
    const SignificantDigits expected = LibraryDigits(value);
    const SignificantDigits actual = RoundToSignificantDigits(value);
    if (actual == expected) return;
    if (++faults_ <= 5) {
      ADD_FAILURE() << Shown(value) << ": " << actual.Digits << "e" << actual.Exponent
                    << (actual.Negative ? " negative" : "") << ", the library gives "
                    << expected.Digits << "e" << expected.Exponent
                    << (expected.Negative ? " negative" : "");
    }
  }
  void CheckAround(long double value) {
    for (const long double v :
         {value, std::nextafter(value, 0.0L),
          std::nextafter(value, std::numeric_limits<long double>::infinity())}) {
      if (!std::isfinite(v)) continue;
      Check(v);
      Check(-v);
    }
  }
  int Faults() const { return faults_; }

 private:
  int faults_ = 0;
};

long double PowerOfTen(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", n);
  return std::strtold(text, nullptr);  // the nearest extended value
}

TEST(SignificantDigits, RandomBitsMatchTheLibrary) {
  std::mt19937_64 random(7);
  DigitsCheck check;
  for (int i = 0; i < 400000; ++i) {
    const auto significand = static_cast<long double>(random() | std::uint64_t{1} << 63);
    // Dense over the exact path's range and its borders, sparse over the rest of the format.
    const int exponent = i % 8 == 0 ? static_cast<int>(random() % 32000) - 16000
                                    : static_cast<int>(random() % 140) - 70;
    const long double value = std::ldexp(significand, exponent - 63);
    check.Check(random() % 2 == 0 ? value : -value);
  }
  EXPECT_EQ(check.Faults(), 0);
}

// Values with exactly 19 significant digits, the last a 5: m / 2^q for odd m has q decimals, and
// m * 5^q is its digit string. Each is a tie at the 18th digit; its neighbours are not.
TEST(SignificantDigits, TiesAndTheirNeighboursMatchTheLibrary) {
  std::mt19937_64 random(11);
  DigitsCheck check;
  for (int q = 1; q <= 27; ++q) {
    long double five = 1.0L;
    for (int k = 0; k < q; ++k) five *= 5.0L;
    const auto lo = static_cast<std::uint64_t>(std::ceil(1e18L / five));
    const auto hi = static_cast<std::uint64_t>(std::floor(9999999999999999999.0L / five));
    if (lo > hi) continue;
    std::uniform_int_distribution<std::uint64_t> pick(lo, hi);
    for (int i = 0; i < 5000; ++i) {
      check.CheckAround(std::ldexp(static_cast<long double>(pick(random) | 1), -q));
    }
  }
  // Whole numbers of 19 and 20 digits ending in 5, and halves of 18-digit ones.
  std::uniform_int_distribution<std::uint64_t> whole(100000000000000000, 1844674407370955161);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t n = whole(random);
    check.CheckAround(static_cast<long double>(n * 10 + 5));
    check.CheckAround(static_cast<long double>(n % 1000000000000000000) + 0.5L);
  }
  EXPECT_EQ(check.Faults(), 0);
}

TEST(SignificantDigits, EdgesOfTheFormatMatchTheLibrary) {
  using Limits = std::numeric_limits<long double>;
  DigitsCheck check;
  // Every power near the exact path, a sample of the rest: the library is slow on huge exponents.
  for (int n = -4950; n <= 4932; ++n) {
    if (std::abs(n) <= 45 || n % 97 == 0 || n <= -4940) check.CheckAround(PowerOfTen(n));
  }
  for (int e = -16445; e <= 16383; ++e) {
    if (std::abs(e) <= 160 || e % 331 == 0 || e <= -16380) check.CheckAround(std::ldexp(1.0L, e));
  }
  for (long double value :
       {0.0L, 1.0L, 0.5L, 2.5L, 9.5L, 0.1L, 1e18L - 0.5L, 999999999999999999.5L, 0x1p63L - 1.0L,
        0x1p64L - 1.0L, Limits::max(), Limits::min(), Limits::denorm_min(), Limits::min() / 3.0L,
        Limits::min() - Limits::denorm_min(), 1.0L / 3.0L, 2.0L / 3.0L}) {
    check.CheckAround(value);
  }
  EXPECT_EQ(check.Faults(), 0);
  EXPECT_TRUE(RoundToSignificantDigits(-0.0L).Negative);
}

struct KnownAnswer {
  long double value;
  std::int32_t width;
  std::int32_t places;
  const char* text;
};

constexpr KnownAnswer kKnownAnswers[] = {
#include "decimal_text_cases.inc"
};

// With a separator of two bytes the texts are the same with the separator in place of ".", which
// still counts as one character of the width.
TEST(DecimalText, KnownAnswersWithEitherSeparator) {
  int faults = 0;
  for (const KnownAnswer& c : kKnownAnswers) {
    std::string dotted = c.text;
    const std::size_t dot = dotted.find('.');
    if (dot != std::string::npos) dotted.replace(dot, 1, "\u00B7");
    const std::string plain = DecimalText(c.value, c.width, c.places, U'.');
    const std::string withDot = DecimalText(c.value, c.width, c.places, U'\u00B7');
    if ((plain != c.text || withDot != dotted) && ++faults <= 5) {
      ADD_FAILURE() << Shown(c.value) << " width " << c.width << " places " << c.places << ": \""
                    << plain << "\", known \"" << c.text << "\"";
    }
  }
  EXPECT_EQ(faults, 0);
}

}  // namespace
