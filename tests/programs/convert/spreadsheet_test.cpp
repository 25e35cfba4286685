// Cut lists as spreadsheets export them convert byte for byte: comma with a byte-order mark and
// CRLF, semicolon with decimal commas, tab-separated, short records, no final line break.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ondrel/test_support/run_program.h"

namespace {

using ondrel::test_support::ProgramRun;
using ondrel::test_support::RunProgram;

// Binary mode rules out newline translation, so CRLF and the byte-order mark reach the comparison
// unchanged. A file that cannot be opened records a failure and yields an empty string; EXPECT is
// used because ASSERT cannot return from a function with a result.
std::string Contents(const std::string& name) {
  std::ifstream in(std::string(SPREADSHEETS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Both names are relative to SPREADSHEETS; the contents are read only when the case runs.
struct Export {
  const char* input;
  const char* expected;
  std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Export.
void PrintTo(const Export& e, std::ostream* os) {
  *os << e.input;
}

class ConvertsExport : public testing::TestWithParam<Export> {};

TEST_P(ConvertsExport, ByteForByte) {
  const Export& e = GetParam();
  const ProgramRun run = RunProgram(ONDREL_CONVERT, e.args, Contents(e.input));
  // Standard error is compared first, so a failed run shows its message before the differing
  // output.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Contents(e.expected));
}

// No name generator is given, so cases are known by position, from 0: inserting one renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, ConvertsExport,
    testing::Values(
        Export{"comma_bom_crlf.csv", "comma_bom_crlf.expected.csv", {"--csv=2", "--header"}},
        Export{"semicolon_decimal_comma.csv",
               "semicolon_decimal_comma.expected.csv",
               {"--csv=2", "--header", "--delimiter=;", "--decimal-separator=,", "--decimal=2"}},
        Export{"tab_separated.tsv",
               "tab_separated.expected.tsv",
               {"--csv=2", "--header", "--delimiter=tab", "--step=16"}},
        Export{"short_records.csv", "short_records.expected.csv", {"--csv=2", "--header"}},
        Export{"no_final_newline.csv",
               "no_final_newline.expected.csv",
               {"--csv=2", "--header", "--feet"}}));

}  // namespace
