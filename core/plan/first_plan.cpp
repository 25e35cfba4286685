/*
 * Builds a starting plan by greedy packing. FirstPlan runs Decreasing several times over the same
 * demand, with different fitting rules and choices of bin, and keeps the best result. Each run
 * gets its own copy of the bin counts, so none uses up another's boards. Items are taken in index
 * order, which Instance keeps longest first. A part that finds no board is counted in
 * Packing::left, so the plan returned may be incomplete.
 */
#include <algorithm>
#include <map>

#include "packing.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using I128 = __int128;

// Whether bin a gives more capacity per cost than b: free bins first, then by capacity per
// cost, then the longer.
bool Better(const Bin& a, const Bin& b) {
  // Cross-multiplied to avoid dividing by a zero cost: capacity 96 at cost 4 beats 120 at cost 6,
  // as 96 * 6 = 576 exceeds 120 * 4 = 480. Both factors can near 2^40, hence the 128 bits.
  const I128 x = I128{a.capacity} * b.cost, y = I128{b.capacity} * a.cost;
  if (x != y) return x > y;
  return a.capacity > b.capacity;
}

struct Open {
  Pattern pattern;
  std::int64_t room = 0;
};

// Decreasing order, each item onto the board it fits best (best fit) or first (first fit), a
// new board of the best bin that holds it when none has room. `only` restricts the new boards
// to one bin.
Packing Decreasing(const Instance& in, const std::vector<std::int64_t>& demand,
                   std::vector<std::int64_t> count, bool bestFit, long only) {
  Packing out;
  out.left.assign(in.items.size(), 0);
  std::vector<Open> open;
  std::multimap<std::int64_t, std::size_t> byRoom;  // for best fit
  std::vector<std::size_t> bins(in.bins.size());
  for (std::size_t s = 0; s < bins.size(); ++s) bins[s] = s;
  std::stable_sort(bins.begin(), bins.end(),
                   [&](std::size_t a, std::size_t b) { return Better(in.bins[a], in.bins[b]); });
  for (std::size_t i = 0; i < in.items.size(); ++i) {
    const std::int64_t w = in.items[i].weight;
    for (std::int64_t c = 0; c < demand[i]; ++c) {
      std::size_t at = open.size();
      if (bestFit) {
        // The least room that still takes the part: with rooms 10, 25 and 40, a weight of 20 goes
        // to 25. The entry is erased and put back below with its new room, 5, so each open board
        // stands in the map once.
        auto it = byRoom.lower_bound(w);
        if (it != byRoom.end()) {
          at = it->second;
          byRoom.erase(it);
        }
      } else {
        for (std::size_t b = 0; b < open.size(); ++b)
          if (open[b].room >= w) {
            at = b;
            break;
          }
      }
      if (at == open.size()) {
        std::size_t chosen = in.bins.size();
        // `bins` is sorted by Better, so the first one that is long enough and still on hand is
        // the best.
        for (const std::size_t s : bins) {
          if (only >= 0 && s != static_cast<std::size_t>(only)) continue;
          if (in.bins[s].capacity < w || (in.bins[s].limited && count[s] == 0)) continue;
          chosen = s;
          break;
        }
        if (chosen == in.bins.size()) {
          ++out.left[i];
          continue;
        }
        if (in.bins[chosen].limited) --count[chosen];
        open.push_back({{chosen, {}}, in.bins[chosen].capacity});
      }
      Open& board = open[at];
      // Items come in rising index, so an earlier copy of this one can only be the board's last
      // entry.
      if (!board.pattern.items.empty() && board.pattern.items.back().first == i) {
        ++board.pattern.items.back().second;
      } else {
        board.pattern.items.push_back({i, 1});
      }
      board.room -= w;
      if (bestFit) byRoom.emplace(board.room, at);
    }
  }
  // Each board to the cheapest bin that holds it, the bins it leaves freed for others.
  for (Open& board : open) {
    const std::int64_t load = in.bins[board.pattern.bin].capacity - board.room;
    const std::size_t was = board.pattern.bin;
    std::size_t chosen = was;
    for (std::size_t s = 0; s < in.bins.size(); ++s) {
      // The board already holds one of its own bin, so a count of zero there does not rule that
      // bin out.
      if (in.bins[s].capacity < load || (in.bins[s].limited && count[s] == 0 && s != was)) continue;
      const Bin& a = in.bins[s];
      const Bin& b = in.bins[chosen];
      if (a.cost < b.cost || (a.cost == b.cost && a.capacity < b.capacity)) chosen = s;
    }
    if (chosen != was) {
      // Later boards in this loop can take the bin given up; earlier ones are not looked at again.
      if (in.bins[was].limited) ++count[was];
      if (in.bins[chosen].limited) --count[chosen];
      board.pattern.bin = chosen;
    }
  }
  for (Open& board : open) {
    // Costs are summed only now, since the loop above may have changed the bins.
    out.cost += in.bins[board.pattern.bin].cost;
    out.boards.push_back(std::move(board.pattern));
  }
  return out;
}

std::int64_t LeftOver(const Packing& p) {
  std::int64_t n = 0;
  for (const std::int64_t l : p.left) n += l;
  return n;
}

}  // namespace

std::int64_t Load(const Instance& in, const Pattern& pattern) {
  std::int64_t load = 0;
  for (const auto& [item, copies] : pattern.items) load += copies * in.items[item].weight;
  return load;
}

Packing FirstPlan(const Instance& in, const std::vector<std::int64_t>& demand,
                  const std::vector<std::int64_t>& count) {
  std::int64_t parts = 0;
  for (const std::int64_t d : demand) parts += d;
  Packing best;
  bool have = false;
  auto consider = [&](Packing p) {
    // Parts left over are compared before cost, because a plan that drops parts can look cheaper:
    // none left at cost 14 beats two left at cost 10.
    const std::int64_t l = LeftOver(p), bl = have ? LeftOver(best) : 0;
    if (!have || l < bl || (l == bl && p.cost < best.cost) ||
        (l == bl && p.cost == best.cost && p.boards.size() < best.boards.size())) {
      best = std::move(p);
      have = true;
    }
  };
  consider(Decreasing(in, demand, count, true, -1));
  // First fit scans the open boards for each part, which grows with parts times boards; best fit
  // looks its board up in a map.
  if (parts <= 5000) consider(Decreasing(in, demand, count, false, -1));
  // With a single bin this would repeat the first run.
  for (std::size_t s = 0; s < in.bins.size() && in.bins.size() > 1; ++s)
    if (!in.bins[s].limited) consider(Decreasing(in, demand, count, true, static_cast<long>(s)));
  return best;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
