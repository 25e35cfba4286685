// The machine-word answers of --calc results and the sums of plain decimals against the exact
// path they stand in for: the evaluator, the chooser and the writers must give the very same
// bytes in every mode and rounding, negative values and unreduced terms included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ondrel/core/chooser.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/writers.h"
#include "plain_answer.h"
#include "plain_sum.h"

namespace {

using ondrel::core::Choice;
using ondrel::core::Mode;
using ondrel::core::Rounding;
using ondrel::core::WordValue;

// MakeRational brings the terms to lowest, so {3, 6, true} reaches the exact path as -1/2 while
// AppendWordAnswer is given 3/6 as it stands. Equal bytes from both then also show that a common
// factor left in the words changes no answer.
ondrel::core::Rational ToRational(const WordValue& v) {
  return ondrel::core::MakeRational(v.negative, ondrel::core::BigNatural(v.numerator),
                                    ondrel::core::BigNatural(v.denominator));
}

// Choose picks the answer under the mode and rounding, and the mode alone decides the writer: a
// decimal with the choice's places and a point, or else a fraction. The check is an EXPECT because
// an ASSERT cannot be used in a function that returns a value.
std::string ExactAnswer(const ondrel::core::Rational& value, const Choice& choice) {
  const ondrel::core::ChooseResult chosen = ondrel::core::Choose(value, choice);
  EXPECT_TRUE(chosen);
  std::string out;
  if (choice.mode == Mode::Decimal) {
    ondrel::core::AppendDecimal(out, chosen.answer, static_cast<int>(choice.places), '.');
  } else {
    ondrel::core::AppendFraction(out, chosen.answer);
  }
  return out;
}

// Terms below 2^62, of every width, with a common factor now and then, and the edges.
std::vector<WordValue> Values() {
  // 2^62 - 1 is the widest term tried. Alone, over 1, under 1 and over itself, it puts each side
  // of the fraction at the edge.
  constexpr std::uint64_t kTop = (std::uint64_t{1} << 62) - 1;
  std::vector<WordValue> values = {
      {0, 1, false},    {1, 2, true},         {3, 6, true},       {5, 10, false},
      {kTop, 1, true},  {1, kTop, true},      {kTop, kTop, true}, {kTop - 1, kTop, false},
      {25, 1000, true}, {2500, 100000, false}};
  std::mt19937_64 rng(29);
  for (int i = 0; i < 3000; ++i) {
    // Each width is drawn first, from 1 to 62 bits, so short terms come as often as long ones;
    // plain 64-bit draws would hardly ever give a small number. The shifts below then lie between
    // 2 and 63, never the 64 that C++ leaves undefined.
    const int nBits = 1 + static_cast<int>(rng() % 62), dBits = 1 + static_cast<int>(rng() % 62);
    // Setting the lowest bit keeps the denominator from being zero. It also makes it odd, so an
    // even common factor can only come from the scaling below or from the fixed edges above.
    std::uint64_t n = rng() >> (64 - nBits), d = (rng() >> (64 - dBits)) | 1;
    // The bounds keep the scaled terms under 2^62: a numerator below 2^40 times 1000 stays below
    // 2^50, and a denominator below 2^20 stays below 2^30.
    if (i % 5 == 0 && n < (std::uint64_t{1} << 40) && d < (std::uint64_t{1} << 20)) {
      n *= 1000;
      d *= 1000;
    }
    // A zero numerator is never marked negative, so no value here is a minus zero.
    values.push_back({n, d, n != 0 && rng() % 2 == 0});
  }
  return values;
}

TEST(WordAnswer, SameBytesAsTheExactPath) {
  // After the mode come the limit, the step and the places, and a mode's unused fields are filled
  // with 1 only to reach a later one: {Mode::Step, 1, 64} is a step of 64, {Mode::Decimal, 1, 1,
  // 3} is three places.
  const Choice choices[] = {
      {Mode::Limit, 1},         {Mode::Limit, 2},          {Mode::Limit, 100},
      {Mode::Limit, 65536},     {Mode::Limit, 2147483647}, {Mode::Step, 1, 1},
      {Mode::Step, 1, 64},      {Mode::Step, 1, 10},       {Mode::Step, 1, 2147483647},
      {Mode::Decimal, 1, 1, 0}, {Mode::Decimal, 1, 1, 3},  {Mode::Decimal, 1, 1, 18},
  };
  for (const WordValue& value : Values()) {
    // The choice is copied, not referenced, because the rounding is written into it for each of
    // the three passes.
    for (Choice choice : choices) {
      for (const Rounding r : {Rounding::Nearest, Rounding::Down, Rounding::Up}) {
        choice.rounding = r;
        std::string words;
        ondrel::core::AppendWordAnswer(value, choice, '.', words);
        ASSERT_EQ(words, ExactAnswer(ToRational(value), choice))
            << (value.negative ? "-" : "") << value.numerator << "/" << value.denominator
            << " mode " << static_cast<int>(choice.mode) << " limit " << choice.limit << " step "
            << choice.step << " places " << choice.places << " rounding " << static_cast<int>(r);
      }
    }
  }
}

// Each sum's value is the evaluator's: the value the answer is chosen for, the kinds aside, which
// with bare values in inches change no answer.
void ExpectEvaluatorsValue(const std::string& text) {
  // The sum's terms may share a factor while the evaluator's value is compared in lowest terms, so
  // the sum is reduced first. A failed ASSERT leaves only this function, and the caller's loop
  // goes on to its next text.
  WordValue sum;
  ASSERT_TRUE(ondrel::core::ReadPlainSum(text, {}, sum)) << text;
  const ondrel::core::ExpressionResult e = ondrel::core::Evaluate(text);
  ASSERT_TRUE(e) << text;
  EXPECT_EQ(ondrel::core::Reduced(ToRational(sum)), e.value) << text;
}

TEST(PlainSum, SameValueAsTheEvaluator) {
  for (const char* text : {"1 + 2",
                           "0.5 - 1",
                           "1 - 1",
                           "25.36803 - 16.63 - 43.946464 + 94.9412",
                           ".5 + 3.",
                           "999999999999999999 + 999999999999999999",
                           "0.000000001 - 999999999",
                           "7   -   2.25",
                           "1 + 2 ",
                           "3 - 1/2",
                           "3 1/2 + 1",
                           "1 + 1/2",
                           "1\" + 2",
                           "1 + 2 mm",
                           "5' - 3\"",
                           "86 1/8 - 9' 2\" - 53.312 + 16 + 7' 9\"",
                           "12.7 mm + 1' 3-1/2\"",
                           "0.5 - 2 3/4 + 1.25",
                           "4' 2\" - 34 - 73 1/4 + 82 - 4' 2\"",
                           "2 ft - 1 in + 3 cm",
                           "1.5 m - 1000 mm"}) {
    ExpectEvaluatorsValue(text);
  }
}

// Flat sums of every operand form the reader takes on words, decimals among them, against the
// evaluator.
TEST(PlainSum, RandomShopSumsAreTheEvaluators) {
  std::mt19937 random(20);
  // Draws one operand in the forms of decimal, mixed number, feet and inches, feet and inches with
  // a half, millimetres, or bare fraction.
  const auto operand = [&]() -> std::string {
    const auto n = [&](unsigned below) { return std::to_string(random() % below); };
    switch (random() % 6) {
      case 0:
        return n(100) + "." + n(1000000);
      case 1: {
        // The denominator is a power of two from 2 to 64 and the numerator an odd number below it,
        // so the fraction is proper and already in lowest terms: for 8 the numerators are 1, 3, 5
        // and 7.
        const unsigned d = 2u << (random() % 6);
        return n(100) + " " + std::to_string(1 + 2 * (random() % (d / 2))) + "/" +
               std::to_string(d);
      }
      case 2:
        return n(10) + "' " + n(12) + "\"";
      case 3:
        return n(10) + "'-" + n(12) + " 1/2\"";
      case 4:
        return n(1000) + " mm";
      default:  // now and then terms whose sums leave the words
        // Seven times in eight the denominator is at most 999; otherwise it may reach 999999999,
        // and a few such terms soon push the common denominator past 2^62.
        return n(999) + "/" + std::to_string(1 + random() % (random() % 8 ? 999 : 999999999));
    }
  };
  int taken = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = operand();
    // One to five further operands are joined on, so a sum has two to six.
    for (int k = 1 + random() % 5; k > 0; --k) text += (random() % 2 ? " + " : " - ") + operand();
    WordValue sum;
    // A refusal is no failure here, since the reader may leave a wide sum to the evaluator.
    // Counting the sums it does take keeps the test from passing with nothing compared.
    if (!ondrel::core::ReadPlainSum(text, {}, sum)) continue;
    ++taken;
    const ondrel::core::ExpressionResult e = ondrel::core::Evaluate(text);
    ASSERT_TRUE(e) << text;
    EXPECT_EQ(ondrel::core::Reduced(ToRational(sum)), e.value) << text;
  }
  EXPECT_GT(taken, 2000);  // most stay on words
}

