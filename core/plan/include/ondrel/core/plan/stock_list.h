// The stock for ondrel-plan: a length, how many are on hand and what one costs, given as
// --stock=LENGTH[:COUNT][:COST] or as the records of a stock CSV, by the same rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/notation.h"
#include "ondrel/core/plan/plan.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

// A length as the notation reader reads it, at or above zero; "" or why not, `what` naming it.
std::string ReadLengthValue(std::string_view what, std::string_view value,
                            const ondrel::core::ReadOptions& read, ondrel::core::Rational& out);

// One stock from its fields: a blank COUNT is as many as needed, a blank COST none. `what`
// names the fields in a reason ("--stock length '9x': ...").
std::string ReadStockFields(std::string_view what, std::string_view length, std::string_view count,
                            std::string_view cost, const ondrel::core::ReadOptions& read,
                            ondrel::core::plan::Stock& stock, bool& costed);

// Every record of a stock CSV, LENGTH[,COUNT[,COST]], blank records skipped; appends each stock
// and whether it has a cost, or returns the first fault as "FILE:LINE: reason".
std::string ReadStockList(std::string_view file, std::string_view text, char delimiter,
                          const ondrel::core::ReadOptions& read,
                          std::vector<ondrel::core::plan::Stock>& stock, std::vector<bool>& costed);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
