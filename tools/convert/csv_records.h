// CSV records through the shop library: every byte of a record passes, and the answer for one
// column (and its error columns with --error) is appended to each record as fields of its own.
// ondrel-convert feeds it standard input; the web page feeds it a file's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "shop/csv.h"
#include "tools/convert/options.h"

namespace convert {

// Where a record's value could not be converted, as ondrel-convert reports it.
struct RecordFault {
  long line = 0;  // the record's first line, 1-based
  int column = 0;
  std::string message;
};

class CsvRecords {
 public:
  // Converts column `options.csv_column`, keeping at most `value_cap` bytes of its value.
  CsvRecords(const Options& options, std::size_t value_cap);

  // Reads `input` up to the end of the current record, appending the bytes that pass to `out`;
  // returns how many bytes it read. When RecordEnded(), EndRecord() before feeding on.
  std::size_t Feed(std::string_view input, std::string& out) { return reader_.Feed(input, out); }
  bool RecordEnded() const { return reader_.RecordEnded(); }
  // At the end of the input: ends a record that has begun and says whether there was one.
  bool Finish(std::string& out) { return reader_.Finish(out); }

  // Appends the ended record's answer fields and its line ending to `out` and starts the next
  // record; false, with `fault` filled, when its value did not convert (its fields stay empty).
  bool EndRecord(std::string& out, RecordFault& fault);

 private:
  const Options& options_;
  std::size_t value_cap_;
  shop::CsvColumnReader reader_;
  std::string answer_;  // one buffer for every record's answer
  bool header_;
  long first_line_ = 1;
};

}  // namespace convert
