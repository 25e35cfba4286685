#include "relaxation.h"

#include <algorithm>
#include <cmath>

#include "knapsack.h"
#include "simplex.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

// The columns one round may add from a bin's knapsack table beside its best.
constexpr int kMorePatterns = 8;

bool ColumnPool::Add(PoolColumn column) {
  auto [at, fresh] = seen.try_emplace({column.bin, column.counts}, columns.size());
  if (!fresh) return false;
  columns.push_back(std::move(column));
  return true;
}

Relaxation Relax(const Instance& in, const std::vector<std::int64_t>& demand,
                 const std::vector<std::int64_t>& count, ColumnPool& pool, double enough,
                 Clock::time_point deadline) {
  const std::size_t n = in.items.size(), m = in.bins.size();
  Relaxation out;
  out.duals.assign(n, 0.0);
  // Rows: the items still wanted, then the limited bins.
  std::vector<long> row(n, -1), limitRow(m, -1);
  std::vector<double> rhs, limits;
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < n; ++i) {
    if (demand[i] <= 0) continue;
    row[i] = static_cast<long>(rhs.size());
    rhs.push_back(static_cast<double>(demand[i]));
    wanted.push_back(i);
  }
  for (std::size_t s = 0; s < m; ++s) {
    if (!in.bins[s].limited) continue;
    limitRow[s] = static_cast<long>(limits.size());
    limits.push_back(static_cast<double>(count[s]));
  }
  if (wanted.empty()) {
    out.outcome = Relaxation::Outcome::Optimal;
    return out;
  }
  double top = 1;
  for (const Bin& b : in.bins) top = std::max(top, static_cast<double>(b.cost));
  CoverLp lp(rhs, limits, top * 1e6);
  std::vector<std::size_t> lpToPool;
  std::map<std::pair<std::size_t, std::vector<std::int64_t>>, bool> inLp;
  auto addToLp = [&](std::size_t p) {
    const PoolColumn& c = pool.columns[p];
    if (in.bins[c.bin].limited && count[c.bin] == 0) return false;
    std::vector<std::int64_t> cut(n, 0);
    std::vector<double> cover(rhs.size(), 0.0);
    bool any = false;
    for (const std::size_t i : wanted) {
      cut[i] = std::min(c.counts[i], demand[i]);
      cover[static_cast<std::size_t>(row[i])] = static_cast<double>(cut[i]);
      any = any || cut[i] > 0;
    }
    if (!any || !inLp.try_emplace({c.bin, cut}, true).second) return false;
    lp.AddColumn(static_cast<double>(in.bins[c.bin].cost), cover,
                 static_cast<int>(limitRow[c.bin]));
    lpToPool.push_back(p);
    return true;
  };
  for (std::size_t p = 0; p < pool.columns.size(); ++p) addToLp(p);
  // One column of each item alone, as many as fit, on each bin: a start for every row.
  for (std::size_t s = 0; s < m; ++s) {
    for (const std::size_t i : wanted) {
      const std::int64_t fit = std::min(demand[i], in.bins[s].capacity / in.items[i].weight);
      if (fit <= 0) continue;
      PoolColumn c{s, std::vector<std::int64_t>(n, 0)};
      c.counts[i] = fit;
      pool.Add(c);
      auto at = pool.seen.find({s, c.counts});
      addToLp(at->second);
    }
  }
  std::vector<KnapsackItem> items(n);
  for (std::size_t i = 0; i < n; ++i)
    items[i] = {in.items[i].weight, std::max<std::int64_t>(0, demand[i])};
  std::vector<double> profit(n, 0.0);
  std::vector<std::int64_t> counts;
  // The duals of the best Lagrangian bound so far, which need not be the last LP's.
  std::vector<double> centre;
  double centreBound = -1;
  for (;;) {
    const CoverLp::Outcome o = lp.Solve(deadline);
    if (o == CoverLp::Outcome::Stopped) return out;
    const std::vector<double> y = lp.Duals();
    for (std::size_t i = 0; i < n; ++i)
      profit[i] = row[i] >= 0 ? std::max(0.0, y[static_cast<std::size_t>(row[i])]) : 0.0;
    out.value = lp.Objective();
    out.solution.clear();
    for (std::size_t k = 0; k < lp.Columns(); ++k) {
      const double x = lp.Value(k);
      if (x > 1e-9) out.solution.push_back({lpToPool[k], x});
    }
    // Short of columns, the artificial ones' duals price the patterns that cover what they
    // cover: the relaxation is infeasible only when no pattern is worth its cost at them.
    const bool short_of_columns = o == CoverLp::Outcome::Infeasible;
    // Price every bin: a column whose worth at the duals is above its bin's cost (and the
    // bin's own dual) joins the LP. A quick search that finds one is enough for the round; when
    // every bin was priced exactly, the best patterns give the Lagrangian bound
    // lambda sum(d pi) - sum over limited bins of u max(0, lambda K - c), lambda the tightest
    // unlimited bin's cost over its best pattern's worth.
    bool added = false, exact = true;
    double worth = 0;
    for (const std::size_t i : wanted) worth += profit[i] * static_cast<double>(demand[i]);
    double lambda = 1;
    std::vector<double> best(m, 0.0);
    for (std::size_t s = 0; s < m; ++s) {
      if (in.bins[s].limited && count[s] == 0) continue;
      const double mu = limitRow[s] >= 0
                            ? std::max(0.0, -y[rhs.size() + static_cast<std::size_t>(limitRow[s])])
                            : 0.0;
      const double cost = static_cast<double>(in.bins[s].cost);
      const double threshold = (cost + mu) * (1 + 1e-9) + 1e-9;
      bool proven = false;
      std::vector<std::vector<std::int64_t>> more;
      best[s] = BestPattern(items, profit, in.bins[s].capacity, counts, proven, {}, threshold,
                            &more, kMorePatterns);
      exact = exact && proven;
      if (best[s] > threshold) more.push_back(counts);
      for (std::vector<std::int64_t>& pattern : more) {
        PoolColumn c{s, std::move(pattern)};
        pool.Add(c);
        auto at = pool.seen.find({s, c.counts});
        if (addToLp(at->second)) added = true;
      }
      if (!in.bins[s].limited && best[s] > 0) lambda = std::min(lambda, cost / best[s]);
    }
    if (exact) {
      double bound = lambda * worth;
      for (std::size_t s = 0; s < m; ++s)
        if (in.bins[s].limited)
          bound -= static_cast<double>(count[s]) *
                   std::max(0.0, lambda * best[s] - static_cast<double>(in.bins[s].cost));
      if (bound > centreBound) {
        centreBound = bound;
        centre = profit;
      }
    }
    out.bound = std::max(out.bound, centreBound);
    out.duals = centre.empty() ? profit : centre;
    // Costs are whole numbers, so once the bound's ceiling meets the LP's, no further round
    // can raise the bound on a plan: the tail of column generation is skipped.
    const bool settled = std::ceil(out.bound - 1e-7) >= std::ceil(out.value - 1e-7);
    if (!added && short_of_columns && out.bound < enough) {
      out.duals = profit;
      out.outcome = Relaxation::Outcome::Infeasible;
      return out;
    }
    if (!added || settled || out.bound >= enough) {
      out.outcome = Relaxation::Outcome::Optimal;
      return out;
    }
    if (Clock::now() > deadline) return out;
  }
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
