// ondrel-plan as a whole process: the shop cases through its summary line, the plan for the
// saw and its CSV, and every fault with its words and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ondrel/test_support/run_program.h"

namespace {

using ondrel::test_support::RunProgram;

// One run of the program and what it must give back. RunProgram puts the program's path in front
// of args itself, so a row lists just the options and file names. The name becomes the last part
// of the test's name, so GoogleTest needs it to be unique in the table and free of spaces and
// punctuation.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;  // the start of standard output
  // Compared whole, unlike out: an empty string here demands that nothing at all was written to
  // standard error.
  std::string err;
  // In the table 2 goes with a fault in the options, whose message ends by pointing to --help, and
  // 1 with a fault met in the cut list, its file or the plan.
  int status;
};

class Runs : public testing::TestWithParam<Case> {};

TEST_P(Runs, GiveTheirOutput) {
  const Case& c = GetParam();
  const ondrel::test_support::ProgramRun run = RunProgram(ONDREL_PLAN, c.args, c.input);
  // An expectation, not an assertion, so that the texts below are still compared after a wrong
  // status. The program's own error text goes into the failure message, since it usually tells
  // why.
  EXPECT_EQ(run.status, c.status) << run.err;
  // The size is tested first because back() on an empty vector is undefined, and the NoStock row
  // has no arguments. A row gets the summary comparison just when --summary is its last argument,
  // so keep it last in new rows.
  if (c.args.size() > 0 && c.args.back() == "--summary") {
    // The seconds differ from run to run.
    EXPECT_EQ(run.out.substr(0, run.out.find(" seconds=")), c.out);
  } else {
    // Only as many characters as the row gives are compared, so a row may stop before the end of a
    // long output. An empty out therefore matches whatever was printed.
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
  }
  EXPECT_EQ(run.err, c.err);
}

// The first record is a heading, which --header passes over, and --length=2 and --qty=3 choose the
// columns. The parts add up to 308 + 294 + 672 + 147 + 318 = 1739. Nineteen boards of 96 are 1824,
// and the 85 between them is the waste both cabinet rows expect: the saw's cuts count as waste, so
// the kerf does not change the figure while the number of boards stays the same.
const std::string kCabinet =
    "part,length,qty\nshelf,11,28\nside,21,14\nrail,84,8\nslat,3 1/2,42\nleg,79 1/2,4\n";

