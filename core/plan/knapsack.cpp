#include "knapsack.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ondrel/core/gcd.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using I128 = __int128;

constexpr std::int64_t kSmallTable = 2'000'000;
constexpr std::int64_t kQuickNodes = 20'000;
// The table holds one value a unit of capacity: at most 32 MB of them.
constexpr std::int64_t kWidestTable = std::int64_t{1} << 22;

// The items worth taking, each with its weight and capacity divided by their common divisor
// and its bound cut to what fits.
template <typename P>
struct Reduced {
  std::vector<std::size_t> index;  // into the caller's items
  std::vector<std::int64_t> weight, bound;
  std::vector<P> profit;
  std::int64_t capacity = 0;
};

template <typename P>
Reduced<P> Reduce(const std::vector<KnapsackItem>& items, const std::vector<P>& profits,
                  std::int64_t capacity) {
  Reduced<P> r;
  std::int64_t g = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!(profits[i] > 0) || items[i].weight > capacity || items[i].bound <= 0) continue;
    r.index.push_back(i);
    r.weight.push_back(items[i].weight);
    r.bound.push_back(std::min(items[i].bound, capacity / items[i].weight));
    r.profit.push_back(profits[i]);
    g = Gcd(g, items[i].weight);
  }
  r.capacity = capacity;
  if (g > 1) {
    for (auto& w : r.weight) w /= g;
    r.capacity = capacity / g;
  }
  return r;
}

// Whether item a has more profit per weight than b; exact for whole profits.
template <typename P>
bool Denser(P pa, std::int64_t wa, P pb, std::int64_t wb) {
  if constexpr (std::is_integral_v<P>) {
    return I128{pa} * wb > I128{pb} * wa;
  } else {
    return pa * static_cast<double>(wb) > pb * static_cast<double>(wa);
  }
}

template <typename P>
struct Search {
  const Reduced<P>& r;
  std::vector<std::size_t> order;  // densest first
  std::vector<std::int64_t> take, best;
  P bestValue{};
  std::int64_t nodes = 0, limit = 0;
  bool gaveUp = false;

  // Dantzig's bound on what items from `k` on add in `room`; exact (rounded down) for whole
  // profits.
  P Bound(std::size_t k, std::int64_t room) const {
    P extra{};
    for (; k < order.size(); ++k) {
      const std::size_t i = order[k];
      const std::int64_t n = std::min(r.bound[i], room / r.weight[i]);
      extra += static_cast<P>(n) * r.profit[i];
      room -= n * r.weight[i];
      if (n < r.bound[i]) {
        if constexpr (std::is_integral_v<P>) {
          extra += static_cast<P>(I128{room} * r.profit[i] / r.weight[i]);
        } else {
          extra += static_cast<double>(room) * r.profit[i] / static_cast<double>(r.weight[i]);
        }
        break;
      }
    }
    return extra;
  }

  void Run(std::size_t k, std::int64_t room, P value) {
    if (gaveUp) return;
    if (++nodes > limit) {
      gaveUp = true;
      return;
    }
    if (value > bestValue) {
      bestValue = value;
      best = take;
    }
    if (k == order.size()) return;
    P bound = Bound(k, room);
    if constexpr (std::is_integral_v<P>) {
      if (value + bound <= bestValue) return;
    } else {
      if (value + bound <= bestValue * (1 + 1e-12) + 1e-12) return;
    }
    const std::size_t i = order[k];
    const std::int64_t most = std::min(r.bound[i], room / r.weight[i]);
    for (std::int64_t n = most; n >= 0 && !gaveUp; --n) {
      take[i] = n;
      Run(k + 1, room - n * r.weight[i], value + static_cast<P>(n) * r.profit[i]);
    }
    take[i] = 0;
  }
};

template <typename P>
P BranchAndBound(const Reduced<P>& r, std::vector<std::int64_t>& counts, bool& proven,
                 std::int64_t nodes, P& upper) {
  Search<P> s{r, {}, {}, {}, P{}, 0, nodes, false};
  s.order.resize(r.weight.size());
  std::iota(s.order.begin(), s.order.end(), std::size_t{0});
  std::stable_sort(s.order.begin(), s.order.end(), [&](std::size_t a, std::size_t b) {
    return Denser(r.profit[a], r.weight[a], r.profit[b], r.weight[b]);
  });
  s.take.assign(r.weight.size(), 0);
  s.best = s.take;
  upper = s.Bound(0, r.capacity);
  s.Run(0, r.capacity, P{});
  counts = s.best;
  proven = !s.gaveUp;
  return s.bestValue;
}

