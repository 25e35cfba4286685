// The cut list for ondrel-plan: one length a line, or CSV records with a length column and,
// when asked, a quantity and a label column, read by the core's CSV and notation readers. A
// field that cannot be read is a fault at its line and column, as ondrel-convert reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/plan/plan.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct ListFormat {
  std::size_t length_column = 0;  // 0: one length a line, no CSV
  std::size_t qty_column = 0;
  std::size_t label_column = 0;
  bool header = false;
  char delimiter = ',';
  ondrel::core::ReadOptions read;
};

struct ListFault {
  std::int64_t line = 0;
  ondrel::core::ConvertFault fault;
};

struct CutList {
  std::vector<ondrel::core::plan::Part> parts;
  std::vector<std::int64_t> columns;  // where each part's length stands on its line
  std::vector<ListFault> faults;
};

CutList ReadCutList(std::string_view text, const ListFormat& format);

// A "LINE:COLUMN: message" line for each of the list's faults, with the face's hint (see
// FaultLine), each marked "(skipped)" when the plan goes on without the lines.
std::string FaultLines(const CutList& list, bool skipped, const FaultHints& hints);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
