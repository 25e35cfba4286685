// The fast limit search against the linear scan: chosen hard cases, a random sample, and a long
// differential run (DISABLED_LongDifferentialRun, see the README).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ondrel/window/answer/limit_search.h"

namespace ondrel::window::answer {

void PrintTo(const Fraction& f, std::ostream* os) {
  *os << f.Numerator << "/" << f.Denominator;
}

}  // namespace ondrel::window::answer

namespace {

using ondrel::window::answer::Fraction;
using ondrel::window::answer::LimitSearch;
using ondrel::window::answer::LinearLimitSearch;

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
constexpr Fraction kStart{7, 9};  // never the answer once a denominator has been tried

std::string Hex(long double f) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", f);
  return text;
}

struct HardCase {
  const char* name;
  std::int32_t limit;
  long double f;
  Fraction expected;
};

void PrintTo(const HardCase& c, std::ostream* os) {
  *os << c.name;
}

// Each expected answer is the linear scan's. The normal run checks the scan only up to a limit of
// 1000001; the long run checks every row.
const HardCase kHardCases[] = {
    {"zero_takes_one_over_the_limit", 100, 0.0L, {1, 100}},
    {"half_of_one_over_the_limit_rounds_to_zero_then_one", 100, 0.005L, {1, 100}},
    {"smallest_subnormal", 100, std::numeric_limits<long double>::denorm_min(), {1, 100}},
    {"tiny_at_the_largest_limit", kLargest, 1e-30L, {1, kLargest}},
    {"two_to_minus_31_is_below_one_over_the_largest_limit", kLargest, 0x1p-31L, {1, kLargest}},
    {"two_to_minus_30_fits_the_largest_limit", kLargest, 0x1p-30L, {1, 1073741824}},
    {"one_shows_as_two_halves", 100, 0.999L, {2, 2}},
    {"tie_at_two_rounds_up_to_even", 2, 0.75L, {2, 2}},
    {"tie_at_two_rounds_down_to_zero_then_one", 2, 0.25L, {1, 2}},
    {"equal_multiple_keeps_the_smaller_denominator", 8, 0.25L, {1, 4}},
    {"limit_equal_to_the_denominator", 4, 0.25L, {1, 4}},
    {"largest_value_below_one_at_the_largest_limit", kLargest, 0xf.fffffffffffffffp-4L, {2, 2}},
    {"convergent_denominator_as_limit", 113, 0.14159265358979L, {16, 113}},
    {"one_below_a_convergent_denominator", 112, 0.14159265358979L, {15, 106}},
    {"midpoint_of_neighbours_rounds_towards_a_third", 4, 5.0L / 12.0L, {1, 3}},
    // At the rounded midpoint of two neighbouring fractions the extended error can pick the
    // one that is farther away in exact arithmetic.
    {"rounding_prefers_the_farther_neighbour", 1000, 0xd.de2d82290cf02e3p-5L, {374, 863}},
    {"rounding_prefers_the_farther_neighbour_limit_1e5",
     100000,
     0xb.54ba9d511c79c3ep-6L,
     {11249, 63537}},
    {"rounding_prefers_the_farther_neighbour_limit_1e8",
     100000000,
     0xd.e488b8df6ae419p-5L,
     {29409763, 67741451}},
    {"rounding_prefers_the_farther_neighbour_largest_limit",
     kLargest,
     0xe.326a5eb7411cc5bp-5L,
     {205057561, 462201291}},
    {"rounding_prefers_the_farther_neighbour_largest_limit_again",
     kLargest,
     0xb.e60b79cb2bad568p-4L,
     {785523315, 1056288952}},
    // Equal extended errors on both sides: the smaller denominator, whichever side it is on.
    {"equal_rounded_errors_keep_the_smaller_upper_denominator",
     1000,
     0xa.dcdeae28e8d1a52p-5L,
     {240, 707}},
    {"equal_rounded_errors_keep_the_smaller_lower_denominator",
     1000,
     0xf.3bc3f64930025p-6L,
     {154, 647}},
    {"equal_rounded_errors_limit_1e5", 100000, 0xf.bc4225da74bc51dp-5L, {22121, 44986}},
    {"equal_rounded_errors_limit_1e8", 100000000, 0xc.086210a4a7d6cc1p-5L, {19979477, 53133611}},
    {"equal_rounded_errors_largest_limit_upper",
     kLargest,
     0xf.3c019a4efcd8dbep-4L,
     {781787774, 821076303}},
    {"equal_rounded_errors_largest_limit_lower",
     kLargest,
     0xb.59659c0f02c364p-4L,
     {917019079, 1292804481}},
    // h * f rounded onto h - 1/2 goes to the even numerator h - 1 although the exact product is
    // nearer h; the two halves, with their own rounding, still win or lose by a hair.
    {"product_rounded_onto_a_half_below", 1000001, 0xf.ffff79c84bc61cbp-4L, {1000000, 1000001}},
    {"product_rounded_onto_a_half", 1000001, 0xf.ffff79c84bc61ccp-4L, {2, 2}},
    {"product_rounded_onto_a_half_limit_1e8",
     100000001,
     0xf.fffffea86712169p-4L,
     {100000000, 100000001}},
    {"product_rounded_onto_a_half_largest_limit_below",
     kLargest,
     0xf.ffffffefffffffdp-4L,
     {kLargest - 1, kLargest}},
    {"product_rounded_onto_a_half_largest_limit", kLargest, 0xf.ffffffefffffffep-4L, {2, 2}},
    {"limit_below_two_keeps_the_start", 1, 0.5L, kStart},
    {"negative_part_follows_the_scan", 4, -0.25L, {-1, 4}},
};

