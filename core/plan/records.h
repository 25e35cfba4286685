// CSV records read once by a reader for each column wanted, as ondrel-plan reads its cut list
// and its stock list: every reader sees the same bytes and stops at the same record's end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/csv.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

// Calls on_record(line) at the end of each record, `line` its first physical line, with every
// reader holding that record's column; readers[0] must not be null, the others may be.
template <typename OnRecord>
void EachRecord(std::string_view text, const std::vector<ondrel::core::CsvColumnReader*>& readers,
                OnRecord on_record) {
  std::int64_t line = 1;
  std::string pass;
  ondrel::core::CsvColumnReader& lead = *readers[0];
  while (!text.empty()) {
    pass.clear();
    const std::size_t n = lead.Feed(text, pass);
    for (std::size_t k = 1; k < readers.size(); ++k)
      if (readers[k]) readers[k]->Feed(text.substr(0, n), pass);
    text.remove_prefix(n);
    if (lead.RecordEnded()) {
      on_record(line);
      line += 1 + lead.LineBreaksInside();
      for (ondrel::core::CsvColumnReader* r : readers)
        if (r) r->Next();
    }
  }
  bool last = lead.Finish();
  for (std::size_t k = 1; k < readers.size(); ++k)
    if (readers[k]) readers[k]->Finish();
  if (last) on_record(line);
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
