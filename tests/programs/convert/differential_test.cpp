// ondrel-convert against the window's core, ondrel::window::answer::Solve, on the window's own
// plain forms (decimals of up to 15 significant digits, fractions, mixed numbers) in limit mode and
// in steps of 16, 32 and 64, rounding to nearest. The values chosen must agree, except where the
// window writes its own forms or where its extended arithmetic decides a near tie differently; each
// such near tie is shown here to be decided exactly on ondrel-convert's side.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ondrel/core/chooser.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"
#include "ondrel/test_support/run_program.h"
#include "ondrel/window/answer/solve.h"

namespace {

using ondrel::core::BigNatural;
using ondrel::core::Rational;
using ondrel::test_support::ProgramRun;
using ondrel::test_support::RunProgram;

const std::string kProgram = ONDREL_CONVERT;

struct Mode {
  bool step;
  std::uint32_t amount;
};

const Mode kModes[] = {{false, 2},    {false, 7},    {false, 10}, {false, 64}, {false, 100},
                       {false, 1000}, {false, 4096}, {true, 16},  {true, 32},  {true, 64}};

// |a| compared with |b|: negative, zero or positive.
int CompareMagnitude(const Rational& a, const Rational& b) {
  const BigNatural x = a.numerator * b.denominator, y = b.numerator * a.denominator;
  return x < y ? -1 : y < x ? 1 : 0;
}

// The window's plain forms, from a fixed seed so that every run tests the same texts.
std::vector<std::string> Texts() {
  std::mt19937_64 rng(20261222);
  std::vector<std::string> texts;
  const auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
  };
  for (int i = 0; i < 3000; ++i) {  // decimals, 1 to 15 significant digits
    const int whole = static_cast<int>(rng() % 4);
    const int places = 1 + static_cast<int>(rng() % (15 - whole));
    std::string w = whole == 0 ? "0" : std::to_string(1 + rng() % 9) + digits(whole - 1);
    texts.push_back(w + "." + digits(places));
  }
  for (int i = 0; i < 1500; ++i) {  // fractions and mixed numbers
    const std::uint64_t d = 1 + rng() % (i % 3 == 0 ? 100 : 1000000);
    const std::uint64_t n = 1 + rng() % (2 * d);
    const std::string fraction = std::to_string(n) + "/" + std::to_string(d);
    // After a whole number only a proper fraction is read.
    const std::string proper = std::to_string(1 + n % (d - 1 + (d == 1))) + "/" + std::to_string(d);
    const bool mixed = i % 2 != 0 && d > 1;
    texts.push_back(mixed ? std::to_string(1 + rng() % 999) + " " + proper : fraction);
  }
  // Midpoints between neighbouring candidates, the ties that extended arithmetic sees near.
  for (const Mode& m : kModes) {
    for (int i = 0; i < 150; ++i) {
      const std::uint64_t d = 2 + rng() % 5000;
      const Rational x = ondrel::core::MakeRational(
          false, BigNatural(rng() % (3 * d) + (i % 2) * d * (rng() % 1000)), BigNatural(d));
      ondrel::core::Choice down;
      down.mode = m.step ? ondrel::core::Mode::Step : ondrel::core::Mode::Limit;
      down.limit = down.step = m.amount;
      down.rounding = ondrel::core::Rounding::Down;
      ondrel::core::Choice up = down;
      up.rounding = ondrel::core::Rounding::Up;
      const Rational lo = ondrel::core::Choose(x, down).answer;
      const Rational hi = ondrel::core::Choose(x, up).answer;
      if (lo == hi) continue;
      const Rational mid = ondrel::core::Reduced(ondrel::core::MakeRational(
          false, lo.numerator * hi.denominator + hi.numerator * lo.denominator,
          lo.denominator * hi.denominator * BigNatural(2)));
      BigNatural whole, rest;
      ondrel::core::DivMod(mid.numerator, mid.denominator, whole, rest);
      const std::string fraction = rest.ToDecimal() + "/" + mid.denominator.ToDecimal();
      texts.push_back(whole.IsZero() ? fraction : whole.ToDecimal() + " " + fraction);
    }
  }
  return texts;
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The window's "9 2/2" as "10": after a whole number the shop reader takes only a proper
// fraction.
std::string OneAsWhole(const std::string& text) {
  const std::size_t blank = text.rfind(' ');
  const std::size_t slash = text.rfind('/');
  if (blank == std::string::npos || slash == std::string::npos || slash < blank) return text;
  if (text.substr(blank + 1, slash - blank - 1) != text.substr(slash + 1)) return text;
  const std::string whole = text.substr(0, blank);
  const bool negative = !whole.empty() && whole[0] == '-';
  return std::string(negative ? "-" : "")
      .append(std::to_string(std::stoull(whole.substr(negative)) + 1));
}

TEST(Differential, AgreesWithTheWindowExceptItsFormsAndNearTies) {
  const std::vector<std::string> texts = Texts();
  std::string input;
  for (const std::string& t : texts) input += t + "\n";

  long cases = 0, same = 0, twoOverTwo = 0, oneOverH = 0, nearTies = 0;
  for (const Mode& m : kModes) {
    const std::string option =
        std::string(m.step ? "--step=" : "--limit=").append(std::to_string(m.amount));
    const ProgramRun run = RunProgram(kProgram, {option}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> answers = Lines(run.out);
    ASSERT_EQ(answers.size(), texts.size());
    const ondrel::window::answer::ReportSettings settings{static_cast<std::int32_t>(m.amount),
                                                          m.step, false, 6};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ++cases;
      std::vector<std::string> shown;
      const auto window =
          ondrel::window::answer::Solve(texts[i], settings, ondrel::window::answer::Separators{},
                                        [&](const std::string& s) { shown.push_back(s); });
      ASSERT_TRUE(window.has_value() && shown.empty()) << texts[i];
      // The window's two blanks in its mixed numbers read as one; 2/2 and 1/1 read as one.
      std::string windowText = *window;
      if (const auto at = windowText.find("  "); at != std::string::npos) windowText.erase(at, 1);
      if (windowText.find("2/2") != std::string::npos) ++twoOverTwo;
      const ondrel::core::ReadResult w = ondrel::core::Read(OneAsWhole(windowText));
      const ondrel::core::ReadResult s = ondrel::core::Read(answers[i]);
      const ondrel::core::ReadResult x = ondrel::core::Read(texts[i]);
      ASSERT_TRUE(w && s && x) << texts[i] << " | " << *window << " | " << answers[i];
      if (CompareMagnitude(w.inches, s.inches) == 0) {
        ++same;
        continue;
      }
      const std::string where =
          option + " " + texts[i] + ": window " + *window + ", ondrel-convert " + answers[i];
      const Rational windowError = ondrel::core::Subtract(w.inches, x.inches);
      const Rational shopError = ondrel::core::Subtract(s.inches, x.inches);
      const int closer = CompareMagnitude(shopError, windowError);
      // The window never writes 0/h in limit mode: below 1/(2L) it writes 1/L where the exact
      // nearest is the whole number.
      BigNatural whole, rest;
      ondrel::core::DivMod(s.inches.numerator, s.inches.denominator, whole, rest);
      const bool windowNeverZero =
          !m.step && rest.IsZero() && closer <= 0 && windowText.find(" 1/") != std::string::npos;
      const bool windowNeverZeroBelowOne =
          !m.step && rest.IsZero() && closer <= 0 && windowText.rfind("1/", 0) == 0;
      if (windowNeverZero || windowNeverZeroBelowOne) {
        ++oneOverH;
        continue;
      }
      // Otherwise only a near tie may differ: both answers lie within 2^-60 (relative) of the
      // same distance from the exact value, and ondrel-convert's is the closer or wins the tie by
      // its rule.
      ASSERT_LE(closer, 0) << where << ": ondrel-convert's answer is not the closer";
      if (closer == 0) {
        const bool rule = m.step ? CompareMagnitude(s.inches, w.inches) > 0  // away from zero
                                 : s.inches.denominator < w.inches.denominator;
        ASSERT_TRUE(rule) << where << ": an exact tie decided against its rule";
      }
      const Rational gap = ondrel::core::Subtract(
          ondrel::core::MakeRational(false, windowError.numerator, windowError.denominator),
          ondrel::core::MakeRational(false, shopError.numerator, shopError.denominator));
      // gap * 2^60 <= max(1, x): far below what the window's 64-bit significand can tell.
      const BigNatural& xn = x.inches.numerator;
      const BigNatural& xd = x.inches.denominator;
      ASSERT_LE(gap.numerator * BigNatural(std::uint64_t{1} << 60) * xd,
                gap.denominator * (xn < xd ? xd : xn))
          << where << ": not a near tie";
      ++nearTies;
    }
  }
  std::printf(
      "%ld cases: %ld the same value (%ld of them written 2/2 by the window), %ld where "
      "the window writes 1/h for 0, %ld near ties decided exactly\n",
      cases, same, twoOverTwo, oneOverH, nearTies);
  EXPECT_GT(nearTies, 0) << "the midpoints are there to produce near ties";
  RecordProperty("near_ties", static_cast<int>(nearTies));
}

}  // namespace
