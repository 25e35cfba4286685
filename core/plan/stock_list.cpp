/*
 * Turns the rows of a CSV stock list into stock entries: a length, an optional count and an
 * optional cost. The list reader picks three columns out of each record, a second function checks
 * them together, and a third parses a single length. Each of them reports by its returned text,
 * where empty means success and anything else is a message to show. The outer layers add to that
 * message what the inner ones don't know, such as the file and line.
 */
#include "ondrel/core/plan/stock_list.h"

#include "ondrel/core/convert.h"
#include "ondrel/core/csv.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/plan/plan_options.h"
#include "ondrel/core/total.h"
#include "records.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

std::string ReadLengthValue(std::string_view what, std::string_view value,
                            const ondrel::core::ReadOptions& read, ondrel::core::Rational& out) {
  const ondrel::core::ReadResult r = ondrel::core::Read(value, read);
  if (!r) {
    const std::string_view hint = ondrel::core::Hint({r.ec}, kPlanHints);
    return std::string(what) + " " + ondrel::core::QuotedText(value) + ": " +
           ondrel::core::Message(r) + std::string(hint) + " at column " + std::to_string(r.column);
  }
  if (r.inches.negative) {
    return std::string(what) + " " + ondrel::core::QuotedText(value) + " is below zero";
  }
  // Written only after both tests pass, so a refused value leaves `out` as it was.
  out = r.inches;
  return "";
}

std::string ReadStockFields(std::string_view what, std::string_view length, std::string_view count,
                            std::string_view cost, const ondrel::core::ReadOptions& read,
                            ondrel::core::plan::Stock& stock, bool& costed) {
  const std::string name(what);
  if (std::string problem = ReadLengthValue(name + " length", length, read, stock.length);
      !problem.empty())
    return problem;
  // ReadLengthValue lets zero through, so a stock length has to refuse it here.
  if (stock.length.numerator.IsZero())
    return name + " length " + ondrel::core::QuotedText(length) + " is zero";
  if (!ondrel::core::IsBlankText(count)) {
    std::uint64_t n = 0;
    if (ondrel::core::ReadQuantity(count, n))
      return name + " count '" + std::string(count) + "' is not a whole number";
    stock.limited = true;
    stock.count = n;
  }
  costed = !ondrel::core::IsBlankText(cost);
  if (costed) {
    // A cost is a plain number: read as inches are, with no unit.
    const ondrel::core::ReadOptions plain{read.decimal_separator, ondrel::core::Unit::Inch};
    const ondrel::core::ReadResult r = ondrel::core::Read(cost, plain);
    // A cost that names a unit may parse well, but it is no plain number, so it is refused along
    // with a negative one.
    if (!r || r.unit_named || r.inches.negative)
      return name + " cost '" + std::string(cost) + "' is not a number at or above zero";
    stock.cost = r.inches;
  }
  return "";
}

std::string ReadStockList(std::string_view file, std::string_view text, char delimiter,
                          const ondrel::core::ReadOptions& read,
                          std::vector<ondrel::core::plan::Stock>& stock,
                          std::vector<bool>& costed) {
  constexpr std::size_t kCap = ondrel::core::kValueCap;
  ondrel::core::CsvColumnReader length(1, kCap, delimiter), count(2, kCap, delimiter),
      cost(3, kCap, delimiter);
  std::string problem;
  // A record with too few columns gives an empty view here, so a list of lengths alone needs no
  // special case.
  auto field = [](const ondrel::core::CsvColumnReader& r) {
    return r.HasColumn() ? r.Value() : std::string_view();
  };
  EachRecord(text, {&length, &count, &cost}, [&](std::int64_t line) {
    // Once a problem is set, later records are passed over, so the message names the first bad
    // row. A row with a blank length is skipped before its other fields are looked at.
    if (!problem.empty() || length.IsEmpty() || ondrel::core::IsBlankText(length.Value())) return;
    std::string reason;
    if (length.Unterminated()) {
      reason = "unterminated quoted field";
    } else if (length.ValueTooLong() || count.ValueTooLong() || cost.ValueTooLong()) {
      reason = "field too long";
    } else {
      ondrel::core::plan::Stock s;
      bool c = false;
      reason = ReadStockFields("stock", field(length), field(count), field(cost), read, s, c);
      if (reason.empty()) {
        // The two vectors grow together, so costed[i] speaks of stock[i] if they came in at equal
        // length. Rows read before a bad one stay in both.
        stock.push_back(s);
        costed.push_back(c);
      }
    }
    if (!reason.empty()) problem = std::string(file) + ":" + std::to_string(line) + ": " + reason;
  });
  return problem;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