// Some figures can be checked by hand. 1219.2 mm is 48 inches, so two such parts fill 8 feet
// exactly without a kerf and need a second board with one. In Text the second cut stands at 30 +
// 1/8 + 20 = 50 1/8, and the waste of 5/8 is the 1/4 trim and three kerfs of 1/8. In Costed four
// 30s need 120, too much for one 96; two of those cost 20, so one 144 at 13.50 wins and leaves 24.
INSTANTIATE_TEST_SUITE_P(
    Plan, Runs,
    testing::Values(
        Case{"MetricBars",
             {"--stock=6000mm", "--kerf=3mm", "--summary"},
             "3700 mm\n3700 mm\n2200 mm\n",
             "boards=2 lower_bound=2 cost=2 waste=94-41/84",
             "",
             0},
        Case{"CabinetWithKerf",
             {"--stock=96", "--length=2", "--qty=3", "--label=1", "--header", "--summary"},
             kCabinet,
             "boards=19 lower_bound=19 cost=19 waste=85",
             "",
             0},
        Case{"CabinetWithoutKerf",
             {"--stock=96", "--kerf=0", "--length=2", "--qty=3", "--header", "--summary"},
             kCabinet,
             "boards=19 lower_bound=19 cost=19 waste=85",
             "",
             0},
        Case{"FourFeetMetricNoKerf",
             {"--stock=8'", "--kerf=0", "--summary"},
             "1219.2 mm\n1219.2 mm\n",
             "boards=1 lower_bound=1 cost=1 waste=0",
             "",
             0},
        Case{"FourFeetMetricKerf",
             {"--stock=8'", "--summary"},
             "1219.2 mm\n1219.2 mm\n",
             "boards=2 lower_bound=2 cost=2 waste=96",
             "",
             0},
        Case{"Text",
             {"--stock=8'", "--trim=1/4", "--keep=6", "--step=32", "--round=down"},
             "30\n20\n",
             "board 1: 96\n  trim 1/4 off one end\n  1. 30, cut at 30\n  2. 20, cut at 50 1/8\n"
             "  offcut 45 3/8, kept\ntotals:\n  96: 1 board\n  length bought: 96\n"
             "  waste: 5/8\n  kept offcuts: 1, 45 3/8\n1 board, optimal: no plan uses fewer "
             "than 1\n",
             "",
             0},
        Case{"Csv",
             {"--stock=96:2", "--length=1", "--label=2", "--format=csv", "--delimiter=;", "--feet"},
             "50;top\n40;\"a;b\"\n",
             "board;stock;position;length;label\n1;\"8' 0\"\"\";\"0' 0\"\"\";\"4' 2\"\"\";top\n"
             "1;\"8' 0\"\"\";\"4' 2 1/8\"\"\";\"3' 4\"\"\";\"a;b\"\n",
             "",
             0},
        Case{"Costed",
             {"--stock=96::10", "--stock=144::13.50", "--summary"},
             "30\n30\n30\n30\n",
             "boards=1 lower_bound=13.5 cost=13.5 waste=24",
             "",
             0},
        Case{"BadPart", {"--stock=96"}, "30\n3x\n20\n", "", "2:2: unexpected character 'x'\n", 1},
        Case{"BadPartSkipped",
             {"--stock=96", "--skip-bad", "--summary"},
             "30\n3x\n20\n",
             "boards=1 lower_bound=1 cost=1 waste=46",
             "2:2: unexpected character 'x' (skipped)\n",
             0},
        Case{"BadCsvField",
             {"--stock=96", "--length=2"},
             "a,30\nb,1/0\n",
             "",
             "2:5: denominator is zero\n",
             1},
        Case{"PartTooLong",
             {"--stock=96", "--stock=120"},
             "30\n121\n",
             "",
             "2:1: part longer than every stock length: 121\n",
             1},
        Case{"TooLittleStock",
             {"--stock=96:2"},
             "50\n50\n50\n",
             "",
             "ondrel-plan: not enough stock on hand for every part; no plan holds them all, "
             "left over: 50 (line 3)\n",
             1},
        Case{"NoStock",
             {},
             "30\n",
             "",
             "ondrel-plan: give at least one --stock=LENGTH[:COUNT][:COST]; try 'ondrel-plan "
             "--help'\n",
             2},
        Case{"BadStep",
             {"--stock=96", "--step=0"},
             "30\n",
             "",
             "ondrel-plan: --step takes a whole number from 1 to 2147483647, not '0'; try "
             "'ondrel-plan --help'\n",
             2},
        Case{"BadKerf",
             {"--stock=96", "--kerf=1/0"},
             "30\n",
             "",
             "ondrel-plan: --kerf '1/0': denominator is zero at column 3; try 'ondrel-plan "
             "--help'\n",
             2},
        Case{"BadTimeLimit",
             {"--stock=96", "--time-limit=0"},
             "30\n",
             "",
             "ondrel-plan: --time-limit takes seconds above 0 and up to 86400, not '0'; try "
             "'ondrel-plan --help'\n",
             2},
        Case{"BadFormat",
             {"--stock=96", "--format=xml"},
             "30\n",
             "",
             "ondrel-plan: --format takes text or csv, not 'xml'; try 'ondrel-plan --help'\n",
             2},
        Case{"QtyWithoutLength",
             {"--stock=96", "--qty=2"},
             "30\n",
             "",
             "ondrel-plan: --qty, --label, --header and --delimiter need --length; try "
             "'ondrel-plan --help'\n",
             2},
        Case{"BadQuantity",
             {"--stock=96", "--length=1", "--qty=2"},
             "30,2\n20,x\n",
             "",
             "2:4: quantity is not a whole number\n",
             1},
        Case{"MissingColumn",
             {"--stock=96", "--length=2"},
             "a,30\nb\n",
             "",
             "2:2: no column 2\n",
             1},
        Case{"MissingFile",
             {"--stock=96", "/nonexistent/cuts.txt"},
             "",
             "",
             "ondrel-plan: cannot open /nonexistent/cuts.txt: No such file or directory\n",
             1},
        Case{"NothingToCut", {"--stock=96"}, "\n\n", "", "ondrel-plan: no parts to cut\n", 1},
        Case{"HalfCosted",
             {"--stock=96::10", "--stock=120"},
             "30\n",
             "",
             "ondrel-plan: give a cost with every stock or with none; try 'ondrel-plan "
             "--help'\n",
             2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A file of `text` in the test's temporary folder, removed with the object.
struct TempFile {
  // The name is used as given, with nothing added to make it unique, so two files alive at the
  // same time need different names.
  explicit TempFile(const std::string& name, const std::string& text)
      : path(testing::TempDir() + name) {
    // Binary mode keeps the text byte for byte, so the line ends the program reads are those
    // written in the test.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // When the file cannot be opened the object is still made, and the failure shows later, in the
    // program's own message about the path.
    if (f) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
  }
  ~TempFile() { std::remove(path.c_str()); }
  std::string path;
};

TEST(Plan, ReadsTheStockFromACsv) {
  // Two 96s on hand at 10, 144s at 13.50 as many as needed, a blank record between.
  const TempFile stock("ondrel_plan_stock.csv", "96;2;10\n\n144;;13,50\n");
  // The delimiter and the decimal separator hold for the stock file as well as the cut list:
  // "13,50" is one field with the value 13.5, because the fields are parted by semicolons.
  const ondrel::test_support::ProgramRun run =
      RunProgram(ONDREL_PLAN,
                 {"--stock-csv=" + stock.path, "--length=1", "--delimiter=;",
                  "--decimal-separator=,", "--summary"},
                 "30\n30\n30\n30\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The same plan as in the Costed row, since one 144 still costs less than two 96s. The costs are
  // printed with the chosen separator too, hence 13,5.
  EXPECT_EQ(run.out.substr(0, run.out.find(" seconds=")),
            "boards=1 lower_bound=13,5 cost=13,5 waste=24");
  // No separators are given this time, so the file uses a comma and a point. The first record is
  // good, which lets the message prove that it counts to record 2.
  const TempFile bad("ondrel_plan_bad_stock.csv", "96,2,10\n14x4,,13.50\n");
  const ondrel::test_support::ProgramRun fault =
      RunProgram(ONDREL_PLAN, {"--stock-csv=" + bad.path}, "30\n");
  EXPECT_EQ(fault.status, 2);
  // The column counts within the quoted field, not the record: x is the third character of 14x4.
  // The path depends on the machine, so the expected text is built from it.
  EXPECT_EQ(fault.err, "ondrel-plan: " + bad.path +
                           ":2: stock length '14x4': unexpected character 'x' at column 3; try "
                           "'ondrel-plan --help'\n");
}

TEST(Plan, ReadsTheCutListFromAFile) {
  const std::string path = testing::TempDir() + "ondrel_plan_cuts.csv";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // An assertion here, because the test would otherwise go on to write through a null pointer.
  ASSERT_NE(f, nullptr);
  std::fputs(kCabinet.c_str(), f);
  // Closing flushes the buffered text; the program is another process and sees only what has
  // reached the file.
  std::fclose(f);
  // Standard input is empty, so the parts can come only from the file named by the last argument.
  const ondrel::test_support::ProgramRun run = RunProgram(
      ONDREL_PLAN, {"--stock=96", "--length=2", "--qty=3", "--header", "--format=csv", path}, "");
  // The program has ended by the time RunProgram returns, so the file can go before the checks,
  // and it goes even when they fail.
  std::remove(path.c_str());
  EXPECT_EQ(run.status, 0) << run.err;
  // One record a cut and the header: 28 + 14 + 8 + 42 + 4 parts.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 97);
}

}  // namespace
