/*
 * Turns a cutting problem in exact fractions into an integer instance, searches that until a
 * deadline, and turns the answer back into boards of numbered parts. The path runs from scaling,
 * through a check for parts that are too long, to the search and then the handing out of parts,
 * with a failure reported as a fault in the result rather than thrown. Layouts and totals are
 * worked out afterwards from the problem and the boards alone, in the same exact arithmetic.
 */
#include "ondrel/core/plan/plan.h"

#include <algorithm>
#include <chrono>

#include "ondrel/core/internal/rational_arithmetic.h"
#include "search.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

// The search stops this long before the time given, for the plan to be written out in time.
constexpr double kMargin = 0.05;

// The sign is held apart from the numerator, so zero has to be ruled out on its own.
bool Positive(const Rational& r) {
  return !r.negative && !r.numerator.IsZero();
}

// a >= b.
bool AtLeast(const Rational& a, const Rational& b) {
  return !Subtract(a, b).negative;
}

// Takes an integer of the instance back to the problem's units: 12 over a scale of 8 comes back as
// 3/2.
Rational Over(std::int64_t value, const BigNatural& scale) {
  return Reduced(MakeRational(
      value < 0, BigNatural(static_cast<std::uint64_t>(value < 0 ? -value : value)), scale));
}

// The boards of a packing as parts of the problem: each item's parts handed out in their order,
// boards of one pattern side by side, since a pattern repeated is cut faster.
std::vector<Board> Boards(const Problem& problem, const Instance& in, std::vector<Pattern> boards) {
  // Sorting by bin and then by items makes equal patterns neighbours.
  std::stable_sort(boards.begin(), boards.end(), [](const Pattern& a, const Pattern& b) {
    if (a.bin != b.bin) return a.bin < b.bin;
    return a.items < b.items;
  });
  // For each item, `next` points at the part being handed out and `used` counts the copies gone.
  // Both last across boards, so no copy is given twice.
  std::vector<std::size_t> next(in.items.size(), 0);
  std::vector<std::uint64_t> used(problem.parts.size(), 0);
  std::vector<Board> out;
  for (const Pattern& pattern : boards) {
    Board board{pattern.bin, {}};
    for (const auto& [item, copies] : pattern.items) {
      for (std::int64_t c = 0; c < copies; ++c) {
        // With parts of counts 2 and 3 in one item, the first two copies are the first part and
        // the third moves on to the second. A part with count zero is stepped over. The packing
        // must not hold more copies than the item has, or the index would run past the list.
        const std::vector<std::size_t>& parts = in.items[item].parts;
        while (used[parts[next[item]]] == problem.parts[parts[next[item]]].count) ++next[item];
        const std::size_t p = parts[next[item]];
        ++used[p];
        board.parts.push_back(p);
      }
    }
    out.push_back(std::move(board));
  }
  return out;
}

// Scale refuses lengths too fine for the exact arithmetic, so nothing after it overflows.
Result SolveScaled(const Problem& problem, Clock::time_point start) {
  Result result;
  Instance in;
  result.fault = Scale(problem, in);
  if (result.fault != Fault::None) return result;
  // Checked before the search so that the part can be named; the search itself could only report
  // too little stock. A part exactly as heavy as the widest bin passes, and one with a count of
  // zero is ignored.
  std::int64_t widest = 0;
  for (const Bin& bin : in.bins) widest = std::max(widest, bin.capacity);
  for (std::size_t p = 0; p < problem.parts.size(); ++p) {
    if (problem.parts[p].count > 0 && in.part_weight[p] > widest) {
      result.fault = Fault::PartTooLong;
      result.part = p;
      return result;
    }
  }
  // The upper limit keeps the conversion to clock ticks within range. A limit of 10 seconds
  // searches until 9.95, and one below the margin leaves a deadline equal to the start.
  const double seconds = std::clamp(problem.seconds, 0.0, 1e6);
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(std::max(0.0, seconds - kMargin)));
  Told told;
  if (problem.progress) {
    // Captures by reference, so it may be called only while this function runs.
    told = [&](const Packing& best, std::int64_t proven) {
      Progress now;
      now.boards = best.boards.size();
      now.cost = Over(best.cost, in.cost_scale);
      now.lower_bound = Over(std::min(proven, best.cost), in.cost_scale);
      now.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      problem.progress(now);
    };
  }
  Searched s = Search(in, deadline, told);
  // Taken before the branches below, so a failed plan carries its duals too.
  result.duals = std::move(s.bound.duals);
  if (s.bound.infeasible || !s.best.Complete()) {
    result.fault = Fault::NotEnoughStock;
    // Too little stock is proven either by the bound or by a search that ran to its end; otherwise
    // it only means that no full plan was found in time.
    result.proven = s.bound.infeasible || s.exhausted;
    // Walks back from the last part because Boards hands parts out from the front. With counts 2
    // and 3 and four copies left, this lists the second part three times and the first once.
    for (std::size_t i = 0; i < in.items.size(); ++i) {
      std::int64_t left = s.best.left[i];
      // The parts of an item left over are its last ones.
      for (auto p = in.items[i].parts.rbegin(); p != in.items[i].parts.rend() && left > 0; ++p)
        for (std::uint64_t c = 0; c < problem.parts[*p].count && left > 0; ++c, --left)
          result.left_over.push_back(*p);
    }
    std::sort(result.left_over.begin(), result.left_over.end());
    return result;
  }
  result.boards = Boards(problem, in, std::move(s.best.boards));
  result.cost = Over(s.best.cost, in.cost_scale);
  // A bound above the cost found says no more than the cost itself: cost 7 with bound 9 gives 7
  // and is optimal, while bound 6 leaves a gap.
  const std::int64_t proven = std::min(s.proven_cost, s.best.cost);
  result.lower_bound = Over(proven, in.cost_scale);
  result.optimal = proven == s.best.cost;
  return result;
}

}  // namespace

