// The fraction writer in both modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "ondrel/maths/gcd.h"
#include "ondrel/window/answer/fraction_writer.h"
#include "ondrel/window/answer/limit_search.h"

namespace {

using ondrel::window::answer::ValueToFraction;

// maxDenom has two meanings: with multiples false it limits the denominator, with multiples true
// it is the number of steps in one whole.
struct FractionCase {
  const char* name;
  long double value;
  std::int32_t maxDenom;
  bool multiples;
  const char* text;
};

// GoogleTest finds this overload by the argument's type and names a failing case with it instead
// of dumping the bytes of the struct.
void PrintTo(const FractionCase& c, std::ostream* os) {
  *os << c.name;
}

class FractionWriterTest : public testing::TestWithParam<FractionCase> {};

TEST_P(FractionWriterTest, WritesText) {
  const FractionCase& c = GetParam();
  EXPECT_EQ(ValueToFraction(c.maxDenom, c.multiples, c.value), c.text);
}

constexpr bool kLimit = false;
constexpr bool kMultiples = true;

INSTANTIATE_TEST_SUITE_P(
    LimitMode, FractionWriterTest,
    testing::Values(
        FractionCase{"seventh", 0.142857L, 100, kLimit, "1/7"},
        FractionCase{"limit_one_writes_eight_digits", 0.142857L, 1, kLimit, "142857/1000000"},
        FractionCase{"third", 1.0L / 3.0L, 100, kLimit, "1/3"},
        FractionCase{"mixed_two_spaces", 3.063829787L, 100, kLimit, "3  3/47"},
        FractionCase{"limit_ten", 3.063829787L, 10, kLimit, "3  1/10"},
        FractionCase{"limit_one_mixed", 3.063829787L, 1, kLimit, "3  3191489/50000000"},
        FractionCase{"thirteenths", 0.1538461538L, 100, kLimit, "2/13"},
        FractionCase{"eighty_firsts", 0.123456789L, 100, kLimit, "10/81"},
        FractionCase{"forty_thirds", 2325581395348837.0L / 100000000000000000.0L, 100, kLimit,
                     "1/43"},
        FractionCase{"pi_limit_100", 3.14159265358979L, 100, kLimit, "3  14/99"},
        FractionCase{"pi_limit_1000", 3.14159265358979L, 1000, kLimit, "3  16/113"},
        FractionCase{"seventh_limit_six", 1.0L / 7.0L, 6, kLimit, "1/6"},
        FractionCase{"quarter_mixed", 1.25L, 100, kLimit, "1  1/4"},
        FractionCase{"sixteenths_mixed", 45.1875L, 100, kLimit, "45  3/16"},
        FractionCase{"fiftieth", 0.02L, 100, kLimit, "1/50"},
        FractionCase{"search_when_limit_equals_denominator", 0.25L, 4, kLimit, "1/4"},
        FractionCase{"near_one_limit_two", 0.75L, 2, kLimit, "2/2"},
        FractionCase{"near_one_no_carry", 0.999L, 100, kLimit, "2/2"},
        FractionCase{"near_one_mixed", 45.999L, 100, kLimit, "45  2/2"},
        FractionCase{"thousandths", 0.999L, 1000, kLimit, "999/1000"},
        FractionCase{"tiny_gets_one_over_limit", 0.001L, 100, kLimit, "1/100"},
        FractionCase{"truncation_artefact", 0.001L, 1, kLimit, "99999/100000000"},
        FractionCase{"below_eight_digits", 5.000000001L, 100, kLimit, "5"},
        FractionCase{"zero", 0.0L, 100, kLimit, "0"}, FractionCase{"whole", 7.0L, 100, kLimit, "7"},
        FractionCase{"large_whole_part", 3000000000.5L, 100, kLimit, "3000000000  1/2"},
        FractionCase{"limit_zero", 0.5L, 0, kLimit, "1/2"},
        FractionCase{"limit_lowest", 0.5L, std::numeric_limits<std::int32_t>::min(), kLimit, "1/2"},
        FractionCase{"largest_whole_part", 9223372036854775807.0L - 0.0L, 100, kLimit,
                     "9223372036854775807"}),
    [](const testing::TestParamInfo<FractionCase>& info) { return std::string(info.param.name); });

// A mixed number has one space here, and the fraction is the nearest multiple of 1/maxDenom in
// lowest terms, midpoints going up. 27/64 is 13.5 steps of 1/32, so it becomes 14/32 and then
// 7/16. 31/32 is 15.5 steps of 1/16 and gives 16/16, written 1/1 without a carry.
INSTANTIATE_TEST_SUITE_P(
    MultiplesMode, FractionWriterTest,
    testing::Values(
        FractionCase{"seventh_16", 0.142857L, 16, kMultiples, "1/8"},
        FractionCase{"seventh_32", 0.142857L, 32, kMultiples, "5/32"},
        FractionCase{"seventh_64", 0.142857L, 64, kMultiples, "9/64"},
        FractionCase{"third_16", 1.0L / 3.0L, 16, kMultiples, "5/16"},
        FractionCase{"mixed_one_space", 45.1875L, 16, kMultiples, "45 3/16"},
        FractionCase{"reduced_mixed", 3.063829787L, 32, kMultiples, "3 1/16"},
        FractionCase{"quarter_mixed", 1.25L, 16, kMultiples, "1 1/4"},
        FractionCase{"half_64", 0.5L, 64, kMultiples, "1/2"},
        FractionCase{"rounds_to_zero", 0.02L, 16, kMultiples, "0"},
        FractionCase{"one_sixty_fourth", 0.02L, 64, kMultiples, "1/64"},
        FractionCase{"midpoint_goes_up", 27.0L / 64.0L, 32, kMultiples, "7/16"},
        FractionCase{"eighth", 2.09375L, 16, kMultiples, "2 1/8"},
        FractionCase{"near_one_64", 0.99L, 64, kMultiples, "63/64"},
        FractionCase{"near_one_no_carry", 0.99L, 16, kMultiples, "1/1"},
        FractionCase{"midpoint_below_one", 31.0L / 32.0L, 16, kMultiples, "1/1"},
        FractionCase{"near_one_mixed", 45.99L, 16, kMultiples, "45 1/1"},
        FractionCase{"below_step", 5.000000001L, 16, kMultiples, "5"},
        FractionCase{"zero", 0.0L, 16, kMultiples, "0"},
        FractionCase{"whole", 7.0L, 16, kMultiples, "7"},
        FractionCase{"large_whole_part", 3000000000.5L, 16, kMultiples, "3000000000 1/2"},
        FractionCase{"step_one", 0.7L, 1, kMultiples, "1/1"},
        FractionCase{"huge_step_is_cheap", 0.3L, 1 << 30, kMultiples, "322122547/1073741824"},
        FractionCase{"step_zero_writes_whole", 2.5L, 0, kMultiples, "2"}),
    [](const testing::TestParamInfo<FractionCase>& info) { return std::string(info.param.name); });

// The writer's steps as plainly as they can be written: casts for the truncations, the
// midpoint walk, Euclid's GCD and to_string, around the limit search, which has tests of its own.
std::string PlainFraction(std::int32_t maxDenom, bool multiples, long double value) {
  // The cast truncates toward zero, so a negative value leaves a negative remainder: -2.5 splits
  // into -2 and -0.5.
  const auto whole = static_cast<std::int64_t>(value);
  const long double f = value - static_cast<long double>(whole);
  const std::string wholeText = whole == 0 ? "0" : std::to_string(whole);
  // A whole part of zero is left out together with the gap, so 0.5 gives "1/2" and not "0 1/2".
  const auto text = [&](std::int64_t n, std::int64_t d, const char* gap) {
    const std::string fraction = std::to_string(n) + "/" + std::to_string(d);
    return whole == 0 ? fraction : wholeText + gap + fraction;
  };
  if (multiples) {
    // This also keeps a zero out of the division below.
    if (maxDenom < 1) return wholeText;
    const long double halfStep = (1.0L / maxDenom) / 2.0L;
    // k goes up once for each midpoint at or below f. With f = 27/64 and 32 steps, the midpoint
    // after 13 is 13/32 + 1/64 = 27/64, so k moves on to 14. The walk takes up to maxDenom turns,
    // which is why the random test keeps its steps at 200 or fewer.
    std::int64_t k = 0;
    while (f >= static_cast<long double>(k) / maxDenom + halfStep) ++k;
    if (k == 0) return wholeText;
    const std::int64_t g = ondrel::maths::GCD(k, maxDenom);
    return g >= 2 ? text(k / g, maxDenom / g, " ") : text(k, maxDenom, " ");
  }
  const long double scaled = f * 100000000.0L;
  // The bounds keep the next cast within 32 bits. Written as a negation, the test would turn away
  // a NaN as well, since every comparison with one is false.
  if (!(scaled >= -100000000.0L && scaled <= 100000000.0L)) return wholeText;
  // Digits past the eighth are cut off, not rounded: a remainder of 0.000000001 scales to 0.1 and
  // becomes 0, so only the whole part is written.
  const auto S = static_cast<std::int32_t>(scaled);
  const std::int64_t g = ondrel::maths::GCD(S, 100000000);
  ondrel::window::answer::Fraction best{static_cast<std::int32_t>(S / g),
                                        static_cast<std::int32_t>(100000000 / g)};
  // The search runs only when the limit does not exceed the reduced denominator. 0.1875 reduces to
  // 3/16 and stays as it is under a limit of 100, while 0.142857 reduces to a denominator of
  // 1000000 and is searched. An equal limit still searches.
  if (maxDenom <= best.Denominator && maxDenom >= 2) {
    best = ondrel::window::answer::LimitSearch(maxDenom, f, best);
  }
  // Below 1 covers both a zero numerator and the negative one that a negative remainder can leave.
  return best.Numerator < 1 ? wholeText : text(best.Numerator, best.Denominator, "  ");
}

// Values as the reader makes them and others: decimals and fractions over whole parts of every
// size, eight-digit fractions rich in factors of 2 and 5 and their neighbours, random bits of
// either sign; limits and steps of every kind, those below 2 included.
TEST(ValueToFraction, SameTextsAsThePlainSteps) {
  // The fixed seed gives the same cases on each run, so a reported fault can be met again. Adding
  // or reordering draws changes all the cases after them.
  std::mt19937_64 random(3);
  const auto below = [&](std::uint64_t n) { return n == 0 ? 0 : random() % n; };
  // First a number of digits from 0 to 19, then a value below that power of ten, so that small
  // whole parts come up as often as large ones. 10^19 still fits in 64 unsigned bits, and the cap
  // at 2^63 keeps the drawn whole part within the signed range.
  const auto wholePart = [&] {
    const int digits = static_cast<int>(below(20));
    std::uint64_t bound = 1;
    for (int i = 0; i < digits; ++i) bound *= 10;
    return static_cast<long double>(below(std::min<std::uint64_t>(bound, 1ULL << 63)));
  };
  const auto value = [&]() -> long double {
    switch (below(5)) {
      case 0:
        return wholePart() + static_cast<long double>(below(100000000000000000)) / 1e17L;
      case 1:
        return wholePart() + static_cast<long double>(below(1000000)) /
                                 static_cast<long double>(1 + below(1000000));
      case 2: {
        // S = 2^a 5^b m, at the fraction's eight digits or a step beside them.
        std::uint64_t s = 1 + below(99);
        // Up to eight factors of 2 here and of 5 in the next loop, as many as 100000000 = 2^8 *
        // 5^8 holds, so the reduction meets small and large common divisors.
        for (std::uint64_t i = below(9); i > 0; --i) s *= 2;
        for (std::uint64_t i = below(9); i > 0; --i) s *= 5;
        const long double f = static_cast<long double>(s % 100000000) / 1e8L;
        // The step is -1, 0 or 1, and nextafter moves f one representable value down, not at all,
        // or one up. Just below an eight-digit decimal the truncation can give the next lower
        // count. A large whole part may round the difference away again.
        const long double step = static_cast<long double>(below(3)) - 1.0L;
        return wholePart() + std::nextafter(f, f + step);
      }
      case 3:
        // The top bit is forced on and the exponent runs from -101 to -2, so these values lie
        // between 2^-38 and 2^62.
        return std::ldexp(static_cast<long double>(random() | 1ULL << 63),
                          static_cast<int>(below(100)) - 100 - 1);
      default: {
        // Magnitudes from one half up to just under 2^63, so that the whole part fits in 64 bits
        // once the sign is turned.
        const long double v = std::ldexp(static_cast<long double>(random() | 1ULL << 63),
                                         static_cast<int>(below(64)) - 64);
        return -v;
      }
    }
  };
  const auto limit = [&]() -> std::int32_t {
    switch (below(4)) {
      case 0:
        // From -3 to 4, on both sides of 2, where the search starts to apply.
        return static_cast<std::int32_t>(below(8)) - 3;
      case 1:
        return static_cast<std::int32_t>(2 + below(1000000));
      case 2:
        // The draw ends at 2147483645, so adding 2 reaches the largest 32-bit value without
        // overflow.
        return static_cast<std::int32_t>(2 + below(std::numeric_limits<std::int32_t>::max() - 1));
      default:
        // 100000000 is the denominator before reduction, which meets the search condition with
        // equality when nothing cancels.
        return below(2) == 0 ? 100000000 : std::numeric_limits<std::int32_t>::min();
    }
  };
  int faults = 0;
  for (int i = 0; i < 200000; ++i) {
    const long double v = value();
    // One case in four takes the multiples mode. The value is drawn before the limit because the
    // limit's range depends on its sign.
    const bool multiples = i % 4 == 0;
    // A negative value keeps the linear scan: a limit of at most a thousand steps there.
    const std::int32_t n = multiples ? static_cast<std::int32_t>(1 + below(200))
                           : v < 0   ? static_cast<std::int32_t>(below(1003)) - 2
                                     : limit();
    const std::string expected = PlainFraction(n, multiples, v);
    const std::string actual = ValueToFraction(n, multiples, v);
    // The count goes up only on a mismatch, and only the first five are printed; the final check
    // still reports the total.
    if (actual != expected && ++faults <= 5) {
      char shown[64];
      // Hexadecimal floating point shows the value exactly, so it can be copied into a case of its
      // own.
      std::snprintf(shown, sizeof shown, "%La", v);
      ADD_FAILURE() << shown << (multiples ? " step " : " limit ") << n << ": \"" << actual
                    << "\", the plain steps give \"" << expected << "\"";
    }
  }
  EXPECT_EQ(faults, 0);
}

}  // namespace
