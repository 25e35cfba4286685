#include "search.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "branching.h"
#include "tie_breaks.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using I128 = __int128;

constexpr std::size_t kEnumerationParts = 30;
constexpr int kDivesBeforeEnumeration = 8;
constexpr int kDivesBeforeBranching = 12;

std::vector<std::int64_t> Demands(const Instance& in) {
  std::vector<std::int64_t> d;
  for (const Item& item : in.items) d.push_back(item.demand);
  return d;
}

std::vector<std::int64_t> Counts(const Instance& in) {
  std::vector<std::int64_t> c;
  for (const Bin& bin : in.bins) c.push_back(bin.limited ? bin.count : 0);
  return c;
}

bool Better(const Packing& a, const Packing& b) {
  if (a.Complete() != b.Complete()) return a.Complete();
  if (a.cost != b.cost) return a.cost < b.cost;
  return a.boards.size() < b.boards.size();
}

// Fixes `copies` boards of a pool column, cut to what is still wanted and to the stock on hand.
void Fix(const Instance& in, const PoolColumn& column, std::int64_t copies,
         std::vector<std::int64_t>& demand, std::vector<std::int64_t>& count, Packing& fixed) {
  for (std::int64_t k = 0; k < copies; ++k) {
    if (in.bins[column.bin].limited && count[column.bin] == 0) return;
    Pattern p{column.bin, {}};
    for (std::size_t i = 0; i < demand.size(); ++i) {
      const std::int64_t n = std::min(column.counts[i], demand[i]);
      if (n > 0) p.items.push_back({i, n});
    }
    if (p.items.empty()) return;
    for (const auto& [i, n] : p.items) demand[i] -= n;
    if (in.bins[column.bin].limited) --count[column.bin];
    fixed.cost += in.bins[column.bin].cost;
    fixed.boards.push_back(std::move(p));
  }
}

Packing Joined(Packing fixed, const Packing& rest) {
  fixed.boards.insert(fixed.boards.end(), rest.boards.begin(), rest.boards.end());
  fixed.cost += rest.cost;
  fixed.left = rest.left;
  return fixed;
}

