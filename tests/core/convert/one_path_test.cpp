// One answer whichever way a value comes in: alone (ConvertValue), as a line (LineConverter), as
// a CSV field (CsvConverter), as a total of one (Total), and with its terms held on BigNatural
// though they fit words, which sends it down the wide path of the chooser and the writers. Each
// row of settings meets every value; a value that faults faults alike on every way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert_steps.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/csv.h"
#include "ondrel/core/total.h"

namespace {

using ondrel::core::ConvertFault;
using ondrel::core::ConvertSettings;
using ondrel::core::Errc;
using ondrel::core::Mode;
using ondrel::core::Rounding;
using ondrel::core::Unit;

struct Row {
  const char* name;
  ConvertSettings settings;
};

ConvertSettings Make(Mode mode, std::uint32_t parameter, Rounding rounding = Rounding::Nearest) {
  ConvertSettings s;
  s.choice.mode = mode;
  s.choice.limit = s.choice.step = s.choice.places = parameter;
  s.choice.rounding = rounding;
  return s;
}

std::vector<Row> Rows() {
  std::vector<Row> rows = {
      {"limit 100", Make(Mode::Limit, 100)},
      {"limit 10^6 down", Make(Mode::Limit, 1000000, Rounding::Down)},
      {"limit 1 up", Make(Mode::Limit, 1, Rounding::Up)},
      {"limit 1", Make(Mode::Limit, 1)},  // ties between whole numbers, away from zero
      {"limit 4", Make(Mode::Limit, 4)},  // ties to the smaller denominator
      {"step 2", Make(Mode::Step, 2)},    // ties away from zero
      {"step 64 up", Make(Mode::Step, 64, Rounding::Up)},
      {"step 10", Make(Mode::Step, 10)},
      {"step 2^31 - 1 down", Make(Mode::Step, 2147483647, Rounding::Down)},
      {"decimal 3", Make(Mode::Decimal, 3)},
      {"decimal 0 up", Make(Mode::Decimal, 0, Rounding::Up)},
      {"decimal 18", Make(Mode::Decimal, 18)},
  };
  const std::size_t plain = rows.size();
  for (std::size_t i = 0; i < plain; ++i) {
    Row feet = rows[i], error = rows[i], calc = rows[i];
    feet.settings.feet = true;
    error.settings.error = true;
    calc.settings.calc = true;
    calc.settings.error = i % 2 == 0;
    rows.push_back(feet);
    rows.push_back(error);
    rows.push_back(calc);
  }
  Row mm{"decimal 1 in mm, error", Make(Mode::Decimal, 1)};
  mm.settings.answer_unit = Unit::Millimetre;
  mm.settings.error = true;
  Row bareMm{"bare mm, step 16, calc", Make(Mode::Step, 16)};
  bareMm.settings.read.unit = Unit::Millimetre;
  bareMm.settings.calc = true;
  Row bareFeet{"bare feet, limit 64, error", Make(Mode::Limit, 64)};
  bareFeet.settings.read.unit = Unit::Foot;
  bareFeet.settings.error = true;
  Row comma{"decimal comma, decimal 2", Make(Mode::Decimal, 2)};
  comma.settings.read.decimal_separator = ',';
  rows.insert(rows.end(), {mm, bareMm, bareFeet, comma});
  return rows;
}

const char* const kValues[] = {
    "0",
    "-0",
    "1/2",
    "-0.5",
    "0.25",
    "0.75",
    "-2.5",
    "2.25",
    "5/12",  // halfway between 1/3 and 1/2
    "3.14159",
    "88.77341",
    "1,5",
    "5' 3-1/2\"",
    "-5' 3 1/2\"",
    "12.7 mm",
    "785.8 mm",
    "\xC2\xBD",    // ½
    "1 \xC2\xBE",  // 1 ¾
    "999999999999999999",
    ".000000000000000001",
    "0.000000000000000000999999999999999999",
    "123456789.123456789",
    "1/3",
    "2/3 mm",
    "3 7/2",
    "1/2x",
    "",
    "  ",
    "86 1/8 - 9' 2\" + 95 mm",
    "(1/2 + 1/4) * 3",
    "2 ft / 3 in",
    "999999999999999999 * 999999999999999999 / 7",
    "1 / 3 * 3",
    "7 / 0",
};

// The answer fields of a CSV record for an answer of ConvertValue's.
std::string CsvFields(std::string_view answer) {
  std::string out;
  ondrel::core::AppendAnswerFields(out, answer, ',');
  return out;
}

TEST(OnePath, EveryWayInGivesTheSameAnswer) {
  for (const Row& row : Rows()) {
    const ConvertSettings& s = row.settings;
    for (const std::string text : kValues) {
      SCOPED_TRACE(std::string(row.name) + ": '" + text + "'");
      std::string alone;
      const ConvertFault fault = ondrel::core::ConvertValue(text, s, alone);

      std::vector<ConvertFault> lineFaults;
      ondrel::core::LineConverter lines(
          s, false, [&](std::int64_t, const ConvertFault& f) { lineFaults.push_back(f); });
      std::string lineOut;
      lines.Feed(text + "\n", lineOut);
      lines.Finish(lineOut);
      EXPECT_EQ(lineOut, alone + "\n");
      ASSERT_EQ(lineFaults.size(), fault ? 1u : 0u);
      if (fault) {
        EXPECT_EQ(lineFaults[0].ec, fault.ec);
        EXPECT_EQ(lineFaults[0].column, fault.column);
      }

      std::vector<ConvertFault> csvFaults;
      ondrel::core::CsvConverter records(
          s, 1, false, [&](std::int64_t, const ConvertFault& f) { csvFaults.push_back(f); });
      std::string field, csvOut;
      ondrel::core::AppendCsvField(field, text);
      records.Feed(field + "\n", csvOut);
      records.Finish(csvOut);
      if (text.empty()) {
        EXPECT_EQ(csvOut, "\n");  // a blank line passes as it is
      } else if (!fault) {        // a blank field has an empty answer, and empty error fields
        EXPECT_EQ(csvOut,
                  field + "," + (alone.empty() && s.error ? ",," : CsvFields(alone)) + "\n");
      }
      ASSERT_EQ(csvFaults.size(), fault ? 1u : 0u);
      if (fault) {
        EXPECT_EQ(csvFaults[0].ec, fault.ec);
      }

      ondrel::core::Total total(s);
      const ConvertFault added = total.Add(text);
      EXPECT_EQ(added.ec, fault.ec);
      if (!fault && !alone.empty()) {
        std::string sum;
        EXPECT_FALSE(total.AppendAnswer(sum));
        EXPECT_EQ(sum, alone);
      }

      ondrel::core::Quantity wide;
      if (!fault && !ondrel::core::ReadValue(text, s, wide)) {
        wide.value.Widen();
        std::string out;
        const ConvertFault wideFault = ondrel::core::AnswerOf(wide, s, out);
        EXPECT_EQ(wideFault.ec, Errc::Ok);
        EXPECT_EQ(out, alone) << "on BigNatural";
      }
    }
  }
}

// Every value as a record of one file, after answers that had to be quoted or split and answers
// that had not: each record's answer and faults are those it has alone.
TEST(OnePath, ARecordIsAnsweredAsItIsAlone) {
  using Faults = std::vector<std::pair<std::int64_t, Errc>>;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    std::string file, expected;
    Faults expectedFaults;
    std::int64_t line = 1;
    for (const std::string text : kValues) {
      std::string field;
      ondrel::core::AppendCsvField(field, text);
      ondrel::core::CsvConverter alone(row.settings, 1, false,
                                       [&](std::int64_t at, const ConvertFault& f) {
                                         expectedFaults.emplace_back(line - 1 + at, f.ec);
                                       });
      alone.Feed(field + "\n", expected);
      alone.Finish(expected);
      file += field + "\n";
      line += 1 + static_cast<std::int64_t>(std::count(field.begin(), field.end(), '\n'));
    }
    Faults faults;
    ondrel::core::CsvConverter records(
        row.settings, 1, false,
        [&](std::int64_t at, const ConvertFault& f) { faults.emplace_back(at, f.ec); });
    std::string out;
    records.Feed(file, out);
    records.Finish(out);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(faults, expectedFaults);
  }
}

}  // namespace
