// The cutting planner: the boards to buy for a cut list and where each part is cut, with the
// saw's kerf and a squared end, the least cost first and its proof. Every length is exact; the
// plan is searched on integers (every length over the least common denominator of them all) and
// its lower bound is an exact rational, whatever floating point the search used on the way.
// Nothing here throws but std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ondrel/core/rational.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct Part {
  Rational length;          // inches, above zero
  std::uint64_t count = 1;  // how many are cut
  std::string label;
  std::int64_t line = 0;  // where the part was read, for a fault that names it
};

struct Stock {
  Rational length;          // inches, above zero
  bool limited = false;     // whether `count` bounds the boards of this length
  std::uint64_t count = 0;  // with `limited`: how many are on hand
  Rational cost;            // the cost of one board, when the problem is costed
};

// What the search holds so far, for a face that shows it while the search runs.
struct Progress {
  std::size_t boards = 0;  // of the best plan so far
  Rational cost;           // its cost
  Rational lower_bound;    // no plan costs less
  double seconds = 0;      // since the search began
};

struct Problem {
  std::vector<Part> parts;
  std::vector<Stock> stock;
  Rational kerf;        // the width of one cut
  Rational trim;        // taken off one end of each board before the first part, with its own kerf
  Rational keep;        // the shortest offcut worth keeping; zero keeps none
  bool costed = false;  // whether each stock's cost counts; else each board costs one
  double seconds = 10;  // the time the search may take, kept within half a second
  // When set, called on the search's thread with the first plan that holds every part and its
  // bound, and again with each better plan or bound.
  std::function<void(const Progress&)> progress;
};

// Why there is no plan.
enum class Fault : std::uint8_t {
  None,
  NoParts,         // nothing to cut
  NoStock,         // no stock length given
  NotPositive,     // a part or stock length is not above zero, or a kerf, trim or keep below it
  PartTooLong,     // `part` fits on no stock length, kerf and trim counted
  NotEnoughStock,  // the counts on hand cannot hold the parts
  TooLarge,        // the lengths' common denominator is too fine for the exact search
  TooManyParts,    // more parts than the search takes (kMaxParts)
};

inline constexpr std::uint64_t kMaxParts = 100000;

// One board of the plan: its stock and its parts in cutting order, as indices into
// Problem::parts (a part with a count of 3 appears three times over the boards).
struct Board {
  std::size_t stock = 0;
  std::vector<std::size_t> parts;
};

// A dual solution of the plan's linear relaxation, exact: a value for one cut of each part and
// for each board of each limited stock. Any plan costs at least
//   sum over parts of count * part_value - sum over limited stock of count * stock_value,
// when for every stock s and every way of cutting parts from one board of s (each part at most
// its count), the sum of the part values cut is at most cost(s) + stock_value[s]; the bound is
// that sum, rounded up to the plan's unit of cost: the greatest common divisor of the stock's
// costs, since every plan costs a whole number of it.
struct Duals {
  std::vector<Rational> part_value;   // one for each of Problem::parts
  std::vector<Rational> stock_value;  // one for each of Problem::stock, zero for unlimited
};

struct Result {
  Fault fault = Fault::None;
  std::size_t part = 0;  // PartTooLong: which part
  // NotEnoughStock: the parts (indices into Problem::parts, once for each cut) that the best
  // plan found leaves over; `proven` when no plan at all can hold them all.
  std::vector<std::size_t> left_over;
  bool proven = false;
  std::vector<Board> boards;
  Rational cost;         // the plan's cost: the sum of its boards' costs, or their number
  Rational lower_bound;  // no plan costs less; equal to cost when the plan is optimal
  bool optimal = false;
  Duals duals;  // the dual solution the bound was first drawn from
  double seconds = 0;

  explicit operator bool() const noexcept { return fault == Fault::None; }
};

// The plan of least cost that can be found within `problem.seconds`, and its lower bound.
Result Solve(const Problem& problem);

// The English message for a fault (the part's line, when it has one, is the caller's to add).
std::string Message(Fault fault);

// Where the cuts of one board fall: the mark where each part starts, measured from the squared
// end (the board's end when there is no trim), and the offcut left after the last part and its
// kerf (zero when the parts fill the board).
struct Layout {
  std::vector<Rational> starts;
  std::vector<Rational> marks;  // where each part ends: the line the saw cuts along
  Rational offcut;
  bool kept = false;  // the offcut is at least Problem::keep, and keep is above zero
  Rational squared;   // the squared end's distance from the board's end: the trim and its kerf
};
Layout LayOut(const Problem& problem, const Board& board);

// A plan's totals: boards of each stock, the length bought, the parts' length, the offcuts kept
// and the waste (what is bought and neither a part nor a kept offcut: kerfs, trims, scrap).
struct Totals {
  std::vector<std::uint64_t> boards;  // for each of Problem::stock
  Rational bought, parts, kept, waste;
  std::size_t kept_count = 0;
};
Totals Total(const Problem& problem, const Result& result);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
