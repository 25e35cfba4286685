/*
 * Turns a solved cutting plan, or the reason there is none, into text. Most functions append to a
 * string the caller owns, so pieces can be chained: the full listing lays out one board after
 * another, then adds the totals and the sentence on what is proven. Lengths pass through
 * AppendLength and costs through AppendCost, so the number format follows one set of settings
 * throughout. The finished proof and the progress line share one wording for the bound, while the
 * CSV and the one-line summary are meant for other programs to read.
 */
#include "ondrel/core/plan/report.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "ondrel/core/csv.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/writers.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {

using ondrel::core::Rational;

// Exactly 1 takes the singular, so a count of zero reads "0 boards".
std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool IsZero(const Rational& r) {
  return r.numerator.IsZero();
}

}  // namespace

// Works on a copy of the settings so that the error option can be switched off here without
// changing the caller's.
void AppendLength(std::string& out, const Rational& inches,
                  const ondrel::core::ConvertSettings& settings) {
  ondrel::core::ConvertSettings s = settings;
  s.error = false;
  if (ondrel::core::AppendAnswer(inches, ondrel::core::Kind::Length, s, out))
    out += "?";  // too wide for the writers: the lengths read were narrower than this
}

// Tries 0 to 6 decimal places and stops at the first where the power of ten is a multiple of the
// denominator. For 5/4, neither 1 nor 10 divides by 4 but 100 does, so two places are used. A
// denominator of 3 divides none of them, and such a cost falls through to the general writer
// below.
void AppendCost(std::string& out, const Rational& cost,
                const ondrel::core::ConvertSettings& settings) {
  // The places a decimal needs to be exact, when it has few enough.
  if (cost.denominator.FitsU64()) {
    const std::uint64_t d = cost.denominator.ToU64();
    std::uint64_t power = 1;
    for (int places = 0; places <= 6; ++places, power *= 10) {
      if (power % d == 0 &&
          ondrel::core::AppendDecimal(out, cost, places, settings.read.decimal_separator) ==
              ondrel::core::Errc::Ok)
        return;
    }
  }
  // A cost is no length, so feet are switched off, again on a copy, and the value is written as a
  // plain ratio.
  ondrel::core::ConvertSettings s = settings;
  s.error = false;
  s.feet = false;
  if (ondrel::core::AppendAnswer(cost, ondrel::core::Kind::Ratio, s, out)) out += "?";
}

namespace {

// Without costs the `cost` argument goes unused and the lower bound is read as a number of boards:
// 3 boards with a bound of 3 gives "3 boards, optimal: no plan uses fewer than 3". With costs,
// both figures are costs and the board count moves into brackets.
void AppendBound(std::string& out, std::size_t boards, const Rational& cost,
                 const Rational& lower_bound, bool optimal, bool costed,
                 const ondrel::core::ConvertSettings& settings) {
  if (costed) {
    out += "cost ";
    AppendCost(out, cost, settings);
    out += " (" + Plural(boards, "board", "boards") + ")";
    out += optimal ? ", optimal: no plan costs less than " : "; no plan costs less than ";
    AppendCost(out, lower_bound, settings);
    return;
  }
  out += Plural(boards, "board", "boards");
  out += optimal ? ", optimal: no plan uses fewer than " : "; no plan uses fewer than ";
  AppendCost(out, lower_bound, settings);
}

}  // namespace

// Adds no newline; a caller that wants the sentence on its own line ends it itself, as
// AppendPlanText does.
void AppendProof(std::string& out, const Report& r) {
  AppendBound(out, r.result.boards.size(), r.result.cost, r.result.lower_bound, r.result.optimal,
              r.problem.costed, r.settings);
}

// A part that is too long gets a "line:column: message: length" text, a shortage of stock gets the
// message and a list of the parts left over, and other faults get the message alone. `columns` is
// looked up by part index, and a part beyond its end is reported at column 1.
std::string PlanFaultText(const Report& r, const std::vector<std::int64_t>& columns) {
  const Result& result = r.result;
  const Problem& problem = r.problem;
  std::string out;
  if (result.fault == Fault::PartTooLong) {
    const Part& part = problem.parts[result.part];
    const std::int64_t column = result.part < columns.size() ? columns[result.part] : 1;
    out = std::to_string(part.line) + ":" + std::to_string(column) + ": " + Message(result.fault) +
          ": ";
    AppendLength(out, part.length, r.settings);
    return out;
  }
  out = Message(result.fault);
  if (result.fault != Fault::NotEnoughStock) return out;
  // That no plan holds the parts is claimed just when the result is proven; otherwise the list
  // belongs to the best plan found.
  out +=
      result.proven ? "; no plan holds them all, left over:" : "; the best plan found leaves over:";
  const std::size_t prefix = out.size();
  // Folds each run of equal neighbours into one entry: indices 4, 4, 7 give "2 x" for part 4, then
  // part 7 alone. Equal indices must stand side by side to be counted together.
  for (std::size_t k = 0; k < result.left_over.size();) {
    std::size_t n = 1;
    while (k + n < result.left_over.size() && result.left_over[k + n] == result.left_over[k]) ++n;
    const Part& part = problem.parts[result.left_over[k]];
    // An unchanged size means nothing has been listed yet, so the first entry follows a blank and
    // later ones a comma.
    out += out.size() == prefix ? " " : ", ";
    if (n > 1) out += std::to_string(n) + " x ";
    AppendLength(out, part.length, r.settings);
    if (!part.label.empty()) out += " " + part.label;
    out += " (line " + std::to_string(part.line) + ")";
    k += n;
  }
  return out;
}

