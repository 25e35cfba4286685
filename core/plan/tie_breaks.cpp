/*
 * Improves a finished cutting plan without raising its cost, by local moves that are kept only
 * when a strict order of preference says so. Polish alternates two steps: gathering, which shifts
 * parts off the emptiest board, and rounds of the Polisher, which recuts two boards at a time. The
 * Polisher holds a Tally beside the plan, so that a move can be scored and undone without
 * recounting every board; the two must change together. Item lists are kept sorted by item index
 * throughout, since merging, subtracting and comparing patterns depend on it.
 */
#include "tie_breaks.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

constexpr std::size_t kMostBoardsToGather = 5000;
// A round may look at every pair of boards: 2000 of them make 1,999,000 pairs.
constexpr std::size_t kMostBoardsToPolish = 2000;
// What a polish may do, counted in the items it compares, so that it ends at the same plan on
// a fast machine and a slow one.
constexpr std::int64_t kPolishSteps = 10'000'000;

using Items = std::vector<std::pair<std::size_t, std::int64_t>>;  // item, copies; by item

std::int64_t LoadOf(const Instance& in, const Items& items) {
  std::int64_t load = 0;
  for (const auto& [item, copies] : items) load += copies * in.items[item].weight;
  return load;
}

// Merges two sorted lists and adds the copies of shared items: {0:1, 2:1} and {2:2, 5:1} give
// {0:1, 2:3, 5:1}. Both inputs must be sorted by item, and the result is too.
Items Union(const Items& a, const Items& b) {
  Items out;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].first < a[i].first) {
      out.push_back(b[j++]);
    } else {
      out.push_back({a[i].first, a[i].second + b[j].second});
      ++i;
      ++j;
    }
  }
  return out;
}

// u less p, when p is within u.
bool Less(const Items& u, const Items& p, Items& rest) {
  rest.clear();
  std::size_t j = 0;
  for (const auto& [item, copies] : u) {
    std::int64_t left = copies;
    // An item of p smaller than the current one was passed without a match, so u lacks it. When
    // false is returned, `rest` may be half filled and must not be used.
    if (j < p.size() && p[j].first < item) return false;
    if (j < p.size() && p[j].first == item) left -= p[j++].second;
    if (left < 0) return false;
    if (left > 0) rest.push_back({item, left});
  }
  // Items of p left over here lie beyond the last item of u, so p was not within it.
  return j == p.size();
}

// How many boards of each pattern a plan has, and their offcuts, as boards come and go.
class Tally {
 public:
  Tally(const Instance& in, const Packing& plan) : in_(in), used_(in.bins.size(), 0) {
    for (const Pattern& board : plan.boards) Add(board);
  }

  void Add(const Pattern& board) {
    ++patterns_[{board.bin, board.items}];
    offcuts_.insert(Offcut(in_, board.bin, LoadOf(in_, board.items)));
    cost_ += in_.bins[board.bin].cost;
    ++used_[board.bin];
  }

  // The board must have been counted by Add before, as both lookups are used without a test for
  // absence.
  void Remove(const Pattern& board) {
    auto at = patterns_.find({board.bin, board.items});
    if (--at->second == 0) patterns_.erase(at);
    // Erased through an iterator so that one offcut goes; erasing by value would drop every
    // board's offcut of that length.
    offcuts_.erase(offcuts_.find(Offcut(in_, board.bin, LoadOf(in_, board.items))));
    cost_ -= in_.bins[board.bin].cost;
    --used_[board.bin];
  }

  Preference Now() const {
    Preference p;
    p.cost = cost_;
    p.boards = offcuts_.size();
    p.patterns = patterns_.size();
    // The multiset is in rising order, so its last entry is the longest offcut.
    p.longest = offcuts_.empty() ? 0 : *offcuts_.rbegin();
    p.kept = in_.keep > 0 && p.longest >= in_.keep ? p.longest : 0;
    return p;
  }

  std::size_t Copies(const Pattern& board) const {
    auto at = patterns_.find({board.bin, board.items});
    return at == patterns_.end() ? 0 : at->second;
  }

  bool OnHand() const {
    for (std::size_t s = 0; s < used_.size(); ++s)
      if (in_.bins[s].limited && used_[s] > in_.bins[s].count) return false;
    return true;
  }

  const std::map<std::pair<std::size_t, Items>, std::size_t>& Patterns() const { return patterns_; }

 private:
  const Instance& in_;
  std::map<std::pair<std::size_t, Items>, std::size_t> patterns_;
  std::multiset<std::int64_t> offcuts_;
  std::int64_t cost_ = 0;
  std::vector<std::int64_t> used_;
};

class Polisher {
 public:
  Polisher(const Instance& in, Packing& plan, std::chrono::steady_clock::time_point deadline,
           std::int64_t& steps)
      : in_(in), plan_(plan), tally_(in, plan), deadline_(deadline), steps_(steps) {}