// 0/1 dynamic programming over the items split into binary pieces (1, 2, 4, ..., the rest), with
// a bit for each piece and capacity when the pattern is wanted.
// With `more`, also the best patterns of the smaller capacities where the best worth steps
// down, each worth more than `enough`, up to `most` of them: other good columns from one table.
template <typename P>
P Table(const Reduced<P>& r, std::vector<std::int64_t>* counts,
        std::vector<std::vector<std::int64_t>>* more = nullptr, P enough = P{}, int most = 0) {
  struct Piece {
    std::size_t item;
    std::int64_t copies;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < r.weight.size(); ++i) {
    std::int64_t left = r.bound[i];
    for (std::int64_t c = 1; left > 0; c *= 2) {
      const std::int64_t n = std::min(c, left);
      pieces.push_back({i, n});
      left -= n;
    }
  }
  const auto width = static_cast<std::size_t>(r.capacity) + 1;
  std::vector<P> value(width, P{});
  std::vector<std::uint64_t> chosen;
  const std::size_t words = (width + 63) / 64;
  if (counts) chosen.assign(pieces.size() * words, 0);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const auto w = static_cast<std::size_t>(pieces[k].copies * r.weight[pieces[k].item]);
    if (w >= width) continue;
    const P p = static_cast<P>(pieces[k].copies) * r.profit[pieces[k].item];
    for (std::size_t c = width - 1; c >= w; --c) {
      const P with = value[c - w] + p;
      if (with > value[c]) {
        value[c] = with;
        if (counts) chosen[k * words + c / 64] |= std::uint64_t{1} << (c % 64);
      }
      if (c == w) break;
    }
  }
  auto pattern = [&](std::size_t c, std::vector<std::int64_t>& out) {
    out.assign(r.weight.size(), 0);
    for (std::size_t k = pieces.size(); k-- > 0;) {
      if (chosen[k * words + c / 64] >> (c % 64) & 1) {
        out[pieces[k].item] += pieces[k].copies;
        c -= static_cast<std::size_t>(pieces[k].copies * r.weight[pieces[k].item]);
      }
    }
  };
  if (counts) pattern(width - 1, *counts);
  if (counts && more) {
    for (std::size_t c = width - 1; c-- > 0 && most > 0;) {
      if (!(value[c] > enough)) break;
      if (!(value[c] < value[c + 1])) continue;
      more->emplace_back();
      pattern(c, more->back());
      --most;
    }
  }
  return value[width - 1];
}

template <typename P>
std::int64_t Cells(const Reduced<P>& r) {
  std::int64_t pieces = 0;
  for (const std::int64_t b : r.bound)
    pieces += 64 - __builtin_clzll(static_cast<unsigned long long>(b));
  return pieces * (r.capacity + 1);
}

template <typename P>
P Solve(const std::vector<KnapsackItem>& items, const std::vector<P>& profits,
        std::int64_t capacity, std::vector<std::int64_t>* counts, bool& proven,
        const KnapsackLimits& limits, bool upperOnFailure, P enough,
        std::vector<std::vector<std::int64_t>>* more = nullptr, int most = 0) {
  const Reduced<P> r = Reduce(items, profits, capacity);
  if (counts) counts->assign(items.size(), 0);
  proven = true;
  if (r.weight.empty()) return P{};
  std::vector<std::int64_t> local;
  P value;
  // A few parts a board, as most cut lists have, take branch and bound a handful of nodes; the
  // table is the fallback where they do not, and branch and bound again beyond its size.
  const std::int64_t cells = Cells(r);
  P upper{};
  bool quick = false;
  if (cells > kSmallTable) value = BranchAndBound(r, local, quick, kQuickNodes, upper);
  if (quick) {
  } else if (cells > kSmallTable && value > enough) {
    proven = false;
  } else if (cells <= limits.cells && r.capacity < kWidestTable) {
    std::vector<std::vector<std::int64_t>> found;
    value = Table(r, counts ? &local : nullptr, more ? &found : nullptr, enough, most);
    for (std::size_t j = 0; more && j < found.size(); ++j) {
      std::vector<std::int64_t> full(items.size(), 0);
      for (std::size_t k = 0; k < found[j].size(); ++k) full[r.index[k]] = found[j][k];
      more->push_back(std::move(full));
    }
  } else {
    value = BranchAndBound(r, local, proven, limits.nodes, upper);
    if (!proven && upperOnFailure) return upper;
  }
  if (counts) {
    for (std::size_t k = 0; k < local.size(); ++k) (*counts)[r.index[k]] = local[k];
  }
  return value;
}

}  // namespace

double BestPattern(const std::vector<KnapsackItem>& items, const std::vector<double>& profits,
                   std::int64_t capacity, std::vector<std::int64_t>& counts, bool& proven,
                   const KnapsackLimits& limits, double enough,
                   std::vector<std::vector<std::int64_t>>* more, int most) {
  return Solve(items, profits, capacity, &counts, proven, limits, false, enough, more, most);
}

std::int64_t MaxProfit(const std::vector<KnapsackItem>& items,
                       const std::vector<std::int64_t>& profits, std::int64_t capacity,
                       bool& proven, const KnapsackLimits& limits) {
  return Solve(items, profits, capacity, nullptr, proven, limits, true,
               std::numeric_limits<std::int64_t>::max());
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