// Passes false for optimal, so a search still running never claims an optimal plan, even when its
// cost equals the bound.
void AppendProgress(std::string& out, const Progress& progress, bool costed,
                    const ondrel::core::ConvertSettings& settings) {
  out += "so far ";
  AppendBound(out, progress.boards, progress.cost, progress.lower_bound, false, costed, settings);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, " (%.1f s)", progress.seconds);
  out += seconds;
}

// Boards and parts are numbered from 1 in the order the result holds them. The layout is worked
// out afresh for each board and supplies the cut marks and the offcut.
void AppendPlanText(std::string& out, const Report& r) {
  const auto& problem = r.problem;
  std::size_t number = 0;
  for (const auto& board : r.result.boards) {
    const ondrel::core::plan::Layout layout = ondrel::core::plan::LayOut(problem, board);
    out += "board " + std::to_string(++number) + ": ";
    AppendLength(out, problem.stock[board.stock].length, r.settings);
    out += '\n';
    if (!IsZero(problem.trim)) {
      out += "  trim ";
      AppendLength(out, problem.trim, r.settings);
      out += " off one end\n";
    }
    for (std::size_t k = 0; k < board.parts.size(); ++k) {
      const auto& part = problem.parts[board.parts[k]];
      out += "  " + std::to_string(k + 1) + ". ";
      AppendLength(out, part.length, r.settings);
      if (!part.label.empty()) out += " " + part.label;
      out += ", cut at ";
      // Marks are matched to parts by position, so the layout must hold one for each part in the
      // board's own order.
      AppendLength(out, layout.marks[k], r.settings);
      out += '\n';
    }
    out += "  offcut ";
    AppendLength(out, layout.offcut, r.settings);
    // Kept is tested first; an offcut of zero that is not kept gets no word after it, and what
    // remains is scrap.
    out += layout.kept ? ", kept\n" : IsZero(layout.offcut) ? "\n" : ", scrap\n";
  }
  AppendTotals(out, r);
  AppendProof(out, r);
  out += '\n';
}

// Stock that no board was cut from is skipped, and the cost line appears just for a problem with
// costs. The kept offcuts line depends on the problem's keep length, not on the count, so it can
// read "kept offcuts: 0".
void AppendTotals(std::string& out, const Report& r) {
  const ondrel::core::plan::Totals t = ondrel::core::plan::Total(r.problem, r.result);
  out += "totals:\n";
  for (std::size_t s = 0; s < r.problem.stock.size(); ++s) {
    if (t.boards[s] == 0) continue;
    out += "  ";
    AppendLength(out, r.problem.stock[s].length, r.settings);
    out += ": " + Plural(t.boards[s], "board", "boards") + "\n";
  }
  if (r.problem.costed) {
    out += "  cost: ";
    AppendCost(out, r.result.cost, r.settings);
    out += '\n';
  }
  out += "  length bought: ";
  AppendLength(out, t.bought, r.settings);
  out += "\n  waste: ";
  AppendLength(out, t.waste, r.settings);
  out += '\n';
  if (!IsZero(r.problem.keep)) {
    out += "  kept offcuts: " + std::to_string(t.kept_count);
    if (t.kept_count > 0) {
      out += ", ";
      AppendLength(out, t.kept, r.settings);
    }
    out += '\n';
  }
}

// Writes one row for each part, repeating the board's number and stock length. The position is
// where the part starts, while the listing gives its cut mark. A board without parts would yield
// no row but still use up a number.
void AppendPlanCsv(std::string& out, const Report& r) {
  const char d = r.delimiter;
  const std::string_view names[] = {"board", "stock", "position", "length", "label"};
  for (std::size_t k = 0; k < 5; ++k) {
    if (k) out += d;
    ondrel::core::AppendCsvField(out, names[k], d);
  }
  out += '\n';
  std::size_t number = 0;
  std::string field;
  auto put = [&](const std::string& f, bool last) {
    ondrel::core::AppendCsvField(out, f, d);
    out += last ? '\n' : d;
  };
  for (const auto& board : r.result.boards) {
    ++number;
    const ondrel::core::plan::Layout layout = ondrel::core::plan::LayOut(r.problem, board);
    std::string stock;
    AppendLength(stock, r.problem.stock[board.stock].length, r.settings);
    for (std::size_t k = 0; k < board.parts.size(); ++k) {
      const auto& part = r.problem.parts[board.parts[k]];
      put(std::to_string(number), false);
      put(stock, false);
      // The buffer is shared by the columns and AppendLength only appends, so it must be emptied
      // before each use.
      field.clear();
      AppendLength(field, layout.starts[k], r.settings);
      put(field, false);
      field.clear();
      AppendLength(field, part.length, r.settings);
      put(field, false);
      put(part.label, true);
    }
  }
}

// One line of key=value fields. The cost is written here whether or not the problem has costs, so
// the set of fields stays the same.
void AppendPlanSummary(std::string& out, const Report& r) {
  const ondrel::core::plan::Totals t = ondrel::core::plan::Total(r.problem, r.result);
  out += "boards=" + std::to_string(r.result.boards.size()) + " lower_bound=";
  AppendCost(out, r.result.lower_bound, r.settings);
  out += " cost=";
  AppendCost(out, r.result.cost, r.settings);
  out += " waste=";
  // A field of a line that scripts split at its blanks: a mixed number, or feet and inches, is
  // joined by hyphens instead, as the reader reads it back (94-41/84, 2'-6-29/32").
  const std::size_t waste = out.size();
  AppendLength(out, t.waste, r.settings);
  // Starts at the waste value, so the blanks that separate the earlier fields stay as they are.
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(waste), out.end(), ' ', '-');
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", r.result.seconds);
  out += " seconds=";
  out += seconds;
  out += '\n';
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