  // Whether a move was kept.
  bool Round() {
    for (std::size_t a = 0; a < plan_.boards.size(); ++a) {
      for (std::size_t b = a + 1; b < plan_.boards.size(); ++b) {
        if (Spent()) return false;
        if (Pair(a, b)) return true;
      }
    }
    return false;
  }

  bool Spent() {
    // The clock is read once in 1024 calls to keep the check cheap. Once stopped, the polisher
    // stays stopped.
    if ((++checks_ & 1023) == 0 && std::chrono::steady_clock::now() > deadline_) stopped_ = true;
    return stopped_ || steps_ > kPolishSteps;
  }

 private:
  // Boards a and b in place of what they hold now, when the plan is preferred after it.
  bool Pair(std::size_t a, std::size_t b) {
    const Pattern& x = plan_.boards[a];
    const Pattern& y = plan_.boards[b];
    if (x.bin == y.bin && x.items == y.items) return false;
    const bool lone = tally_.Copies(x) == 1 || tally_.Copies(y) == 1;
    const Items u = Union(x.items, y.items);
    steps_ += static_cast<std::int64_t>(u.size());
    const std::int64_t load = LoadOf(in_, u);
    // Cost comes first in the order of preference, so a recut dearer than the two boards it
    // replaces can't win and is skipped before the costlier Try.
    const std::int64_t budget = in_.bins[x.bin].cost + in_.bins[y.bin].cost;
    const std::size_t bins[2] = {x.bin, y.bin};
    // Both on one board.
    for (std::size_t s = 0; s < in_.bins.size(); ++s) {
      if (in_.bins[s].capacity >= load && in_.bins[s].cost <= budget && Try(a, b, {{s, u}}))
        return true;
    }
    if (!lone) return false;  // only a pattern cut once can be given up
    // One pattern twice.
    bool even = true;
    Items half;
    for (const auto& [item, copies] : u) {
      // One odd count rules the split out: {0:2, 3:4} halves to {0:1, 3:2}, while {0:2, 3:1} can't
      // be cut as two like boards.
      even = even && copies % 2 == 0;
      half.push_back({item, copies / 2});
    }
    for (const std::size_t s : bins) {
      if (even && in_.bins[s].capacity * 2 >= load && in_.bins[s].cost * 2 <= budget &&
          Try(a, b, {{s, half}, {s, half}}))
        return true;
    }
    // A pattern of the plan and the rest.
    // A try leaves every other pattern's entry where it was, so the walk goes on over them.
    Items rest;
    for (const auto& [key, copies] : tally_.Patterns()) {
      const auto& [bin, items] = key;
      steps_ += static_cast<std::int64_t>(u.size() + items.size());
      if (steps_ > kPolishSteps) return false;
      // The patterns of the two boards are skipped because Try may erase their entries and put
      // them back. The entry the walk stands on is therefore never one that Try removes.
      if ((bin == x.bin && items == x.items) || (bin == y.bin && items == y.items) ||
          !Less(u, items, rest) || rest.empty())
        continue;
      // The chosen pattern is already cut from its own bin, so only the rest needs a capacity
      // test.
      const std::int64_t restLoad = load - LoadOf(in_, items);
      for (const std::size_t s : bins) {
        if (in_.bins[s].capacity >= restLoad && in_.bins[bin].cost + in_.bins[s].cost <= budget &&
            Try(a, b, {{bin, items}, {s, rest}}))
          return true;
      }
    }
    return false;
  }

  // Makes the move in the tally first, and touches the plan only if the stock counts hold and the
  // result is strictly preferred. Otherwise the tally is put back by the reverse changes. The
  // parts in `boards` must be just those of a and b, or the plan would lose or gain parts.
  bool Try(std::size_t a, std::size_t b, const std::vector<Pattern>& boards) {
    steps_ += 16;
    const Preference before = tally_.Now();
    tally_.Remove(plan_.boards[a]);
    tally_.Remove(plan_.boards[b]);
    for (const Pattern& p : boards) tally_.Add(p);
    if (tally_.OnHand() && Preferred(tally_.Now(), before)) {
      plan_.boards[a] = boards[0];
      if (boards.size() > 1) {
        plan_.boards[b] = boards[1];
      } else {
        // Since a is below b, erasing b leaves the board just written at a in its place.
        plan_.boards.erase(plan_.boards.begin() + static_cast<std::ptrdiff_t>(b));
      }
      // PreferenceOf reads the plan's own cost, so it has to follow the tally.
      plan_.cost = tally_.Now().cost;
      return true;
    }
    for (const Pattern& p : boards) tally_.Remove(p);
    tally_.Add(plan_.boards[a]);
    tally_.Add(plan_.boards[b]);
    return false;
  }

  const Instance& in_;
  Packing& plan_;
  Tally tally_;
  std::chrono::steady_clock::time_point deadline_;
  std::int64_t& steps_;
  long checks_ = 0;
  bool stopped_ = false;
};

