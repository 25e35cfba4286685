#include "branching.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "bound.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

// Past these, a node's patterns are not all tried, and the search proves nothing: the patterns
// a node takes as children, and the steps of their enumeration.
constexpr std::size_t kMostChildren = 4000;
constexpr long kMostEnumerationSteps = 400'000;

class Tree {
 public:
  // `whole` is the problem `in` is a part of: a board that fits a cheaper unlimited bin of it
  // is left out. No plan of `in` costs less than `floor`: once the best meets it, the tree is
  // done.
  Tree(const Instance& whole, const Instance& in, std::int64_t floor, ColumnPool& pool,
       Packing& best, Clock::time_point deadline, const std::function<void()>& improved)
      : whole_(whole),
        in_(in),
        floor_(floor),
        pool_(pool),
        best_(best),
        deadline_(deadline),
        improved_(improved) {
    for (const Item& item : in.items) demand_.push_back(item.demand);
    for (const Bin& bin : in.bins) count_.push_back(bin.limited ? bin.count : 0);
    residual_ = in;
    residual_.part_weight.clear();
    for (Item& item : residual_.items) item.parts.clear();
    fixed_.left.assign(in.items.size(), 0);
  }

  bool Run() {
    Node();
    return !stopped_ && !incomplete_;
  }

 private:
  using Counts = std::vector<std::int64_t>;

  void Better(Packing plan) {
    best_ = std::move(plan);
    if (improved_) improved_();
  }

  void Node() {
    if (stopped_ || best_.cost <= floor_) return;
    if (Clock::now() > deadline_) {
      stopped_ = true;
      return;
    }
    const std::size_t n = in_.items.size();
    std::size_t first = 0;
    while (first < n && demand_[first] == 0) ++first;
    if (first == n) {
      if (fixed_.cost < best_.cost) Better(fixed_);
      return;
    }
    std::int64_t room = best_.cost - fixed_.cost;  // what a cheaper plan leaves for the rest
    if (room <= 0) return;
    const Relaxation r =
        Relax(in_, demand_, count_, pool_, static_cast<double>(room) - 1 + 1e-7, deadline_);
    if (r.outcome == Relaxation::Outcome::Stopped) {
      stopped_ = true;
      return;
    }
    for (std::size_t i = 0; i < n; ++i) residual_.items[i].demand = demand_[i];
    for (std::size_t s = 0; s < in_.bins.size(); ++s) residual_.bins[s].count = count_[s];
    const ExactBound bound = BoundFromDuals(residual_, r.duals);
    if (bound.infeasible || bound.cost >= room) return;
    const Packing rest = FirstPlan(in_, demand_, count_);
    if (rest.Complete() && rest.cost < room) {
      Packing whole = fixed_;
      whole.boards.insert(whole.boards.end(), rest.boards.begin(), rest.boards.end());
      whole.cost += rest.cost;
      Better(std::move(whole));
      room = best_.cost - fixed_.cost;
      if (bound.cost >= room) return;
    }
    const std::vector<std::pair<std::size_t, Counts>> children = Children(first, r);
    for (const auto& [bin, counts] : children) {
      if (stopped_ || best_.cost <= floor_) return;
      if (fixed_.cost + in_.bins[bin].cost >= best_.cost) continue;
      Pattern p{bin, {}};
      for (std::size_t i = 0; i < n; ++i) {
        if (counts[i] == 0) continue;
        p.items.push_back({i, counts[i]});
        demand_[i] -= counts[i];
      }
      if (in_.bins[bin].limited) --count_[bin];
      fixed_.cost += in_.bins[bin].cost;
      fixed_.boards.push_back(std::move(p));
      Node();
      fixed_.boards.pop_back();
      fixed_.cost -= in_.bins[bin].cost;
      if (in_.bins[bin].limited) ++count_[bin];
      for (std::size_t i = 0; i < n; ++i) demand_[i] += counts[i];
    }
  }

