/*
 * Restates a Problem in whole numbers. ScaleOf checks signs and counts, joins the denominators of
 * the lengths, kerf and trim into one scale, then converts each value by it, giving TooLarge for
 * one that does not come out below kMaxScaled. Parts of equal weight become one item, while bins
 * stay in stock order, so a bin's index is its stock's. After a fault the instance may be partly
 * filled and must not be used.
 */
#include "instance.h"

#include <algorithm>
#include <map>

#include "ondrel/core/internal/rational_arithmetic.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

BigNatural Lcm(const BigNatural& a, const BigNatural& b) {
  // Dividing first keeps the numbers small: for 4 and 6, 4 / 2 * 6 = 12.
  return a / Gcd(a, b) * b;
}

// value * scale, which must be a whole number below kMaxScaled; false otherwise.
bool ScaledValue(const Rational& value, const BigNatural& scale, std::int64_t& out) {
  // The sign is not looked at, so callers must refuse negative values first, as ScaleOf does. For
  // example, 3/8 at scale 16 is 48 / 8 = 6, while at scale 4 it leaves a remainder and fails.
  const BigNatural product = value.numerator * scale;
  BigNatural q, r;
  DivMod(product, value.denominator, q, r);
  if (!r.IsZero() || !q.FitsU64() || q.ToU64() >= static_cast<std::uint64_t>(kMaxScaled))
    return false;
  out = static_cast<std::int64_t>(q.ToU64());
  return true;
}

// The shortest whole offcut at least `keep` long; one no board can leave when there is none.
std::int64_t KeepScaled(const Rational& keep, const BigNatural& scale) {
  if (keep.numerator.IsZero()) return 0;
  BigNatural q, r;
  DivMod(keep.numerator * scale, keep.denominator, q, r);
  // `keep` has no share in the scale, so it may fall between units: 1/3 at scale 8 is 8 / 3,
  // rounded up to 3, since 2 units would be too short.
  if (!r.IsZero()) q = q + BigNatural(1);
  if (!q.FitsU64() || q.ToU64() > static_cast<std::uint64_t>(kMaxScaled)) return kMaxScaled;
  return static_cast<std::int64_t>(q.ToU64());
}

// A common denominator too wide for BigNatural is an overflow, which ScaledValue refuses: no
// scaled length is made from it.
Fault ScaleOf(const Problem& problem, Instance& in) {
  if (problem.parts.empty()) return Fault::NoParts;
  if (problem.stock.empty()) return Fault::NoStock;
  std::uint64_t total = 0;
  for (const Part& part : problem.parts) {
    if (part.length.negative || part.length.numerator.IsZero()) return Fault::NotPositive;
    // Written as a subtraction because total + count could wrap for a huge count; `total` never
    // passes kMaxParts, so this cannot.
    if (part.count > kMaxParts - total) return Fault::TooManyParts;
    total += part.count;
  }
  for (const Stock& stock : problem.stock) {
    if (stock.length.negative || stock.length.numerator.IsZero()) return Fault::NotPositive;
    if (problem.costed && stock.cost.negative) return Fault::NotPositive;
  }
  if (problem.kerf.negative || problem.trim.negative || problem.keep.negative)
    return Fault::NotPositive;
  if (total == 0) return Fault::NoParts;

  BigNatural scale(1);
  // Reduced first, so that 4/8 adds a denominator of 2 rather than 8 and the scaled values stay
  // small.
  auto join = [&](const Rational& r) { scale = Lcm(scale, Reduced(r).denominator); };
  for (const Part& part : problem.parts) join(part.length);
  for (const Stock& stock : problem.stock) join(stock.length);
  join(problem.kerf);
  join(problem.trim);
  in.length_scale = MakeRational(false, BigNatural(1), scale);

  std::int64_t kerf = 0, trim = 0;
  if (!ScaledValue(problem.kerf, scale, kerf) || !ScaledValue(problem.trim, scale, trim))
    return Fault::TooLarge;
  // With no trim there is no squaring cut, so no kerf is charged for one.
  const std::int64_t squaring = trim > 0 ? trim + kerf : 0;
  in.kerf = kerf;
  in.keep = KeepScaled(problem.keep, scale);

  in.part_weight.clear();
  std::map<std::int64_t, std::size_t, std::greater<>> byWeight;
  in.items.clear();
  for (std::size_t p = 0; p < problem.parts.size(); ++p) {
    std::int64_t length = 0;
    if (!ScaledValue(problem.parts[p].length, scale, length)) return Fault::TooLarge;
    const std::int64_t weight = length + kerf;
    // Pushed before parts with a count of zero are skipped, to keep one entry for each of
    // Problem::parts.
    in.part_weight.push_back(weight);
    if (problem.parts[p].count == 0) continue;
    auto [at, fresh] = byWeight.try_emplace(weight, 0);
    if (fresh) {
      at->second = in.items.size();
      in.items.push_back({weight, 0, {}});
    }
    Item& item = in.items[at->second];
    item.demand += static_cast<std::int64_t>(problem.parts[p].count);
    item.parts.push_back(p);
  }
  // The indices in `byWeight` go stale here, so merging must be finished first.
  std::stable_sort(in.items.begin(), in.items.end(),
                   [](const Item& a, const Item& b) { return a.weight > b.weight; });

  BigNatural costScale(1);
  if (problem.costed) {
    for (const Stock& stock : problem.stock)
      costScale = Lcm(costScale, Reduced(stock.cost).denominator);
  }
  in.cost_scale = costScale;
  in.bins.clear();
  for (const Stock& stock : problem.stock) {
    Bin bin;
    std::int64_t length = 0;
    if (!ScaledValue(stock.length, scale, length)) return Fault::TooLarge;
    // A length of 96 with kerf 1/8 and trim 1/2 at scale 8 gives 768 + 1 - 5 = 764. A trim longer
    // than the board gives zero, not a negative capacity.
    bin.capacity = std::max<std::int64_t>(0, length + kerf - squaring);
    if (problem.costed && !ScaledValue(stock.cost, costScale, bin.cost)) return Fault::TooLarge;
    bin.limited = stock.limited;
    // Capped before the cast to a signed type; no plan needs more boards than there are parts.
    bin.count = static_cast<std::int64_t>(std::min<std::uint64_t>(stock.count, kMaxParts));
    in.bins.push_back(bin);
  }
  return Fault::None;
}

}  // namespace

Fault Scale(const Problem& problem, Instance& instance) {
  return ScaleOf(problem, instance);
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
