// The core's one exact value type: each step gives the same number whether its terms are held on
// machine words or on BigNatural (Widen sends a value that fits words down the wide path), a
// step that cannot be held leaves the value as it was, and zero is never negative.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ondrel/core/internal/exact.h"

namespace {

using ondrel::core::BigNatural;
using ondrel::core::Exact;
using ondrel::core::Rational;

Exact Wide(Exact e) {
  e.Widen();
  return e;
}

std::string Text(const Exact& e) {
  const Rational r = e.ToRational();  // in lowest terms
  std::string text = r.negative ? "-" : "";
  text += r.numerator.ToDecimal();
  text += '/';
  text += r.denominator.ToDecimal();
  return text;
}

enum class Step { Add, Subtract, Multiply, Divide };

bool Apply(Step step, Exact& a, const Exact& b) {
  switch (step) {
    case Step::Add:
      return a.Add(b);
    case Step::Subtract:
      return a.Subtract(b);
    case Step::Multiply:
      return a.Multiply(b);
    case Step::Divide:
      return a.Divide(b);
  }
  return false;
}

struct Case {
  Exact a, b;
  Step step;
  const char* want;
};

TEST(Exact, EveryStepGivesOneNumberOnEitherWidth) {
  constexpr std::uint64_t kTop = ~std::uint64_t{0};
  const Case cases[] = {
      {{1, 2}, {1, 4}, Step::Add, "3/4"},
      {{15, 10}, {25, 100}, Step::Add, "7/4"},  // one denominator a multiple of the other
      {{1, 3}, {1, 2, true}, Step::Add, "-1/6"},
      {{1, 2}, {1, 2}, Step::Subtract, "0/1"},  // zero has no sign
      {{1, 2, true}, {1, 2, true}, Step::Subtract, "0/1"},
      {{kTop, 1}, {kTop, 1}, Step::Add, "36893488147419103230/1"},  // a carry past 64 bits
      {{kTop, 3}, {kTop, 7}, Step::Add, "61489146912365172050/7"},
      {{kTop, kTop - 1},
       {1, kTop},
       Step::Subtract,
       "340282366920938463408034375210639556611/340282366920938463408034375210639556610"},
      {{3, 4}, {2, 3, true}, Step::Multiply, "-1/2"},
      {{kTop, 2}, {kTop, 3}, Step::Multiply, "113427455640312821142160373094783036075/2"},
      {{3, 4}, {3, 8}, Step::Divide, "2/1"},
      {{1, kTop}, {kTop, 1}, Step::Divide, "1/340282366920938463426481119284349108225"},
      {{0, 5}, {7, 3}, Step::Multiply, "0/1"},
  };
  for (const Case& c : cases) {
    for (int widths = 0; widths < 4; ++widths) {
      Exact a = widths & 1 ? Wide(c.a) : c.a;
      const Exact b = widths & 2 ? Wide(c.b) : c.b;
      ASSERT_TRUE(Apply(c.step, a, b)) << c.want;
      EXPECT_EQ(Text(a), c.want) << "widths " << widths;
      EXPECT_FALSE(a.IsZero() && a.Negative());
    }
  }
}

// On words a sum is left over the denominators' least common multiple, not reduced: the chooser
// reads the terms as they are, so they must not depend on how the common factor was found.
TEST(Exact, ASumOnWordsIsOverTheLeastCommonMultiple) {
  struct Terms {
    Exact a, b;
    bool subtract;
    std::uint64_t n, d;
    bool negative;
  };
  const Terms cases[] = {
      {{1, 8}, {1, 1000}, false, 126, 1000, false},  // twos alone in common
      {{5, 12}, {7, 12}, false, 12, 12, false},      // like denominators kept as they are
      {{1, 6}, {1, 6}, false, 2, 6, false},
      {{475, 127}, {586, 10}, false, 475 * 10 + 586 * 127, 1270, false},  // coprime
      {{3, 1270}, {1, 2}, false, 638, 1270, false},
      {{1, 15}, {1, 45}, false, 4, 45, false},           // one odd part a multiple of the other
      {{1, 45}, {1, 15}, false, 4, 45, false},           // and the other way about
      {{7, 127000}, {1, 625}, true, 981, 635000, true},  // 5^3 in common, the difference negative
      {{1, 96}, {1, 40}, false, 17, 480, false},
      {{0, 5}, {1, 3}, true, 1, 3, true},   // zero takes the other's terms
      {{2, 6}, {0, 7}, true, 2, 6, false},  // and leaves them as they are
  };
  for (const Terms& c : cases) {
    Exact a = c.a;
    ASSERT_TRUE(c.subtract ? a.Subtract(c.b) : a.Add(c.b));
    ASSERT_TRUE(a.OnWords());
    EXPECT_EQ(a.WordNumerator(), c.n) << c.d;
    EXPECT_EQ(a.WordDenominator(), c.d);
    EXPECT_EQ(a.Negative(), c.negative) << c.d;
  }
}

TEST(Exact, ScaleAndReduceOnEitherWidth) {
  for (const bool wide : {false, true}) {
    Exact mm;
    mm.AssignDecimal(127, 1);  // 12.7 mm
    if (wide) mm.Widen();
    ASSERT_TRUE(mm.Scale(5, 127));
    EXPECT_EQ(Text(mm), "1/2");
    mm.Reduce();
    EXPECT_TRUE(mm.OnWords());  // lowest terms fit words again
    EXPECT_EQ(mm.WordNumerator(), 1u);
    EXPECT_EQ(mm.WordDenominator(), 2u);
  }
  Exact places;
  places.AssignDecimal(5, 36);  // past 10^19: BigNatural from the start
  EXPECT_FALSE(places.OnWords());
  EXPECT_EQ(Text(places), "1/200000000000000000000000000000000000");
}

// A result too wide for BigNatural is refused, and the value keeps what it held.
TEST(Exact, AStepThatCannotBeHeldChangesNothing) {
  Exact big(false, ondrel::core::Pow10(110), BigNatural(1));
  const std::string before = Text(big);
  for (const Step step : {Step::Multiply, Step::Divide}) {
    Exact other(false, ondrel::core::Pow10(100), BigNatural(1));
    if (step == Step::Divide) other = Exact(false, BigNatural(1), ondrel::core::Pow10(100));
    Exact a = big;
    EXPECT_FALSE(Apply(step, a, other));
    EXPECT_EQ(Text(a), before);
  }
  Exact fine(false, BigNatural(1), ondrel::core::Pow10(115));
  Exact sum = big;
  EXPECT_FALSE(sum.Add(fine));  // a denominator of 10^115 times 10^110 leaves 384 bits
  EXPECT_EQ(Text(sum), before);
}

}  // namespace