  bool OnHand(std::size_t bin) const { return !in_.bins[bin].limited || count_[bin] > 0; }

  // A cheaper unlimited bin that holds `load` makes a board of `bin` one no cheapest plan needs.
  bool Dominated(std::size_t bin, std::int64_t load) const {
    for (const Bin& b : whole_.bins)
      if (!b.limited && b.cost < in_.bins[bin].cost && b.capacity >= load) return true;
    return false;
  }

  // The node's children: the patterns of its relaxation that hold the longest part left, the
  // largest first, then every pattern of every bin that holds it and takes every part left that
  // still fits.
  std::vector<std::pair<std::size_t, Counts>> Children(std::size_t first, const Relaxation& r) {
    const std::size_t n = in_.items.size();
    std::vector<std::pair<std::size_t, Counts>> out;
    std::set<std::pair<std::size_t, Counts>> seen;
    std::vector<std::pair<std::size_t, double>> order = r.solution;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [column, x] : order) {
      const PoolColumn& c = pool_.columns[column];
      if (!OnHand(c.bin) || c.counts[first] == 0 || demand_[first] == 0) continue;
      Counts cut(n, 0);
      std::int64_t load = 0;
      for (std::size_t i = 0; i < n; ++i) {
        cut[i] = std::min(c.counts[i], demand_[i]);
        load += cut[i] * in_.items[i].weight;
      }
      if (Dominated(c.bin, load)) continue;
      if (seen.insert({c.bin, cut}).second) out.push_back({c.bin, std::move(cut)});
    }
    long steps = 0;
    bool capped = false;
    for (std::size_t s = 0; s < in_.bins.size() && !capped; ++s) {
      if (!OnHand(s) || in_.bins[s].capacity < in_.items[first].weight) continue;
      Counts taken(n, 0);
      Enumerate(s, first, first, in_.bins[s].capacity, taken, steps, capped, seen, out);
    }
    incomplete_ = incomplete_ || capped;
    return out;
  }

  void Enumerate(std::size_t bin, std::size_t first, std::size_t j, std::int64_t room,
                 Counts& taken, long& steps, bool& capped,
                 std::set<std::pair<std::size_t, Counts>>& seen,
                 std::vector<std::pair<std::size_t, Counts>>& out) {
    if (capped) return;
    if (++steps > kMostEnumerationSteps || out.size() >= kMostChildren) {
      capped = true;
      return;
    }
    const std::size_t n = in_.items.size();
    if (j == n) {
      for (std::size_t i = first; i < n; ++i)
        if (taken[i] < demand_[i] && in_.items[i].weight <= room) return;  // not full
      const std::int64_t load = in_.bins[bin].capacity - room;
      if (Dominated(bin, load)) return;
      if (seen.insert({bin, taken}).second) out.push_back({bin, taken});
      return;
    }
    const std::int64_t w = in_.items[j].weight;
    const std::int64_t most = std::min(demand_[j], room / w);
    const std::int64_t least = j == first ? 1 : 0;
    for (std::int64_t k = most; k >= least && !capped; --k) {
      taken[j] = k;
      Enumerate(bin, first, j + 1, room - k * w, taken, steps, capped, seen, out);
    }
    taken[j] = 0;
  }

  const Instance& whole_;
  const Instance& in_;
  std::int64_t floor_;
  ColumnPool& pool_;
  Packing& best_;
  Clock::time_point deadline_;
  const std::function<void()>& improved_;
  Instance residual_;
  Counts demand_, count_;
  Packing fixed_;
  bool stopped_ = false, incomplete_ = false;
};

using Counts = std::vector<std::int64_t>;

