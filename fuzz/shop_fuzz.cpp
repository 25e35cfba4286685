// Fuzzes the shop library: the reader on arbitrary bytes, and the chooser on arbitrary exact
// rationals (from the header, and from every text the reader accepts) with arbitrary limits,
// steps and places. Down and up must bracket the value with no candidate between them, nearest
// must be the closer, a scan of every denominator must agree for small limits, and the reader
// must never skip a character.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "ondrel/core/chooser.h"
#include "ondrel/core/internal/rational_arithmetic.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/writers.h"
#include "require.h"

namespace {

using ondrel::core::BigNatural;
using ondrel::core::Rational;

// flags (1), limit (4), numerator (8), denominator (8), insertion point (2), then the text.
constexpr std::size_t kShopHeader = 23;

// The mode's choice with its parameter n.
ondrel::core::Choice ChoiceOf(ondrel::core::Mode mode, std::uint32_t n) {
  ondrel::core::Choice c;
  c.mode = mode;
  c.limit = c.step = c.places = n;
  return c;
}

// A value too wide for the exact arithmetic of a check: the check is left, a clear refusal.
struct TooWide {};

// The chooser's answer; a refusal for width comes back as TooWide, any other is a finding.
Rational Chosen(const Rational& x, const ondrel::core::Choice& c) {
  const ondrel::core::ChooseResult r = ondrel::core::Choose(x, c);
  if (r.ec == ondrel::core::Errc::TooLarge) throw TooWide();
  FUZZ_REQUIRE(static_cast<bool>(r), "the chooser refused a valid choice");
  return r.answer;
}

// Which side of the midpoint of lo and hi x lies on, in products no wider than x's own terms
// times the candidates' (the differences x - lo and hi - x, subtracted, would not fit).
std::strong_ordering SideOfMidpoint(const Rational& x, const Rational& lo, const Rational& hi) {
  const Rational sum = ondrel::core::Subtract(
      lo, ondrel::core::MakeRational(!hi.negative, hi.numerator, hi.denominator));
  const Rational mid =
      ondrel::core::MakeRational(sum.negative, sum.numerator, sum.denominator * BigNatural(2));
  if (ondrel::core::Overflowed(mid)) throw TooWide();
  return Compare(x, mid);
}

std::string Show(const Rational& r) {
  std::string s;
  ondrel::core::AppendFraction(s, r);
  return s + " (" + (r.negative ? "-" : "") + r.numerator.ToDecimal() + "/" +
         r.denominator.ToDecimal() + ")";
}

// floor(x * h) and whether x * h is whole, for the scan.
BigNatural FloorTimes(const Rational& x, std::uint64_t h, bool& exact) {
  BigNatural q, r;
  ondrel::core::DivMod(x.numerator * BigNatural(h), x.denominator, q, r);
  exact = r.IsZero();
  return q;
}

void CheckLimit(const Rational& x, std::uint32_t limit) {
  const ondrel::core::Choice nearest = ChoiceOf(ondrel::core::Mode::Limit, limit);
  ondrel::core::Choice down = nearest, up = nearest;
  down.rounding = ondrel::core::Rounding::Down;
  up.rounding = ondrel::core::Rounding::Up;
  const Rational lo = Chosen(x, down), hi = Chosen(x, up), near = Chosen(x, nearest);
  const std::string where = Show(x) + " limit " + std::to_string(limit) + ": down " + Show(lo) +
                            ", up " + Show(hi) + ", nearest " + Show(near);
  FUZZ_REQUIRE(Compare(lo, x) <= 0 && Compare(x, hi) <= 0, where);
  FUZZ_REQUIRE(lo.denominator <= BigNatural(limit) && hi.denominator <= BigNatural(limit), where);
  FUZZ_REQUIRE((lo == hi) == (Compare(lo, x) == 0), where);
  if (!(lo == hi)) {
    // Farey neighbours: determinant 1 and denominators that add up beyond the limit, so no
    // fraction with a denominator within the limit lies between them.
    const BigNatural a = hi.numerator * lo.denominator, b = lo.numerator * hi.denominator;
    const bool sameSign =
        lo.negative == hi.negative || lo.numerator.IsZero() || hi.numerator.IsZero();
    if (sameSign) {
      const BigNatural det = a < b ? b - a : a - b;
      FUZZ_REQUIRE(det == BigNatural(1), where + ": not neighbours");
    }
    FUZZ_REQUIRE(lo.denominator + hi.denominator > BigNatural(limit), where + ": a mediant fits");
    // An exact tie goes to the smaller denominator; between two whole numbers (limit 1), away
    // from zero, as whole steps do.
    const std::strong_ordering side = SideOfMidpoint(x, lo, hi);
    const Rational& expected = side < 0                          ? lo
                               : side > 0                        ? hi
                               : lo.denominator < hi.denominator ? lo
                               : hi.denominator < lo.denominator ? hi
                               : x.negative                      ? lo
                                                                 : hi;
    FUZZ_REQUIRE(near == expected, where + ": nearest is not the closer");
  } else {
    FUZZ_REQUIRE(near == lo, where);
  }
  if (limit <= 64) {  // the scan of every denominator
    for (std::uint64_t h = 1; h <= limit; ++h) {
      bool exact = false;
      const BigNatural f =
          FloorTimes(ondrel::core::MakeRational(false, x.numerator, x.denominator), h, exact);
      // The candidates next to |x| with denominator h; signs turn them round for negative x.
      const Rational below = ondrel::core::MakeRational(false, f, BigNatural(h));
      const Rational above =
          ondrel::core::MakeRational(false, exact ? f : f + BigNatural(1), BigNatural(h));
      const Rational low =
          x.negative ? ondrel::core::MakeRational(true, above.numerator, above.denominator) : below;
      const Rational high =
          x.negative ? ondrel::core::MakeRational(true, below.numerator, below.denominator) : above;
      FUZZ_REQUIRE(Compare(low, lo) <= 0,
                   where + ": the scan finds a closer fraction below, /" + std::to_string(h));
      FUZZ_REQUIRE(Compare(high, hi) >= 0,
                   where + ": the scan finds a closer fraction above, /" + std::to_string(h));
    }
  }
}

void CheckMultiples(const Rational& x, ondrel::core::Mode mode, std::uint32_t amount) {
  const ondrel::core::Choice nearest = ChoiceOf(mode, amount);
  ondrel::core::Choice down = nearest, up = nearest;
  down.rounding = ondrel::core::Rounding::Down;
  up.rounding = ondrel::core::Rounding::Up;
  const Rational lo = Chosen(x, down), hi = Chosen(x, up), near = Chosen(x, nearest);
  const BigNatural step = mode == ondrel::core::Mode::Step
                              ? BigNatural(amount)
                              : ondrel::core::Pow10(static_cast<int>(amount));
  const std::string where = Show(x) + " step 1/" + step.ToDecimal() + ": down " + Show(lo) +
                            ", up " + Show(hi) + ", nearest " + Show(near);
  FUZZ_REQUIRE(Compare(lo, x) <= 0 && Compare(x, hi) <= 0, where);
  FUZZ_REQUIRE((step % lo.denominator).IsZero() && (step % hi.denominator).IsZero(), where);
  const Rational gap = ondrel::core::Subtract(hi, lo);
  FUZZ_REQUIRE(gap.numerator.IsZero() == (Compare(lo, x) == 0), where);
  if (!gap.numerator.IsZero()) {
    FUZZ_REQUIRE(gap.numerator * step == gap.denominator, where + ": not one step apart");
    const std::strong_ordering side = SideOfMidpoint(x, lo, hi);
    const Rational& expected = side < 0 ? lo : side > 0 ? hi : x.negative ? lo : hi;
    FUZZ_REQUIRE(near == expected, where + ": nearest is not the closer");
  }
}

// A limit from the input's bytes: small enough for the scan of every denominator when flag 0x10
// is set, anywhere in the whole range otherwise.
std::uint32_t LimitFor(std::uint8_t flags, std::uint32_t raw) {
  return flags & 0x10 ? 1 + raw % 64 : 1 + raw % ondrel::core::kMaxDenominator;  // 1: whole inches
}

void CheckChooser(const Rational& x, std::uint8_t flags, std::uint32_t raw) {
  const std::uint32_t limit = LimitFor(flags, raw);
  try {
    CheckLimit(x, limit);
    CheckMultiples(x, ondrel::core::Mode::Step, limit);
    CheckMultiples(x, ondrel::core::Mode::Decimal, raw % (ondrel::core::kMaxPlaces + 1));
  } catch (const TooWide&) {
    // Allowed: a clear refusal. The values the reader builds never get here (checked below).
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ondrel::fuzz::Header<kShopHeader> h(data, size);
  const std::string_view text = ondrel::fuzz::Rest<kShopHeader>(data, size);
  const std::uint8_t flags = h.Byte(0);
  const std::uint32_t raw = h.Uint(1, 4);
  const std::uint64_t numerator = h.Uint64(5), denominator = h.Uint64(13) | 1;
  CheckChooser(
      ondrel::core::MakeRational(flags & 1, BigNatural(numerator), BigNatural(denominator)), flags,
      raw);

  ondrel::core::ReadOptions options;
  options.decimal_separator = flags & 2 ? ',' : '.';
  options.unit = static_cast<ondrel::core::Unit>((flags >> 2) % 5);
  const ondrel::core::ReadResult r = ondrel::core::Read(text, options);
  if (!r) {
    FUZZ_REQUIRE(r.ptr >= text.data() && r.ptr <= text.data() + text.size() && r.column >= 1 &&
                     static_cast<std::size_t>(r.column) <= text.size() + 1 && !Message(r).empty(),
                 "a fault outside the text: " + std::to_string(r.column));
    return 0;
  }
  // Every value the reader builds fits the exact arithmetic of every choice.
  try {
    CheckLimit(r.inches, LimitFor(flags, raw));
    CheckMultiples(r.inches, ondrel::core::Mode::Step, 1 + raw % ondrel::core::kMaxDenominator);
    CheckMultiples(r.inches, ondrel::core::Mode::Decimal, raw % (ondrel::core::kMaxPlaces + 1));
    std::string error;
    FUZZ_REQUIRE(
        ondrel::core::AppendError(error, Chosen(r.inches, {}), r.inches) == ondrel::core::Errc::Ok,
        "the error of a value read from text is too wide to write");
  } catch (const TooWide&) {
    FUZZ_REQUIRE(false, "a value read from text is too large to choose for");
  }
  // What the writer writes reads back as the same value, unless it needs more digits than a
  // number may have.
  std::string written;
  ondrel::core::AppendFraction(written, r.inches);
  const ondrel::core::ReadResult again = ondrel::core::Read(written);
  FUZZ_REQUIRE(
      again ? Compare(again.inches, r.inches) == 0 : again.ec == ondrel::core::Errc::NumberTooLong,
      "written as " + written);
  // Nothing is skipped: a character that belongs to no notation, put anywhere, is reported at
  // or before the place it stands.
  std::size_t at = h.Uint(21, 2) % (text.size() + 1);
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  const std::string spoiled = std::string(text.substr(0, at)) + "x" + std::string(text.substr(at));
  const ondrel::core::ReadResult bad = ondrel::core::Read(spoiled, options);
  FUZZ_REQUIRE(!bad && static_cast<std::size_t>(bad.ptr - spoiled.data()) <= at,
               "an x at byte " + std::to_string(at) + " was skipped in " + spoiled);
  return 0;
}