class LimitSearchHardCase : public testing::TestWithParam<HardCase> {};

TEST_P(LimitSearchHardCase, GivesTheScansAnswer) {
  const HardCase& c = GetParam();
  EXPECT_EQ(LimitSearch(c.limit, c.f, kStart), c.expected) << Hex(c.f);
  if (c.limit <= 1000001) {
    EXPECT_EQ(LinearLimitSearch(c.limit, c.f, kStart), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LimitSearchHardCase, testing::ValuesIn(kHardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// splitmix64: each case comes from its own index, so a run splits over threads and repeats.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ULL + 1) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::int64_t Below(std::int64_t n) { return static_cast<std::int64_t>(Next() % n); }
  // Log-uniform in [low, high].
  std::int64_t Spread(std::int64_t low, std::int64_t high) {
    const long double u = static_cast<long double>(Next() >> 11) * 0x1p-53L;
    const auto x = static_cast<std::int64_t>(
        std::exp(std::log(static_cast<long double>(low)) +
                 u * std::log(static_cast<long double>(high) / static_cast<long double>(low))));
    return std::clamp(x, low, high);
  }

 private:
  std::uint64_t state_;
};

struct Case {
  std::int32_t limit;
  long double f;
};

long double Step(long double f, std::int64_t ulps) {
  for (; ulps > 0; --ulps) f = std::nextafter(f, 2.0L);
  for (; ulps < 0; ++ulps) f = std::nextafter(f, -1.0L);
  return f;
}

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

// The fraction after p/q among those with denominators up to limit (p/q in lowest terms).
Fraction RightNeighbour(std::int64_t p, std::int64_t q, std::int64_t limit) {
  // p * q2 = -1 (mod q), then the largest such q2 up to limit.
  std::int64_t r0 = q, r1 = p, x0 = 0, x1 = 1;
  while (r1 != 0) {
    const std::int64_t t = r0 / r1;
    r0 = std::exchange(r1, r0 - t * r1);
    x0 = std::exchange(x1, x0 - t * x1);
  }
  std::int64_t q2 = q == 1 ? 1 : (q - ((x0 % q) + q) % q) % q;
  q2 += (limit - q2) / q * q;
  const std::int64_t p2 = (p * q2 + 1) / q;
  return Fraction{static_cast<std::int32_t>(p2), static_cast<std::int32_t>(q2)};
}

long double ValueFor(Random& r, std::int32_t limit) {
  const std::int64_t kind = r.Below(10);
  long double f = 0;
  switch (kind) {
    case 0:  // uniform in [0, 1)
      f = std::ldexp(static_cast<long double>(r.Next()), -64);
      break;
    case 1: {  // every magnitude, below 1/limit too, down to the subnormals now and then
      const int exponent = r.Below(50) == 0 ? static_cast<int>(r.Below(16445)) + 1
                                            : static_cast<int>(r.Below(72)) + 1;
      f = std::ldexp(static_cast<long double>(r.Next() | (1ULL << 63)), -64 - exponent);
      break;
    }
    case 2:  // near 1
      f = r.Below(2) == 0 ? Step(1.0L, -1 - r.Below(64))
                          : 1.0L - std::ldexp(static_cast<long double>(r.Next()),
                                              -64 - static_cast<int>(r.Below(40)));
      break;
    case 3:
    case 4: {  // at and next to the midpoint of two neighbouring fractions
      const std::int64_t q = 1 + r.Below(limit);
      std::int64_t p = r.Below(q);
      while (Gcd(p, q) != 1) ++p;
      if (p >= q) p = 0;
      const Fraction next = RightNeighbour(p, q, limit);
      f = Step((static_cast<long double>(p) / q +
                static_cast<long double>(next.Numerator) / next.Denominator) /
                   2,
               r.Below(9) - 4);
      break;
    }
    case 5: {  // at and next to the midpoint of m/h and (m + 1)/h
      const std::int64_t h = 1 + r.Below(limit);
      f = Step(static_cast<long double>(2 * r.Below(h) + 1) / static_cast<long double>(2 * h),
               r.Below(5) - 2);
      break;
    }
    case 6: {  // dyadic k / 2^n
      const int n = 1 + static_cast<int>(r.Below(64));
      f = std::ldexp(static_cast<long double>(r.Next() >> (64 - n)), -n);
      break;
    }
    case 7: {  // at and next to a fraction
      const std::int64_t q = 1 + r.Below(2 * static_cast<std::int64_t>(limit));
      f = Step(static_cast<long double>(r.Below(q)) / static_cast<long double>(q), r.Below(7) - 3);
      break;
    }
    default: {  // what the fraction writer passes: eight digits and a tail
      const long double s = static_cast<long double>(r.Below(100000000));
      f = (s + static_cast<long double>(r.Below(1000000)) * 1e-6L) / 100000000.0L;
      break;
    }
  }
  if (!(f >= 0)) f = 0;
  if (!(f < 1)) f = Step(1.0L, -1);
  return f;
}

// Limits mostly small, and half the time next to the denominator of the search's own answer at
// some other limit (a convergent's or semiconvergent's).
Case CaseFor(std::uint64_t index, std::int64_t lowLimit, std::int64_t highLimit) {
  Random r(index);
  auto limit = static_cast<std::int32_t>(r.Spread(lowLimit, highLimit));
  const long double f = ValueFor(r, limit);
  if (r.Below(2) == 0) {
    const auto other = static_cast<std::int32_t>(r.Spread(lowLimit, highLimit));
    const std::int64_t d = LimitSearch(other, f, kStart).Denominator + r.Below(3) - 1;
    limit = static_cast<std::int32_t>(std::clamp<std::int64_t>(d, lowLimit, highLimit));
  }
  return Case{limit, f};
}

struct Batch {
  std::int64_t count;
  std::int64_t lowLimit;
  std::int64_t highLimit;
};

struct Outcome {
  std::int64_t cases = 0;
  std::vector<std::string> mismatches;
};

// Runs the batches' cases on every core, largest limits first.
Outcome Differential(const std::vector<Batch>& batches, const std::vector<Case>& extra) {
  std::vector<std::pair<std::int64_t, std::int64_t>> starts;  // (first index, batch)
  std::int64_t total = 0;
  for (std::size_t b = 0; b < batches.size(); ++b) {
    starts.emplace_back(total, static_cast<std::int64_t>(b));
    total += batches[b].count;
  }
  const std::int64_t all = total + static_cast<std::int64_t>(extra.size());
  std::atomic<std::int64_t> next{0};
  std::mutex lock;
  Outcome outcome;
  auto work = [&] {
    for (;;) {
      const std::int64_t i = next.fetch_add(1);
      if (i >= all) return;
      Case c;
      if (i < static_cast<std::int64_t>(extra.size())) {
        c = extra[i];
      } else {
        const std::int64_t j = i - static_cast<std::int64_t>(extra.size());
        auto at = std::upper_bound(starts.begin(), starts.end(), std::make_pair(j, all)) - 1;
        const Batch& batch = batches[at->second];
        c = CaseFor(static_cast<std::uint64_t>(j), batch.lowLimit, batch.highLimit);
      }
      const Fraction fast = LimitSearch(c.limit, c.f, kStart);
      const Fraction slow = LinearLimitSearch(c.limit, c.f, kStart);
      if (!(fast == slow)) {
        const std::lock_guard<std::mutex> guard(lock);
        outcome.mismatches.push_back(
            "limit " + std::to_string(c.limit) + " f " + Hex(c.f) + ": scan " +
            std::to_string(slow.Numerator) + "/" + std::to_string(slow.Denominator) + ", search " +
            std::to_string(fast.Numerator) + "/" + std::to_string(fast.Denominator));
      }
    }
  };
  const unsigned threads = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  outcome.cases = all;
  return outcome;
}

void ExpectNoMismatch(const Outcome& outcome) {
  std::printf("%lld cases, %zu mismatches\n", static_cast<long long>(outcome.cases),
              outcome.mismatches.size());
  for (std::size_t i = 0; i < outcome.mismatches.size() && i < 50; ++i) {
    ADD_FAILURE() << outcome.mismatches[i];
  }
  EXPECT_TRUE(outcome.mismatches.empty());
}

TEST(LimitSearchDifferential, AgreesWithTheScanOnASample) {
  ExpectNoMismatch(Differential({{1000, 10000, 1000000}, {100000, 2, 2000}}, {}));
}

// At least ten million cases; minutes of work. Run it as the README says.
TEST(LimitSearchDifferential, DISABLED_LongDifferentialRun) {
  std::vector<Case> table;
  for (const HardCase& c : kHardCases) table.push_back(Case{c.limit, c.f});
  ExpectNoMismatch(Differential({{8, 100000000, kLargest},
                                 {3000, 100000, 100000000},
                                 {2000000, 10000, 100000},
                                 {8000000, 2, 10000}},
                                table));
}

}  // namespace