// The plan gathered until it drops no more boards.
Packing Gathered(const Instance& in, Packing p) {
  // Starting one above the size lets the first pass run. Another follows only when a board was
  // dropped, so this ends after at most as many passes as there are boards, plus one.
  for (std::size_t before = p.boards.size() + 1; p.boards.size() < before;) {
    before = p.boards.size();
    Gather(in, p);
  }
  return p;
}

}  // namespace

std::int64_t Offcut(const Instance& in, std::size_t bin, std::int64_t load) {
  const std::int64_t room = in.bins[bin].capacity - load;
  // With a kerf of 3, a room of 10 leaves an offcut of 7, while a room of 2 is lost to the kerf
  // and gives 0.
  return room > 0 ? std::max<std::int64_t>(0, room - in.kerf) : 0;
}

Preference PreferenceOf(const Instance& in, const Packing& plan) {
  Preference p;
  p.cost = plan.cost;
  p.boards = plan.boards.size();
  std::set<std::pair<std::size_t, Items>> patterns;
  for (const Pattern& board : plan.boards) {
    patterns.insert({board.bin, board.items});
    p.longest = std::max(p.longest, Offcut(in, board.bin, Load(in, board)));
  }
  p.patterns = patterns.size();
  p.kept = in.keep > 0 && p.longest >= in.keep ? p.longest : 0;
  return p;
}

// A strict order: equal plans give false both ways. Polish relies on this, since each kept change
// must be a real gain or it could go round in circles.
bool Preferred(const Preference& a, const Preference& b) {
  if (a.cost != b.cost) return a.cost < b.cost;
  if (a.boards != b.boards) return a.boards < b.boards;
  if (a.kept != b.kept) return a.kept > b.kept;
  if (a.patterns != b.patterns) return a.patterns < b.patterns;
  return a.longest > b.longest;
}

void Gather(const Instance& in, Packing& p) {
  if (p.boards.size() < 2 || p.boards.size() > kMostBoardsToGather) return;
  std::vector<std::int64_t> room;
  for (const Pattern& b : p.boards) room.push_back(in.bins[b.bin].capacity - Load(in, b));
  const auto emptiest =
      static_cast<std::size_t>(std::max_element(room.begin(), room.end()) - room.begin());
  Pattern& from = p.boards[emptiest];
  for (std::size_t k = from.items.size(); k-- > 0;) {  // shortest first
    const std::size_t item = from.items[k].first;
    std::int64_t& copies = from.items[k].second;
    const std::int64_t w = in.items[item].weight;
    while (copies > 0) {
      std::size_t to = p.boards.size();
      // Picks the board with the least room that still takes the part, the first one on a tie. The
      // size of the list stands for no board found.
      for (std::size_t b = 0; b < p.boards.size(); ++b)
        if (b != emptiest && room[b] >= w && (to == p.boards.size() || room[b] < room[to])) to = b;
      if (to == p.boards.size()) break;
      auto& items = p.boards[to].items;
      // Inserting at the first item not below this one keeps the list sorted, as Union and Less
      // need.
      auto at =
          std::find_if(items.begin(), items.end(), [&](const auto& e) { return e.first >= item; });
      if (at != items.end() && at->first == item) {
        ++at->second;
      } else {
        items.insert(at, {item, 1});
      }
      room[to] -= w;
      room[emptiest] += w;
      --copies;
    }
  }
  // Emptied entries go only after the walk, as erasing during it would shift the items still to be
  // visited.
  std::erase_if(from.items, [](const auto& e) { return e.second == 0; });
  if (from.items.empty()) {
    // The bin's cost is taken off before the erase, after which `from` no longer refers to this
    // board.
    p.cost -= in.bins[from.bin].cost;
    p.boards.erase(p.boards.begin() + static_cast<std::ptrdiff_t>(emptiest));
  }
}

void Polish(const Instance& in, Packing& plan, std::chrono::steady_clock::time_point deadline) {
  if (!plan.Complete() || plan.boards.size() > kMostBoardsToPolish) return;
  // Declared outside the loop, so all the polishers of one call draw on a single budget.
  std::int64_t steps = 0;
  for (bool moved = true; moved;) {
    Packing gathered = Gathered(in, plan);
    // Gathering ignores how many patterns it creates, so its result may be worse and is taken only
    // when preferred.
    if (Preferred(PreferenceOf(in, gathered), PreferenceOf(in, plan))) plan = std::move(gathered);
    // Built after the plan may have been replaced, because its tally is counted from the plan as
    // it stands now.
    Polisher polisher(in, plan, deadline, steps);
    moved = false;
    while (polisher.Round()) moved = true;
    // A round also returns false when time or steps run out, and then another gathering must not
    // start.
    if (polisher.Spent()) return;
  }
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
