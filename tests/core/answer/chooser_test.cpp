// The chooser: limit, step and decimal mode, rounded to nearest, down and up, on exact values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exact_text.h"
#include "ondrel/core/chooser.h"
#include "ondrel/core/writers.h"

namespace {

using ondrel::core::Choice;
using ondrel::core::Mode;
using ondrel::core::Rounding;

// The value is text, so that each case goes through the reader and stays exact: 0.1 is one tenth
// here, not the nearest binary fraction.
struct ChoiceCase {
  const char* name;
  const char* value;
  Choice choice;
  const char* answer;  // exact, in lowest terms
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase. The cases are numbered in the test names, and this puts the readable name beside a
// failure.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class Chooses : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Chooses, TheCandidate) {
  const ChoiceCase& c = GetParam();
  const ondrel::core::ReadResult r = ondrel::core::Read(c.value);
  ASSERT_TRUE(r) << Message(r);
  EXPECT_EQ(ExactText(ondrel::core::Choose(r.inches, c.choice)), c.answer);
}

// The largest limit and step in use. The parameters are unsigned, so kMax + 1 does not overflow
// and can be passed to show that it is refused.
constexpr std::uint32_t kMax = 2147483647;
// The candidates are all fractions with a denominator from 1 to l, so they are unevenly spaced.
// Only the amount that the mode uses is set; the other amounts keep their defaults.
constexpr Choice Limit(std::uint32_t l, Rounding r = Rounding::Nearest) {
  Choice c{Mode::Limit};
  c.limit = l;
  c.rounding = r;
  return c;
}
constexpr Choice Step(std::uint32_t n, Rounding r = Rounding::Nearest) {
  Choice c{Mode::Step};
  c.step = n;
  c.rounding = r;
  return c;
}
// The candidates are the multiples of a power of ten: with two places, 0.125 is 12.5 hundredths,
// which gives 13/100, or 12/100 = 3/25 when rounded down.
constexpr Choice Places(std::uint32_t p, Rounding r = Rounding::Nearest) {
  Choice c{Mode::Decimal};
  c.places = p;
  c.rounding = r;
  return c;
}
// Down means toward minus infinity and up toward plus infinity, whatever the sign: -0.1 with a
// limit of 3 goes down to -1/3 and up to 0.
constexpr Rounding kDown = Rounding::Down, kUp = Rounding::Up;

// A nearest tie goes to the smaller denominator: 5/12 lies 1/12 from both 1/3 and 1/2, and 1/2
// wins. With a limit of 1 both neighbours are whole numbers and their denominators cannot decide,
// so a half goes away from zero: 3.5 gives 4 and -0.5 gives -1. The wide feet values are
// 12/999999999999999999 of an inch above a whole number, so only rounding up moves them to the
// next one.
INSTANTIATE_TEST_SUITE_P(
    LimitMode, Chooses,
    testing::Values(
        ChoiceCase{"tenth_is_its_own_answer_down", "0.1", Limit(10, kDown), "1/10"},
        ChoiceCase{"tenth_is_its_own_answer_up", "0.1", Limit(10, kUp), "1/10"},
        ChoiceCase{"tenth_is_its_own_answer_nearest", "0.1", Limit(10), "1/10"},
        ChoiceCase{"seventh", "0.142857", Limit(100), "1/7"},
        ChoiceCase{"pi_to_hundred", "3.14159265358979", Limit(100), "311/99"},
        ChoiceCase{"pi_to_thousand", "3.14159265358979", Limit(1000), "355/113"},
        ChoiceCase{"tie_with_zero_goes_to_zero", "1/20", Limit(10), "0"},
        ChoiceCase{"tie_goes_to_smaller_denominator", "5/12", Limit(3), "1/2"},
        ChoiceCase{"tie_goes_to_smaller_denominator_below", "7/12", Limit(3), "1/2"},
        ChoiceCase{"tie_down", "5/12", Limit(3, kDown), "1/3"},
        ChoiceCase{"tie_up", "5/12", Limit(3, kUp), "1/2"},
        ChoiceCase{"below_one_over_limit_nearest", "0.001", Limit(100), "0"},
        ChoiceCase{"below_one_over_limit_down", "0.001", Limit(100, kDown), "0"},
        ChoiceCase{"below_one_over_limit_up", "0.001", Limit(100, kUp), "1/100"},
        ChoiceCase{"near_one_nearest_carries", "0.999", Limit(100), "1"},
        ChoiceCase{"near_one_down", "0.999", Limit(100, kDown), "99/100"},
        ChoiceCase{"near_whole_carries", "45.999", Limit(100), "46"},
        ChoiceCase{"whole_number_every_way", "7", Limit(2, kDown), "7"},
        ChoiceCase{"negative_nearest", "-0.1", Limit(3), "0"},
        ChoiceCase{"negative_down_goes_away_from_zero", "-0.1", Limit(3, kDown), "-1/3"},
        ChoiceCase{"negative_up_goes_toward_zero", "-0.1", Limit(3, kUp), "0"},
        ChoiceCase{"negative_mixed_nearest", "-3.3", Limit(2), "-7/2"},
        ChoiceCase{"negative_mixed_up", "-3.3", Limit(2, kUp), "-3"},
        ChoiceCase{"limit_two_tie_goes_to_whole", "0.75", Limit(2), "1"},
        ChoiceCase{"limit_one_whole_inches", "3.4", Limit(1), "3"},
        ChoiceCase{"limit_one_half_goes_up", "3.5", Limit(1), "4"},
        ChoiceCase{"limit_one_negative_half_goes_away_from_zero", "-0.5", Limit(1), "-1"},
        ChoiceCase{"limit_one_up", "3.01", Limit(1, kUp), "4"},
        ChoiceCase{"limit_one_negative_down", "-0.2", Limit(1, kDown), "-1"},
        ChoiceCase{"limit_one_wide_value", "12345678901234567 1/999999999999999999'", Limit(1),
                   "148148146814814804"},
        ChoiceCase{"limit_one_wide_value_up", "12345678901234567 1/999999999999999999'",
                   Limit(1, kUp), "148148146814814805"},
        ChoiceCase{"limit_two_down", "0.75", Limit(2, kDown), "1/2"},
        ChoiceCase{"limit_two_negative_tie", "-0.25", Limit(2), "0"},
        ChoiceCase{"largest_limit_pi_nearest", "3.14159265358979323", Limit(kMax),
                   "1726375805/549522486"},
        ChoiceCase{"largest_limit_pi_down", "3.14159265358979323", Limit(kMax, kDown),
                   "5836536324/1857827213"},
        ChoiceCase{"largest_limit_pi_up", "3.14159265358979323", Limit(kMax, kUp),
                   "1726375805/549522486"},
        ChoiceCase{"largest_limit_eighteen_digits_down", "0.123456789012345678", Limit(kMax, kDown),
                   "97393689/788888888"},
        ChoiceCase{"largest_limit_eighteen_digits_up", "0.123456789012345678", Limit(kMax, kUp),
                   "234567899/1899999999"},
        ChoiceCase{"largest_limit_large_whole", "12345678.9012345678", Limit(kMax),
                   "3011141219813309/243902441"},
        ChoiceCase{"largest_limit_own_answer", "1/2147483647", Limit(kMax, kDown), "1/2147483647"},
        ChoiceCase{"largest_limit_own_answer_up", "1/2147483646", Limit(kMax, kUp),
                   "1/2147483646"}));

// A nearest tie here goes away from zero and the denominator plays no part: 1/32 is half a
// sixteenth and gives 1/16, and -1/32 gives -1/16. Reduction comes after the choice, as in 27/64,
// which is 13.5 thirty-seconds, becomes 14/32 and is written 7/16. At the largest step 0.5 is
// 1073741823.5 steps, so down and nearest differ by one.
INSTANTIATE_TEST_SUITE_P(
    StepMode, Chooses,
    testing::Values(
        ChoiceCase{"seventh_sixteenths", "0.142857", Step(16), "1/8"},
        ChoiceCase{"seventh_thirty_seconds", "0.142857", Step(32), "5/32"},
        ChoiceCase{"seventh_sixty_fourths", "0.142857", Step(64), "9/64"},
        ChoiceCase{"half_goes_away_from_zero", "1/32", Step(16), "1/16"},
        ChoiceCase{"negative_half_goes_away_from_zero", "-1/32", Step(16), "-1/16"},
        ChoiceCase{"half_down", "1/32", Step(16, kDown), "0"},
        ChoiceCase{"half_up", "1/32", Step(16, kUp), "1/16"},
        ChoiceCase{"midpoint_reduced", "27/64", Step(32), "7/16"},
        ChoiceCase{"candidate_every_way", "0.5", Step(64, kDown), "1/2"},
        ChoiceCase{"near_one_carries", "0.99", Step(16), "1"},
        ChoiceCase{"near_one_down", "0.99", Step(16, kDown), "15/16"},
        ChoiceCase{"negative_down", "-0.3", Step(4, kDown), "-1/2"},
        ChoiceCase{"negative_up", "-0.3", Step(4, kUp), "-1/4"},
        ChoiceCase{"negative_nearest", "-0.3", Step(4), "-1/4"},
        ChoiceCase{"step_two_tie", "0.25", Step(2), "1/2"},
        ChoiceCase{"odd_step_tie", "0.5", Step(3), "2/3"},
        ChoiceCase{"step_one_whole_inches", "2.49", Step(1), "2"},
        ChoiceCase{"step_one_half_away_from_zero", "-2.5", Step(1), "-3"},
        ChoiceCase{"step_one_up", "0.001", Step(1, kUp), "1"},
        ChoiceCase{"step_one_wide_value", "12345678901234567 1/999999999999999999'", Step(1, kUp),
                   "148148146814814805"},
        ChoiceCase{"largest_step_tie", "0.5", Step(kMax), "1073741824/2147483647"},
        ChoiceCase{"largest_step_down", "0.5", Step(kMax, kDown), "1073741823/2147483647"},
        ChoiceCase{"large_whole_part", "12345678901234567.5", Step(16), "24691357802469135/2"},
        // The value times the step past a word's quotient, on either side of a half.
        ChoiceCase{"large_whole_part_power_of_two_step", "12345678901234567.5", Step(1u << 30),
                   "24691357802469135/2"},
        ChoiceCase{"large_whole_part_power_of_two_step_up", "12345678901234567.3",
                   Step(1u << 30, kUp), "3314017945482480036138189/268435456"},
        ChoiceCase{"below_half_step_is_zero", "0.01", Step(16), "0"},
        ChoiceCase{"below_half_step_up", "0.01", Step(16, kUp), "1/16"}));

// Ties go away from zero as in step mode, and the answers are compared as reduced fractions, not
// as decimals. One third rounded up at 18 places is 333333333333333334 over 10 to the 18th, and
// halving both terms gives the expected text.
INSTANTIATE_TEST_SUITE_P(
    DecimalMode, Chooses,
    testing::Values(ChoiceCase{"half_away_from_zero", "2.5", Places(0), "3"},
                    ChoiceCase{"negative_half_away_from_zero", "-2.5", Places(0), "-3"},
                    ChoiceCase{"negative_down", "-2.5", Places(0, kDown), "-3"},
                    ChoiceCase{"negative_up", "-2.5", Places(0, kUp), "-2"},
                    ChoiceCase{"eighth_two_places", "0.125", Places(2), "13/100"},
                    ChoiceCase{"eighth_two_places_down", "0.125", Places(2, kDown), "3/25"},
                    ChoiceCase{"third_eighteen_places", "1/3", Places(18),
                               "333333333333333333/1000000000000000000"},
                    ChoiceCase{"third_eighteen_places_up", "1/3", Places(18, kUp),
                               "166666666666666667/500000000000000000"},
                    ChoiceCase{"tenth_up_no_places", "0.1", Places(0, kUp), "1"},
                    ChoiceCase{"tenth_down_no_places", "0.1", Places(0, kDown), "0"},
                    ChoiceCase{"candidate_every_way", "0.25", Places(2, kUp), "1/4"},
                    ChoiceCase{"millimetres_exact", "1mm", Places(6), "3937/100000"}));

// Down and up bracket the value, nearest is the closer, and a scan of every denominator finds
// the same fractions, for every fraction p/q with q up to 40 and every limit up to 16.
TEST(LimitMode, AgreesWithAScanOfEveryDenominator) {
  // The scan starts at 2 because its tie rule compares denominators. With a limit of 1 both are 1,
  // and it would pick the upper neighbour, 0 for -1/2, where the chooser gives -1.
  for (std::uint32_t limit = 2; limit <= 16; ++limit) {
    for (long q = 1; q <= 40; ++q) {
      // The range takes in negative values, zero, whole numbers and unreduced fractions such as
      // 2/4.
      for (long p = -2 * q; p <= 2 * q; ++p) {
        // The scan: for each denominator h, the numerators next to p/q on either side.
        long bestDownN = 0, bestDownD = 0, bestUpN = 0, bestUpD = 0;
        for (long h = 1; h <= static_cast<long>(limit); ++h) {
          // Division truncates toward zero, which is too high for a negative value: -1/3 with h =
          // 1 gives 0, and the next line lowers it to -1.
          long m = (p * h) / q;
          if (m * q > p * h) --m;  // floor
          // Fractions are compared by cross products, which is exact. The comparison is strict, so
          // an equal fraction found later does not replace the first: 1/2 stays when 2/4 comes up,
          // and the denominator that settles ties below is the smallest one.
          if (bestDownD == 0 || m * bestDownD > bestDownN * h) bestDownN = m, bestDownD = h;
          // An exact hit is its own upper neighbour, so down and up then agree.
          const long up = m * q == p * h ? m : m + 1;
          if (bestUpD == 0 || up * bestUpD < bestUpN * h) bestUpN = up, bestUpD = h;
        }
        const ondrel::core::Rational value = ondrel::core::MakeRational(
            p < 0, ondrel::core::BigNatural(static_cast<std::uint64_t>(p < 0 ? -p : p)),
            ondrel::core::BigNatural(static_cast<std::uint64_t>(q)));
        const auto text = [](long n, long d) {
          const ondrel::core::Rational r = ondrel::core::MakeRational(
              n < 0, ondrel::core::BigNatural(static_cast<std::uint64_t>(n < 0 ? -n : n)),
              ondrel::core::BigNatural(static_cast<std::uint64_t>(d)));
          return ExactText(r);
        };
        const std::string where =
            std::to_string(p) + "/" + std::to_string(q) + " limit " + std::to_string(limit);
        const std::string down = ExactText(ondrel::core::Choose(value, Limit(limit, kDown)));
        const std::string up = ExactText(ondrel::core::Choose(value, Limit(limit, kUp)));
        ASSERT_EQ(down, text(bestDownN, bestDownD)) << where;
        ASSERT_EQ(up, text(bestUpN, bestUpD)) << where;
        // Nearest: the closer; an exact tie to the smaller denominator.
        const long dDown = p * bestDownD - bestDownN * q;  // (x - down) * q * bestDownD
        const long dUp = bestUpN * q - p * bestUpD;
        // The two distances are scaled by different denominators, so each is multiplied by the
        // other's to be comparable. For 5/12 with a limit of 3, the neighbours 1/3 and 1/2 give
        // dDown = 3 and dUp = 2, then 3 * 2 = 2 * 3: a tie, which goes to 1/2.
        const long lhs = dDown * bestUpD, rhs = dUp * bestDownD;
        const std::string nearest = ExactText(ondrel::core::Choose(value, Limit(limit)));
        const std::string expected = lhs < rhs             ? down
                                     : rhs < lhs           ? up
                                     : bestDownD < bestUpD ? down
                                                           : up;
        ASSERT_EQ(nearest, expected) << where;
      }
    }
  }
}

// The widest values the reader builds (18 digits in every number, feet beside inches, 36
// places) go through every mode at its widest, and the error columns, within the exact
// arithmetic: no refusal, and down <= value <= up.
TEST(Choice, WidestTextsStayExact) {
  // Adjacent literals join, so the first four lines make two texts of feet and inches, and there
  // are five texts in all.
  const char* texts[] = {
      "999999999999999999 999999999999999998/999999999999999999' "
      "999999999999999999 999999999999999996/999999999999999997\"",
      "0.000000000000000000999999999999999999' "
      "999999999999999999 999999999999999996/999999999999999997\"",
      "999999999999999999.' 0.000000000000000000999999999999999999\"", "-999999999999999999/1 m",
      "-0.000000000000000000123456789012345678 mm"};
  // Each mode comes at its widest amount, then at a small one; the loop below replaces the
  // rounding, so each entry is tried three ways.
  const Choice widest[] = {Limit(kMax), Step(kMax), Places(18), Limit(2), Step(3), Places(0)};
  for (const char* text : texts) {
    const ondrel::core::ReadResult r = ondrel::core::Read(text);
    ASSERT_TRUE(r) << text << ": " << Message(r);
    for (const Choice& c : widest) {
      for (const Rounding rounding : {Rounding::Nearest, kDown, kUp}) {
        Choice choice = c;
        choice.rounding = rounding;
        const ondrel::core::ChooseResult chosen = ondrel::core::Choose(r.inches, choice);
        ASSERT_TRUE(chosen) << text;
        const ondrel::core::Rational& answer = chosen.answer;
        std::string error;
        ASSERT_EQ(ondrel::core::AppendError(error, answer, r.inches), ondrel::core::Errc::Ok)
            << text;
        // The difference is answer minus value. Zero does not count as negative, so the check for
        // down must allow it separately, while the check for up already does.
        const ondrel::core::Rational diff = ondrel::core::Subtract(answer, r.inches);
        if (rounding == kDown) {
          EXPECT_TRUE(diff.negative || diff.numerator.IsZero()) << text;
        } else if (rounding == kUp) {
          EXPECT_FALSE(diff.negative) << text;
        }
      }
    }
  }
}

// Zero is refused as a limit or a step, since it would leave no denominator to choose from, but
// zero places is valid and means whole numbers. Choose checks the range itself and reports
// InvalidChoice, so a caller need not ask IsValid first.
TEST(Choice, OutOfRangeAmountsAreRefused) {
  const ondrel::core::Rational half = ValueOf("1/2");
  EXPECT_FALSE(ondrel::core::IsValid(Limit(0)));
  EXPECT_FALSE(ondrel::core::IsValid(Step(0)));
  EXPECT_TRUE(ondrel::core::IsValid(Limit(1)));
  EXPECT_FALSE(ondrel::core::IsValid(Step(kMax + 1u)));
  EXPECT_FALSE(ondrel::core::IsValid(Places(19)));
  EXPECT_TRUE(ondrel::core::IsValid(Places(0)));
  EXPECT_EQ(ondrel::core::Choose(half, Limit(0)).ec, ondrel::core::Errc::InvalidChoice);
}

}  // namespace
