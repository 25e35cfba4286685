/*
 * Recomputes a plan's load, part counts, stock use and cost from its boards in exact rationals,
 * then tests its lower bound against the duals. CheckPlan returns the first thing it finds wrong,
 * and tests each index before using it. CheckDuals first shows that no pattern is worth more than
 * its board, then adds up the bound that follows from this. Both measure a board through Room, so
 * they share one rule for kerf and trim. The pattern search is exponential and suits short part
 * lists.
 */
#include "checker.h"

#include <functional>
#include <vector>

#include "ondrel/core/internal/rational_arithmetic.h"

namespace ondrel::plan_check {

using ondrel::core::BigNatural;
using ondrel::core::MakeRational;
using ondrel::core::Rational;
using ondrel::core::plan::Board;
using ondrel::core::plan::Problem;
using ondrel::core::plan::Result;

Rational Whole(long long v) {
  return MakeRational(v < 0, BigNatural(static_cast<unsigned long long>(v < 0 ? -v : v)),
                      BigNatural(1));
}

Rational Ratio(long long n, long long d) {
  // Lowest terms, so Ratio(2, 4) is 1/2. The sign is taken from n alone, and d must be above zero.
  return ondrel::core::Reduced(
      MakeRational(n < 0, BigNatural(static_cast<unsigned long long>(n < 0 ? -n : n)),
                   BigNatural(static_cast<unsigned long long>(d))));
}

namespace {

Rational Add(const Rational& a, const Rational& b) {
  return ondrel::core::Sum(a, b);
}
Rational Times(const Rational& a, long long n) {
  return ondrel::core::Product(a, Whole(n));
}
bool Positive(const Rational& r) {
  return !r.negative && !r.numerator.IsZero();
}

// The room a board gives its parts, each counted with one kerf.
Rational Room(const Problem& problem, std::size_t stock) {
  // Parts have one kerf fewer than their number between them, so counting a kerf with each needs
  // one more in the room. Two of 47 15/16 with a kerf of 1/8 load 96 1/8, exactly the room of a
  // 96.
  Rational room = Add(problem.stock[stock].length, problem.kerf);
  // A trim of zero takes no cut, so it must not be charged a kerf.
  if (Positive(problem.trim)) room = ondrel::core::Subtract(room, Add(problem.trim, problem.kerf));
  return room;
}

std::string Text(const Rational& r) {
  std::string text = r.negative ? "-" : "";
  text += r.numerator.ToDecimal();
  text += '/';
  text += r.denominator.ToDecimal();
  return text;
}

}  // namespace

std::string CheckPlan(const Problem& problem, const Result& result) {
  if (!result) return "no plan";
  std::vector<unsigned long long> cut(problem.parts.size(), 0);
  Rational cost;
  std::vector<unsigned long long> used(problem.stock.size(), 0);
  for (std::size_t b = 0; b < result.boards.size(); ++b) {
    const Board& board = result.boards[b];
    if (board.stock >= problem.stock.size()) return "board " + std::to_string(b) + ": no stock";
    if (board.parts.empty()) return "board " + std::to_string(b) + " is empty";
    Rational load;
    for (const std::size_t p : board.parts) {
      if (p >= problem.parts.size()) return "board " + std::to_string(b) + ": no such part";
      ++cut[p];
      load = Add(load, Add(problem.parts[p].length, problem.kerf));
    }
    if (Compare(load, Room(problem, board.stock)) > 0)
      return "board " + std::to_string(b) + " holds " + Text(load) + " in a room of " +
             Text(Room(problem, board.stock));
    ++used[board.stock];
    // Without costs each board counts as 1, and the cost is the number of boards.
    cost = Add(cost, problem.costed ? problem.stock[board.stock].cost : Whole(1));
  }
  for (std::size_t p = 0; p < problem.parts.size(); ++p)
    if (cut[p] != problem.parts[p].count)
      return "part " + std::to_string(p) + " cut " + std::to_string(cut[p]) + " times, not " +
             std::to_string(problem.parts[p].count);
  for (std::size_t s = 0; s < problem.stock.size(); ++s)
    if (problem.stock[s].limited && used[s] > problem.stock[s].count)
      return "stock " + std::to_string(s) + " used " + std::to_string(used[s]) + " times";
  if (Compare(cost, result.cost) != 0)
    return "cost " + Text(result.cost) + ", the boards cost " + Text(cost);
  if (Compare(result.lower_bound, result.cost) > 0) return "the bound is above the cost";
  // The flag must agree with the numbers both ways: set when bound and cost meet, clear when they
  // do not.
  if (result.optimal != (Compare(result.lower_bound, result.cost) == 0))
    return "optimal says otherwise than the bound";
  return "";
}

std::string CheckDuals(const Problem& problem, const Result& result, const Rational& unit,
                       bool& searched) {
  const auto& duals = result.duals;
  if (duals.part_value.size() != problem.parts.size() ||
      duals.stock_value.size() != problem.stock.size())
    return "the duals do not match the problem";
  for (std::size_t s = 0; s < problem.stock.size(); ++s) {
    if (duals.stock_value[s].negative) return "a negative stock value";
    // The bound below subtracts stock values for limited stock alone, so a value here would loosen
    // the pattern test without being paid for.
    if (!problem.stock[s].limited && Positive(duals.stock_value[s]))
      return "a value for unlimited stock";
    // The most valuable pattern, by trying every one: each part from 0 to its count copies.
    const Rational room = Room(problem, s);
    Rational best;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(std::size_t, const Rational&, const Rational&)> walk =
        [&](std::size_t p, const Rational& left, const Rational& worth) {
          if (Compare(worth, best) > 0) best = worth;
          if (p == problem.parts.size()) return;
          // Zero copies of this part; the loop below adds one copy at a time.
          walk(p + 1, left, worth);
          const Rational w = Add(problem.parts[p].length, problem.kerf);
          Rational l = left, v = worth;
          for (unsigned long long c = 1; c <= problem.parts[p].count; ++c) {
            l = ondrel::core::Subtract(l, w);
            // Exactly zero left is still a fit, so just a negative rest ends the loop.
            if (l.negative) break;
            v = Add(v, duals.part_value[p]);
            walk(p + 1, l, v);
          }
        };
    walk(0, room, Rational{});
    const Rational cost = problem.costed ? problem.stock[s].cost : Whole(1);
    if (Compare(best, Add(cost, duals.stock_value[s])) > 0)
      return "stock " + std::to_string(s) + " has a pattern worth " + Text(best) + " above " +
             Text(Add(cost, duals.stock_value[s]));
  }
  Rational bound;
  for (std::size_t p = 0; p < problem.parts.size(); ++p) {
    if (duals.part_value[p].negative) return "a negative part value";
    bound = Add(bound, Times(duals.part_value[p], static_cast<long long>(problem.parts[p].count)));
  }
  for (std::size_t s = 0; s < problem.stock.size(); ++s)
    if (problem.stock[s].limited)
      bound = ondrel::core::Subtract(
          bound, Times(duals.stock_value[s], static_cast<long long>(problem.stock[s].count)));
  // Rounded up to the unit of cost.
  const Rational units = ondrel::core::Quotient(bound, unit);
  // The division drops the remainder, so one is added when there was any. A bound of 31 with a
  // unit of 2 gives 15, then 16, and proves 32.
  BigNatural q = units.numerator / units.denominator;
  if (!(q * units.denominator == units.numerator) && !units.negative) q = q + BigNatural(1);
  const Rational proven = units.negative
                              ? Rational{}
                              : ondrel::core::Product(MakeRational(false, q, BigNatural(1)), unit);
  // The duals fall short of the stated bound, which is accepted below only for a plan marked
  // optimal.
  searched = Compare(proven, result.lower_bound) < 0;
  if (searched && !result.optimal) return "a bound above what the duals prove: " + Text(proven);
  return "";
}

}  // namespace ondrel::plan_check