// Anything else, and a sum whose terms would leave 2^62, is the evaluator's to read.
TEST(PlainSum, LeavesEverythingElseToTheEvaluator) {
  // The last lines are well formed but too wide. 4611686018427387.904 over 1000 has the numerator
  // 2^62 exactly, one past the widest allowed. In the final sum the first two terms fit over about
  // 3 * 10^18, and the third, sharing no factor with them, would need about 3 * 10^36.
  for (const char* text : {"",
                           " 1 + 2",
                           "1 +2",
                           "1+ 2",
                           "1 - -2",
                           "1 * 2",
                           "1 x 2",
                           "1 / 2",
                           "(1 + 2)",
                           "1 + 2)",
                           "1 +\t2",
                           "1 + ½",
                           "1 − 2",
                           "3 7 + 1",
                           "5' -3\"",
                           "1 + 2 * 3",
                           "1 + 2 +",
                           "1,5 + 2",
                           "1.2.3 + 4",
                           "1 + 1/0",
                           "1234567890123456789 + 1",
                           "0.000000000000000001 - 999999999999999999",
                           "999999999999999999 + 0.999999999999999999",
                           "4611686018427387 + 4611686018427387.904",
                           "4611686018427387903 1/3 + 1",
                           "1/3 + 1/999999999999999989 + 1/999999999999999967"}) {
    WordValue sum;
    EXPECT_FALSE(ondrel::core::ReadPlainSum(text, {}, sum)) << text;
  }
  // The same text is taken with the default settings in the test above, so it is the millimetres
  // for bare values that make the reader decline.
  WordValue sum;
  EXPECT_FALSE(ondrel::core::ReadPlainSum("1 + 2", {'.', ondrel::core::Unit::Millimetre}, sum));
}

}  // namespace
