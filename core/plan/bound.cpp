#include "bound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "knapsack.h"
#include "ondrel/core/internal/rational_arithmetic.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using I128 = __int128;

constexpr double kValueScale = 1 << 30;

// ceil(a / b) for b > 0.
I128 CeilDiv(I128 a, I128 b) {
  const I128 q = a / b;
  return q * b < a ? q + 1 : q;
}

I128 Gcd(I128 a, I128 b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

bool MulAdd(I128& acc, I128 x, I128 y) {  // acc += x * y; false on overflow
  I128 p;
  return !__builtin_mul_overflow(x, y, &p) && !__builtin_add_overflow(acc, p, &acc);
}

Rational Fraction(I128 numerator, I128 denominator, const BigNatural& costScale) {
  if (numerator <= 0) return {};
  return Reduced(MakeRational(false, FromU128(static_cast<unsigned __int128>(numerator)),
                              FromU128(static_cast<unsigned __int128>(denominator)) * costScale));
}

}  // namespace

ExactBound BoundFromDuals(const Instance& in, const std::vector<double>& values) {
  ExactBound out;
  const std::size_t n = in.items.size(), m = in.bins.size();
  out.duals.part_value.assign(in.part_weight.size(), Rational{});
  out.duals.stock_value.assign(m, Rational{});
  double top = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (std::isfinite(values[i])) top = std::max(top, values[i]);
  if (!(top > 0)) return out;
  std::vector<std::int64_t> profit(n);
  std::vector<KnapsackItem> items(n);
  I128 total = 0;  // P: the demands' worth
  for (std::size_t i = 0; i < n; ++i) {
    const double v = std::isfinite(values[i]) && values[i] > 0 ? values[i] / top * kValueScale : 0;
    profit[i] = static_cast<std::int64_t>(std::floor(std::min(v, kValueScale)));
    items[i] = {in.items[i].weight, in.items[i].demand};
    total += I128{profit[i]} * in.items[i].demand;
  }
  std::vector<std::int64_t> best(m);  // K: each bin's most valuable pattern, or more
  for (std::size_t s = 0; s < m; ++s) {
    bool proven = false;
    best[s] = MaxProfit(items, profit, in.bins[s].capacity, proven);
  }
  // The scale lambda = a / b applied to the values: the tightest unlimited bin caps it; below
  // that cap, the bound is concave in lambda with a corner at each limited bin's own ratio.
  bool capped = false;
  I128 capA = 0, capB = 1;
  for (std::size_t s = 0; s < m; ++s) {
    if (in.bins[s].limited || best[s] == 0) continue;
    if (!capped || I128{in.bins[s].cost} * capB < capA * best[s]) {
      capA = in.bins[s].cost;
      capB = best[s];
      capped = true;
    }
  }
  if (!capped) {
    I128 held = 0;
    bool fits = true;
    for (std::size_t s = 0; s < m && fits; ++s)
      if (in.bins[s].limited) fits = MulAdd(held, in.bins[s].count, best[s]);
    if (fits && held < total) {  // a dual ray: the stock on hand cannot hold the demands
      out.infeasible = true;
      return out;
    }
  }
  std::vector<std::pair<I128, I128>> candidates;
  if (capped) candidates.push_back({capA, capB});
  for (std::size_t s = 0; s < m; ++s) {
    if (!in.bins[s].limited || best[s] == 0) continue;
    if (capped && I128{in.bins[s].cost} * capB >= capA * best[s]) continue;
    candidates.push_back({in.bins[s].cost, best[s]});
  }
  I128 bestCeil = 0, bestA = 0, bestB = 1;
  for (const auto& [a, b] : candidates) {
    I128 f = 0;  // b * bound
    if (!MulAdd(f, a, total)) continue;
    bool ok = true;
    for (std::size_t s = 0; s < m && ok; ++s) {
      if (!in.bins[s].limited) continue;
      I128 over = 0;
      ok = MulAdd(over, a, best[s]) && MulAdd(over, -I128{in.bins[s].cost}, b);
      if (ok && over > 0) ok = MulAdd(f, -I128{in.bins[s].count}, over);
    }
    if (!ok || f <= 0) continue;
    const I128 c = CeilDiv(f, b);
    if (c > bestCeil) {
      bestCeil = c;
      bestA = a;
      bestB = b;
    }
  }
  if (bestCeil == 0) return out;
  // Every plan costs a whole number of the stock costs' greatest common divisor.
  I128 unit = 0;
  for (const Bin& bin : in.bins) unit = Gcd(unit, I128{bin.cost});
  if (unit > 1) bestCeil = CeilDiv(bestCeil, unit) * unit;
  out.cost = static_cast<std::int64_t>(std::min<I128>(bestCeil, I128{1} << 62));
  // Each term is below 2^128 and so is its scale: no product here overflows.
  for (std::size_t i = 0; i < n; ++i) {
    const Rational v = Fraction(I128{profit[i]} * bestA, bestB, in.cost_scale);
    for (const std::size_t p : in.items[i].parts) out.duals.part_value[p] = v;
  }
  for (std::size_t s = 0; s < m; ++s) {
    if (!in.bins[s].limited) continue;
    const I128 over = bestA * best[s] - I128{in.bins[s].cost} * bestB;
    out.duals.stock_value[s] = Fraction(over, bestB, in.cost_scale);
  }
  return out;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