// A draw below n from the generator's own numbers, which the standard fixes (a distribution's
// are each library's own), so that the program and the page dive the same ways down: Lemire's
// multiply and shift, as libstdc++ draws it, so that plans stayed as they were.
std::uint32_t Draw(std::mt19937& random, std::uint32_t n) {
  std::uint64_t product = std::uint64_t{random()} * n;
  auto low = static_cast<std::uint32_t>(product);
  if (low < n) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
    while (low < threshold) {
      product = std::uint64_t{random()} * n;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// A complete plan, gathered, in place of `best` when it is better.
void Offer(const Instance& in, Packing candidate, Packing& best) {
  if (candidate.Complete()) {
    for (std::size_t before = candidate.boards.size() + 1; candidate.boards.size() < before;) {
      before = candidate.boards.size();
      Gather(in, candidate);
    }
  }
  if (Better(candidate, best)) best = std::move(candidate);
}

// One dive; improves `best` whenever a completion of the fixed boards is cheaper.
void Dive(const Instance& in, ColumnPool& pool, std::mt19937& random, int round,
          std::int64_t target, Packing& best, Clock::time_point deadline) {
  std::vector<std::int64_t> demand = Demands(in), count = Counts(in);
  Packing fixed;
  fixed.left.assign(in.items.size(), 0);
  for (;;) {
    if (Clock::now() > deadline || (best.Complete() && best.cost <= target)) return;
    bool any = false;
    for (const std::int64_t d : demand) any = any || d > 0;
    if (!any) {
      Offer(in, fixed, best);
      return;
    }
    const double room = best.Complete() ? static_cast<double>(best.cost - fixed.cost) : 1e300;
    const Relaxation r = Relax(in, demand, count, pool, room - 1 + 1e-7, deadline);
    if (r.outcome != Relaxation::Outcome::Optimal) return;
    if (best.Complete() && r.bound > room - 1 + 1e-7) return;  // this dive cannot do better
    const Packing rest = FirstPlan(in, demand, count);
    if (rest.Complete()) {
      Packing whole = Joined(fixed, rest);
      Offer(in, std::move(whole), best);
    }
    if (best.Complete() && best.cost <= target) return;
    std::vector<std::pair<std::size_t, double>> order = r.solution;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (order.empty()) return;
    // Every column the relaxation takes whole is fixed (in every other dive, each of them
    // only at even odds, the rest left to the next relaxation); when none is, one fractional
    // column, after the first dive drawn from the largest few, so that each dive tries another
    // way down.
    const std::size_t before = fixed.boards.size();
    for (const auto& [column, x] : order) {
      const auto whole = static_cast<std::int64_t>(std::floor(x + 1e-6));
      if (whole < 1) continue;
      if (round % 2 == 1 && fixed.boards.size() > before && Draw(random, 2) == 0) continue;
      Fix(in, pool.columns[column], whole, demand, count, fixed);
    }
    if (fixed.boards.size() == before) {
      std::size_t pick = 0;
      if (round > 0) {
        const std::size_t top = std::min<std::size_t>(order.size(), 3);
        pick = Draw(random, static_cast<std::uint32_t>(top));
        if (pick > 0 && Draw(random, 2) == 0) pick = 0;
      }
      Fix(in, pool.columns[order[pick].first], 1, demand, count, fixed);
      if (fixed.boards.size() == before) return;
    }
  }
}

// The complete branch and bound over single parts, longest first, each onto an open board or a
// new one of each bin; identical parts go onto boards in order, and boards of one bin with the
// same room left are tried once.
class Enumeration {
 public:
  Enumeration(const Instance& in, Clock::time_point deadline) : in_(in), deadline_(deadline) {
    for (std::size_t i = 0; i < in.items.size(); ++i)
      for (std::int64_t c = 0; c < in.items[i].demand; ++c) pieces_.push_back(i);
    suffix_.assign(pieces_.size() + 1, 0);
    for (std::size_t k = pieces_.size(); k-- > 0;)
      suffix_[k] = suffix_[k + 1] + in.items[pieces_[k]].weight;
    count_ = Counts(in);
  }

  // Improves `best`; whether the search ran to its end.
  bool Run(Packing& best, std::int64_t floor) {
    best_ = best.Complete() ? best.cost : std::numeric_limits<std::int64_t>::max();
    floor_ = floor;
    board_of_.assign(pieces_.size(), 0);
    Place(0, 0);
    if (found_) {
      Packing p;
      p.left.assign(in_.items.size(), 0);
      p.cost = best_;
      for (const auto& [bin, items] : best_boards_) {
        Pattern pattern{bin, {}};
        for (const std::size_t i : items) {
          if (!pattern.items.empty() && pattern.items.back().first == i)
            ++pattern.items.back().second;
          else
            pattern.items.push_back({i, 1});
        }
        p.boards.push_back(std::move(pattern));
      }
      best = std::move(p);
    }
    return !stopped_;
  }

 private:
  struct Open {
    std::size_t bin;
    std::int64_t room;
    std::vector<std::size_t> items;
  };

  // The least cost of boards that hold `extra` more weight: a board's worth at the best ratio.
  bool Hopeless(std::int64_t cost, std::int64_t extra) const {
    if (cost >= best_) return true;
    if (extra <= 0) return false;
    I128 bestCost = -1, bestCap = 1;
    for (std::size_t s = 0; s < in_.bins.size(); ++s) {
      const Bin& b = in_.bins[s];
      if (b.capacity == 0 || (b.limited && count_[s] == 0)) continue;
      if (bestCost < 0 || I128{b.cost} * bestCap < bestCost * b.capacity) {
        bestCost = b.cost;
        bestCap = b.capacity;
      }
    }
    if (bestCost < 0) return true;
    const I128 need = (I128{extra} * bestCost + bestCap - 1) / bestCap;
    return I128{cost} + need >= best_;
  }

  void Place(std::size_t k, std::int64_t cost) {
    if (stopped_ || best_ <= floor_) return;
    if ((++nodes_ & 4095) == 0 && Clock::now() > deadline_) {
      stopped_ = true;
      return;
    }
    if (k == pieces_.size()) {
      if (cost < best_) {
        best_ = cost;
        found_ = true;
        best_boards_.clear();
        for (const Open& o : open_) best_boards_.push_back({o.bin, o.items});
      }
      return;
    }
    std::int64_t free = 0;
    for (const Open& o : open_) free += o.room;
    if (Hopeless(cost, suffix_[k] - free)) return;
    const std::size_t item = pieces_[k];
    const std::int64_t w = in_.items[item].weight;
    const std::size_t from = k > 0 && pieces_[k - 1] == item ? board_of_[k - 1] : 0;
    for (std::size_t b = from; b < open_.size(); ++b) {
      if (open_[b].room < w) continue;
      bool tried = false;
      for (std::size_t e = from; e < b && !tried; ++e)
        tried = open_[e].bin == open_[b].bin && open_[e].room == open_[b].room;
      if (tried) continue;
      open_[b].room -= w;
      open_[b].items.push_back(item);
      board_of_[k] = b;
      Place(k + 1, cost);
      open_[b].items.pop_back();
      open_[b].room += w;
    }
    for (std::size_t s = 0; s < in_.bins.size(); ++s) {
      const Bin& bin = in_.bins[s];
      if (bin.capacity < w || (bin.limited && count_[s] == 0)) continue;
      if (bin.limited) --count_[s];
      open_.push_back({s, bin.capacity - w, {item}});
      board_of_[k] = open_.size() - 1;
      Place(k + 1, cost + bin.cost);
      open_.pop_back();
      if (bin.limited) ++count_[s];
    }
  }

  const Instance& in_;
  Clock::time_point deadline_;
  std::vector<std::size_t> pieces_;
  std::vector<std::int64_t> suffix_, count_;
  std::vector<std::size_t> board_of_;
  std::vector<Open> open_;
  std::vector<std::pair<std::size_t, std::vector<std::size_t>>> best_boards_;
  std::int64_t best_ = 0, floor_ = 0;
  long nodes_ = 0;
  bool stopped_ = false, found_ = false;
};

}  // namespace

Searched Search(const Instance& in, Clock::time_point deadline, const Told& told) {
  Searched out;
  const std::vector<std::int64_t> demand = Demands(in), count = Counts(in);
  out.best = FirstPlan(in, demand, count);
  ColumnPool pool;
  for (const Pattern& board : out.best.boards) {
    PoolColumn c{board.bin, std::vector<std::int64_t>(in.items.size(), 0)};
    for (const auto& [i, n] : board.items) c.counts[i] = n;
    pool.Add(std::move(c));
  }
  // The values in proportion to the lengths, the bound of total length, first: when the first
  // plan meets it, there is nothing to search.
  std::vector<double> lengths;
  for (const Item& item : in.items) lengths.push_back(static_cast<double>(item.weight));
  out.bound = BoundFromDuals(in, lengths);
  const auto settled = [&] {
    return out.bound.infeasible || (out.best.Complete() && out.best.cost <= out.bound.cost);
  };
  // Told of each better plan, or of a better bound under it.
  std::int64_t toldCost = -1, toldBound = -1;
  const auto tell = [&](std::int64_t proven) {
    if (told && !out.bound.infeasible && out.best.Complete() &&
        (out.best.cost != toldCost || proven != toldBound)) {
      toldCost = out.best.cost;
      toldBound = proven;
      told(out.best, proven);
    }
  };
  if (!settled()) {
    // The root relaxation of a long list takes a while: the first plan and its bound of total
    // length are told before it.
    tell(out.bound.cost);
    const double enough =
        out.best.Complete() ? static_cast<double>(out.best.cost) - 1 + 1e-7 : 1e300;
    const Relaxation root = Relax(in, demand, count, pool, enough, deadline);
    ExactBound byDuals = BoundFromDuals(in, root.duals);
    if (byDuals.infeasible || (!out.bound.infeasible && byDuals.cost > out.bound.cost))
      out.bound = std::move(byDuals);
  }
  out.proven_cost = out.bound.cost;
  if (out.bound.infeasible) return out;
  tell(out.proven_cost);

  std::size_t parts = 0;
  for (const std::int64_t d : demand) parts += static_cast<std::size_t>(d);
  std::mt19937 random(12345);
  const std::int64_t target = out.bound.cost;
  bool branched = false;
  for (int round = 0;; ++round) {
    if (out.best.Complete() && out.best.cost <= target) break;
    if (Clock::now() > deadline) break;
    Dive(in, pool, random, round, target, out.best, deadline);
    tell(out.proven_cost);
    if (parts <= kEnumerationParts && round >= kDivesBeforeEnumeration) break;
    // What the dives leave is searched completely once; should that search prove nothing
    // within its bounds, the dives go on.
    if (parts > kEnumerationParts && round >= kDivesBeforeBranching && !branched &&
        out.best.Complete() && out.best.cost > target) {
      branched = true;
      out.exhausted = BranchAndPrice(in, pool, out.best, deadline, [&] { tell(out.proven_cost); });
      if (out.exhausted) {
        out.proven_cost = out.best.cost;
        break;
      }
    }
  }
  if (!(out.best.Complete() && out.best.cost <= target)) {
    if (parts <= kEnumerationParts && Clock::now() < deadline) {
      Enumeration e(in, deadline);
      out.exhausted = e.Run(out.best, target);
      if (out.exhausted && out.best.Complete()) out.proven_cost = std::max(target, out.best.cost);
    }
  }
  Polish(in, out.best, deadline);
  return out;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
