// Rational as a value: MakeRational, Reduced and the core's arithmetic give lowest terms, and
// == and <=> compare numbers, also for terms filled in by hand and for terms near 384 bits, whose
// cross products would not fit.
#include <gtest/gtest.h>

#include <compare>
#include <string>
#include <vector>

#include "ondrel/core/internal/big_natural_arithmetic.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/rational.h"

namespace {

using ondrel::core::BigNatural;
using ondrel::core::MakeRational;
using ondrel::core::Rational;

// The terms as given, not reduced: what a caller filling the fields does.
Rational ByHand(bool negative, BigNatural numerator, BigNatural denominator) {
  // Filling the fields directly goes round MakeRational, which would reduce the terms and drop the
  // sign of zero. Only so can the cases hold 2/4, -0 or a zero denominator.
  Rational r;
  r.negative = negative;
  r.numerator = numerator;
  r.denominator = denominator;
  return r;
}

// Doubles 1 k times. The largest k that fits is 383, which sets the top one of the 384 bits.
BigNatural PowerOfTwo(int k) {
  BigNatural r(1);
  for (int i = 0; i < k; ++i) r = r + r;
  return r;
}

// F(n), the Fibonacci numbers: neighbours' ratios take the most continued-fraction steps.
BigNatural Fibonacci(int n) {
  // The pair starts as F(0) and F(1), and each turn moves it up by one, so a is F(n) at the end
  // and b is F(n + 1). The successor must fit too: F(554) is the last Fibonacci number below
  // 2^384, which makes 553 the largest n that computes no overflow on the way.
  BigNatural a(0), b(1);
  for (int i = 0; i < n; ++i) {
    const BigNatural next = a + b;
    a = b;
    b = next;
  }
  return a;
}

std::string Term(const BigNatural& n) {
  return n.Overflowed() ? "overflow" : n.ToDecimal();  // an overflow has no digits
}

std::string Text(const Rational& r) {
  std::string text = r.negative ? "-" : "";
  text += Term(r.numerator);
  text += '/';
  text += Term(r.denominator);
  return text;
}

// Turns an ordering into a word, so that a failed comparison prints "less" or "greater" and not
// raw bytes.
const char* Name(std::strong_ordering o) {
  return o < 0 ? "less" : o > 0 ? "greater" : "equal";
}

// The expected ordering is that of a against b; the test derives the reverse from it.
struct OrderCase {
  std::string what;
  Rational a, b;
  std::strong_ordering expected;
};

std::vector<OrderCase> OrderCases() {
  // With 2^383 as a term, even doubling it overflows, so these cases cannot be decided by cross
  // multiplication in BigNatural.
  const BigNatural top = PowerOfTwo(383);  // the widest terms are 384 bits
  const BigNatural one(1), two(2), three(3);
  // Each ratio is named after its denominator, so fib550 is F(551)/F(550). Neighbouring ratios
  // differ by just 1 / (F(550) F(551)), about 2^-762, and share a long run of quotients, so the
  // comparison must go deep before it finds a difference.
  const Rational fib550 = ByHand(false, Fibonacci(551), Fibonacci(550));  // F(550) ~ 2^381
  const Rational fib551 = ByHand(false, Fibonacci(552), Fibonacci(551));
  const Rational fib551Negative = ByHand(true, Fibonacci(552), Fibonacci(551));
  const Rational fib550Negative = ByHand(true, Fibonacci(551), Fibonacci(550));
  // The cases go from hand-filled and signed values to terms near the width limit, and end with
  // values that are no number. Those rank above every number whatever their sign, as the negative
  // overflow against 2^383 shows, and equal to one another. In 7/3 against 5/2 the whole parts are
  // both 2, so the remainders 1/3 and 1/2 must decide.
  return {
      {"0.5 and 1/2", ByHand(false, 5, 10), ByHand(false, 1, 2), std::strong_ordering::equal},
      {"2/4 by hand and 1/2", ByHand(false, 2, 4), MakeRational(false, 1, 2),
       std::strong_ordering::equal},
      {"-0 and 0", ByHand(true, 0, 1), Rational{}, std::strong_ordering::equal},
      {"-0/7 and 0/3", ByHand(true, 0, 7), ByHand(false, 0, 3), std::strong_ordering::equal},
      {"-2/4 and -1/2", ByHand(true, 2, 4), ByHand(true, 1, 2), std::strong_ordering::equal},
      {"1/2 and -1/2", MakeRational(false, 1, 2), MakeRational(true, 1, 2),
       std::strong_ordering::greater},
      {"-1/2 and -1/3", MakeRational(true, 1, 2), MakeRational(true, 1, 3),
       std::strong_ordering::less},
      {"-3 and 2", MakeRational(true, 3, 1), MakeRational(false, 2, 1), std::strong_ordering::less},
      {"-1/3 and -0", MakeRational(true, 1, 3), ByHand(true, 0, 1), std::strong_ordering::less},
      {"7/3 and 5/2: like whole parts", MakeRational(false, 7, 3), MakeRational(false, 5, 2),
       std::strong_ordering::less},
      {"-7/3 and -5/2", MakeRational(true, 7, 3), MakeRational(true, 5, 2),
       std::strong_ordering::greater},
      {"3 and 6/2 by hand", MakeRational(false, 3, 1), ByHand(false, 6, 2),
       std::strong_ordering::equal},
      {"(2^383 - 2) / 2^383 by hand and (2^382 - 1) / 2^382", ByHand(false, top - two, top),
       ByHand(false, PowerOfTwo(382) - one, PowerOfTwo(382)), std::strong_ordering::equal},
      {"1 + 1 / (2^383 - 2) and 1 + 1 / (2^383 - 3)", ByHand(false, top - one, top - two),
       ByHand(false, top - two, top - three), std::strong_ordering::less},
      {"-(1 + 1 / (2^383 - 2)) and -(1 + 1 / (2^383 - 3))", ByHand(true, top - one, top - two),
       ByHand(true, top - two, top - three), std::strong_ordering::greater},
      {"2^383 / 3 and 2^383 / 3 + 1 / 3", ByHand(false, top, three),
       ByHand(false, top + one, three), std::strong_ordering::less},
      {"2^383 and 1/2^383", ByHand(false, top, one), ByHand(false, one, top),
       std::strong_ordering::greater},
      // Cassini's identity: F(n) F(n + 2) - F(n + 1)^2 = (-1)^(n + 1).
      {"F(551)/F(550) and F(552)/F(551)", fib550, fib551, std::strong_ordering::greater},
      {"-F(551)/F(550) and -F(552)/F(551)", fib550Negative, fib551Negative,
       std::strong_ordering::less},
      {"F(552)/F(551) and F(553)/F(552)", fib551, ByHand(false, Fibonacci(553), Fibonacci(552)),
       std::strong_ordering::less},
      {"a zero denominator is no number, after every number", ByHand(false, 1, 0),
       ByHand(false, top, one), std::strong_ordering::greater},
      {"an overflow is no number, after every number", ByHand(true, ondrel::core::Overflow(), 1),
       ByHand(false, top, one), std::strong_ordering::greater},
      {"no numbers are equal", ByHand(false, 1, 0), ByHand(true, 2, ondrel::core::Overflow()),
       std::strong_ordering::equal},
  };
}

TEST(Rational, ComparesNumbersNotTerms) {
  for (const OrderCase& c : OrderCases()) {
    SCOPED_TRACE(c.what + ": " + Text(c.a) + " and " + Text(c.b));
    EXPECT_STREQ(Name(Compare(c.a, c.b)), Name(c.expected));
    EXPECT_STREQ(Name(c.a <=> c.b), Name(c.expected));
    // Swapping the operands must mirror the result, and 0 <=> c.expected gives that mirror: less
    // becomes greater, and equal stays equal.
    EXPECT_STREQ(Name(Compare(c.b, c.a)), Name(0 <=> c.expected));
    EXPECT_EQ(c.a == c.b, c.expected == 0);
    // Holds for the entries that are no number too: unlike a floating-point NaN, 1/0 equals itself
    // here.
    EXPECT_EQ(c.a, c.a);
  }
}

// The value under test is computed while the table is built, so given already holds the result of
// the named operation.
struct TermsCase {
  std::string what;
  Rational given;
  Rational lowest;  // the terms expected, field by field
};

TEST(Rational, MakeRationalReducedAndArithmeticGiveLowestTerms) {
  const BigNatural top = PowerOfTwo(383);
  // These two serve as operands and as expected results further down, which is sound because the
  // first entries check MakeRational itself against terms filled in by hand.
  const Rational half = MakeRational(false, 1, 2), third = MakeRational(false, 1, 3);
  // Several operands come unreduced or give a common factor on the way: 2/4 * 2/3 is 4/12 before
  // it is brought to 1/3. A zero denominator is left alone, so 4/0 stays 4/0 and does not become
  // 1/0.
  const std::vector<TermsCase> cases = {
      {"MakeRational 6/4", MakeRational(false, 6, 4), ByHand(false, 3, 2)},
      {"MakeRational -0/5", MakeRational(true, 0, 5), ByHand(false, 0, 1)},
      {"MakeRational -10/5", MakeRational(true, 10, 5), ByHand(true, 2, 1)},
      {"MakeRational 2^383 / 2^380", MakeRational(false, top, PowerOfTwo(380)),
       ByHand(false, 8, 1)},
      {"Reduced -12/18", Reduced(ByHand(true, 12, 18)), ByHand(true, 2, 3)},
      {"Reduced -0/9", Reduced(ByHand(true, 0, 9)), ByHand(false, 0, 1)},
      {"Reduced keeps a zero denominator", Reduced(ByHand(false, 4, 0)), ByHand(false, 4, 0)},
      {"Sum 1/6 + 1/3", ondrel::core::Sum(MakeRational(false, 1, 6), third), half},
      {"Sum 0 + 2/4 by hand", ondrel::core::Sum(Rational{}, ByHand(false, 2, 4)), half},
      {"Subtract 3/4 - 1/4",
       ondrel::core::Subtract(MakeRational(false, 3, 4), MakeRational(false, 1, 4)), half},
      {"Subtract 1/2 - 1/2", ondrel::core::Subtract(half, half), Rational{}},
      {"Product 2/4 by hand * 2/3",
       ondrel::core::Product(ByHand(false, 2, 4), MakeRational(false, 2, 3)), third},
      {"Quotient 1/6 / -1/2",
       ondrel::core::Quotient(MakeRational(false, 1, 6), MakeRational(true, 1, 2)),
       MakeRational(true, 1, 3)},
      {"Negated 0", ondrel::core::Negated(Rational{}), Rational{}},
  };
  for (const TermsCase& c : cases) {
    SCOPED_TRACE(c.what + ": " + Text(c.given));
    // The fields are compared one by one because == on Rational compares values and would accept
    // 2/4 where 1/2 is wanted, or -0 for 0.
    EXPECT_EQ(c.given.negative, c.lowest.negative);
    EXPECT_EQ(c.given.numerator, c.lowest.numerator);
    EXPECT_EQ(c.given.denominator, c.lowest.denominator);
  }
}

}  // namespace