// The clock starts before the scaling, so that work counts against the time limit as well.
Result Solve(const Problem& problem) {
  const auto start = Clock::now();
  Result result = SolveScaled(problem, start);
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

std::string Message(Fault fault) {
  switch (fault) {
    case Fault::None:
      return "";
    case Fault::NoParts:
      return "no parts to cut";
    case Fault::NoStock:
      return "no stock length";
    case Fault::NotPositive:
      return "a length must be above zero";
    case Fault::PartTooLong:
      return "part longer than every stock length";
    case Fault::NotEnoughStock:
      return "not enough stock on hand for every part";
    case Fault::TooLarge:
      return "lengths too fine for an exact plan";
    case Fault::TooManyParts:
      return "more than 100000 parts";
  }
  return "";
}

// A board of 96 with trim 1/2, kerf 1/8 and parts 30 and 40 squares off 5/8, starts the parts at 0
// and 30 1/8, marks 30 and 70 1/8, and leaves an offcut of 25 1/8.
Layout LayOut(const Problem& problem, const Board& board) {
  Layout out;
  {
    const Rational& length = problem.stock[board.stock].length;
    Rational used;
    if (Positive(problem.trim)) used = Sum(problem.trim, problem.kerf);
    Rational at;  // from the squared end
    for (std::size_t k = 0; k < board.parts.size(); ++k) {
      if (k > 0) at = Sum(at, problem.kerf);
      out.starts.push_back(Reduced(at));
      at = Sum(at, problem.parts[board.parts[k]].length);
      out.marks.push_back(Reduced(at));
    }
    Rational rest = Subtract(length, Sum(used, at));
    if (Positive(rest)) {
      // Freeing the offcut costs one more kerf; a remainder thinner than the kerf is all sawdust
      // and counts as zero.
      rest = Subtract(rest, problem.kerf);
      if (rest.negative) rest = {};
    } else {
      rest = {};
    }
    out.offcut = Reduced(rest);
    out.squared = Reduced(used);
    // A `keep` of zero means that no offcut is kept, not that each one is.
    out.kept = Positive(problem.keep) && Positive(out.offcut) && AtLeast(out.offcut, problem.keep);
  }
  if (Overflowed(out.offcut) || Overflowed(out.squared) ||
      (!out.marks.empty() && Overflowed(out.marks.back()))) {
    out = Layout{};
  }
  return out;
}

Totals Total(const Problem& problem, const Result& result) {
  Totals t;
  t.boards.assign(problem.stock.size(), 0);
  {
    for (const Board& board : result.boards) {
      ++t.boards[board.stock];
      t.bought = Sum(t.bought, problem.stock[board.stock].length);
      for (const std::size_t p : board.parts) t.parts = Sum(t.parts, problem.parts[p].length);
      const Layout layout = LayOut(problem, board);
      if (layout.kept) {
        t.kept = Sum(t.kept, layout.offcut);
        ++t.kept_count;
      }
    }
    // Waste is what remains after parts and kept offcuts, so kerfs, trims and offcuts too short to
    // keep all land in it.
    t.waste = Reduced(Subtract(t.bought, Sum(t.parts, t.kept)));
    t.bought = Reduced(t.bought);
    t.parts = Reduced(t.parts);
    t.kept = Reduced(t.kept);
  }
  // One overflow drops all the totals, the board counts for each stock included, so no partial
  // sums get out.
  if (Overflowed(t.waste) || Overflowed(t.bought) || Overflowed(t.parts) || Overflowed(t.kept)) {
    t = Totals{};
  }
  return t;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