// Each vector of how many boards of each bin a plan costing at most `budget` may take, maximal:
// no bin's count can grow within the budget and the stock on hand. False past `most` of them or
// `steps` of the enumeration, or when a bin costs nothing and has no end.
bool CountVectors(const Instance& in, std::size_t s, std::int64_t budget, Counts& n,
                  std::vector<Counts>& out, std::size_t most, long& steps) {
  if (--steps < 0) return false;
  const std::size_t m = in.bins.size();
  if (s == m) {
    for (std::size_t t = 0; t < m; ++t) {
      const Bin& b = in.bins[t];
      if (b.cost <= budget && (!b.limited || n[t] < b.count)) return true;  // not maximal
    }
    if (out.size() >= most) return false;
    out.push_back(n);
    return true;
  }
  const Bin& b = in.bins[s];
  if (b.cost <= 0 && !b.limited) return false;
  std::int64_t top = b.cost <= 0 ? b.count : budget / b.cost;
  if (b.limited) top = std::min(top, b.count);
  // The last bin of a maximal vector takes all it can.
  const std::int64_t least = s + 1 == m ? top : 0;
  for (std::int64_t k = top; k >= least; --k) {
    n[s] = k;
    if (!CountVectors(in, s + 1, budget - k * std::max<std::int64_t>(b.cost, 0), n, out, most,
                      steps))
      return false;
  }
  n[s] = 0;
  return true;
}

// The problem with at most `n` boards of each bin.
Instance Limited(const Instance& in, const Counts& n) {
  Instance out = in;
  for (std::size_t s = 0; s < n.size(); ++s) {
    out.bins[s].limited = true;
    out.bins[s].count = n[s];
  }
  return out;
}

// The count vectors searched one by one, and the steps of their enumeration, take at most these.
constexpr std::size_t kMostCountVectors = 2000;
constexpr long kMostCountSteps = 200'000;

}  // namespace

bool BranchAndPrice(const Instance& instance, ColumnPool& pool, Packing& best,
                    Clock::time_point deadline, const std::function<void()>& improved) {
  if (!best.Complete()) return false;
  // Where the bins' costs differ, a cheaper plan takes a whole number of boards of each bin
  // within the cost of the best less one: the relaxation of each such vector of counts, its
  // bins all limited, is closer than the relaxation that mixes the bins in fractions, and many
  // vectors are cut off by it alone; the others are searched with their limits.
  bool differ = false;
  for (const Bin& b : instance.bins) differ = differ || b.cost != instance.bins[0].cost;
  std::vector<Counts> vectors;
  Counts n(instance.bins.size(), 0);
  long steps = kMostCountSteps;
  if (!differ || !CountVectors(instance, 0, best.cost - 1, n, vectors, kMostCountVectors, steps)) {
    Tree tree(instance, instance, 0, pool, best, deadline, improved);
    return tree.Run();
  }
  Counts demand;
  for (const Item& item : instance.items) demand.push_back(item.demand);
  std::int64_t total = 0;
  for (const Item& item : instance.items) total += item.weight * item.demand;
  std::vector<std::pair<std::int64_t, std::size_t>> open;  // bound, vector
  for (std::size_t v = 0; v < vectors.size(); ++v) {
    std::int64_t held = 0;
    for (std::size_t s = 0; s < n.size(); ++s) held += vectors[v][s] * instance.bins[s].capacity;
    if (held < total) continue;
    const Instance limited = Limited(instance, vectors[v]);
    const Relaxation r = Relax(limited, demand, vectors[v], pool,
                               static_cast<double>(best.cost) - 1 + 1e-7, deadline);
    if (r.outcome == Relaxation::Outcome::Stopped) return false;
    const ExactBound bound = BoundFromDuals(limited, r.duals);
    if (bound.infeasible || bound.cost >= best.cost) continue;
    open.push_back({bound.cost, v});
  }
  std::stable_sort(open.begin(), open.end());
  for (const auto& [cost, v] : open) {
    if (cost >= best.cost) continue;
    const Instance limited = Limited(instance, vectors[v]);
    Tree tree(instance, limited, cost, pool, best, deadline, improved);
    if (!tree.Run()) return false;
  }
  return true;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
