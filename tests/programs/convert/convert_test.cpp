// ondrel-convert as a process: answers, exit statuses, LINE:COLUMN messages, CSV passthrough
// byte for byte, --help and --version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ondrel/test_support/run_program.h"

namespace {

using ondrel::test_support::ProgramRun;
using ondrel::test_support::RunProgram;

// The build passes the program's path in as ONDREL_CONVERT. RunProgram starts it for most tests;
// the last two call execl themselves, as they need a terminal or a full device as its output.
const std::string kProgram = ONDREL_CONVERT;

// One run of the program: args and input go in, and out, err and status must come back exactly. In
// the tables status 0 goes with an empty err, 1 with at least one fault in the input, and 2 with a
// refused command line. name ends up in the test's name, so it must be unique within its table and
// made of letters, digits and underscores.
struct RunCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// RunCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

// Serves several tables. The prefix of each instantiation, such as Values or Csv, is part of the
// test's name, so a case name may come back in another table.
class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, AsAProcess) {
  const RunCase& c = GetParam();
  const ProgramRun run = RunProgram(kProgram, c.args, c.input);
  // Expectations rather than assertions, so one failing run shows its output, messages and status
  // together.
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
}

// Arguments are numbered as lines: a fault in the second value is at 2:1, and its empty answer
// line keeps later answers in place. 0.0638 is 4.08 sixty-fourths, so 4/64 = 1/16 = 0.0625, an
// error of -0.0013 in or -0.033 mm. In millimetres 30 15/16 is 785.8125, hence 785.8, and 1/3 is
// 8.467, hence 8.4 by --round=down, which may stand among the values. 1 in is 2.54 cm, shown as
// 2.5, which is 0.4 mm short.
INSTANTIATE_TEST_SUITE_P(
    Values, Runs,
    testing::Values(
        RunCase{"one_value", {"3-1/2"}, "", "3 1/2\n", "", 0},
        RunCase{"values_in_order",
                {"5' 3-1/2\"", "12.7mm", "45 3/16"},
                "",
                "63 1/2\n1/2\n45 3/16\n",
                "",
                0},
        RunCase{"negative_value_after_double_dash", {"--", "-0.5"}, "", "-1/2\n", "", 0},
        RunCase{"rejected_value_keeps_its_line",
                {"1/2", "abc", "3"},
                "",
                "1/2\n\n3\n",
                "2:1: unexpected character 'a'\n",
                1},
        RunCase{"round_down_is_exact", {"--round=down", "--limit=10", "0.1"}, "", "1/10\n", "", 0},
        RunCase{"error_columns",
                {"--step=64", "--error", "0.0638"},
                "",
                "1/16\t-0.0013 in\t-0.033 mm\n",
                "",
                0},
        RunCase{"tsv_values_keep_their_shape",
                {"--tsv", "--error", "x", "1\t2"},
                "",
                "x\t\t\t\n1 2\t\t\t\n",
                "1:1: unexpected character 'x'\n2:2: tab inside a value\n",
                1},
        RunCase{"tsv",
                {"--tsv", "3-1/2", "x"},
                "",
                "3-1/2\t3 1/2\nx\t\n",
                "2:1: unexpected character 'x'\n",
                1},
        RunCase{
            "feet", {"--feet", "63.5", "7/8", "60"}, "", "5' 3 1/2\"\n0' 0 7/8\"\n5' 0\"\n", "", 0},
        RunCase{"feet_decimal", {"--decimal=2", "--feet", "63.5"}, "", "5' 3.50\"\n", "", 0},
        RunCase{"decimal_comma",
                {"--decimal=2", "--decimal-separator=,", "0,125"},
                "",
                "0,13\n",
                "",
                0},
        RunCase{"default_unit", {"--unit=mm", "12.7"}, "", "1/2\n", "", 0},
        RunCase{"answer_in_millimetres_rounded_as_asked",
                {"--decimal=1", "--answer-unit=mm", "785.8 mm", "30 15/16", "--round=down", "1/3"},
                "",
                "785.8\n785.8\n8.4\n",
                "",
                0},
        RunCase{"answer_in_centimetres_with_its_error_in_inches_and_millimetres",
                {"--decimal=1", "--answer-unit=cm", "--error", "1\""},
                "",
                "2.5\t-0.0157 in\t-0.400 mm\n",
                "",
                0},
        RunCase{"ratio_has_no_answer_unit",
                {"--decimal=2", "--answer-unit=m", "--calc", "12' / 4\""},
                "",
                "36.00\n",
                "",
                0},
        RunCase{"option_value_as_next_argument", {"--limit", "10", "0.33"}, "", "1/3\n", "", 0},
        RunCase{"step_up", {"--step=16", "--round=up", "0.01"}, "", "1/16\n", "", 0},
        RunCase{"unique_prefix_of_an_option",
                {"--lim=10", "--ro", "down", "0.33"},
                "",
                "3/10\n",
                "",
                0}));

INSTANTIATE_TEST_SUITE_P(
    Lines, Runs,
    testing::Values(
        RunCase{"lines_in_order", {}, "0.5\n1/3\n", "1/2\n1/3\n", "", 0},
        RunCase{"rejected_line_keeps_its_place",
                {},
                "0.5\n0,5\n2\n",
                "1/2\n\n2\n",
                "2:2: decimal comma needs --decimal-separator=,\n",
                1},
        RunCase{"crlf_lines", {}, "0.5\r\n1/3\r\n", "1/2\n1/3\n", "", 0},
        RunCase{"last_line_without_newline", {}, "0.5", "1/2\n", "", 0},
        RunCase{"empty_and_blank_lines_have_empty_answers",
                {},
                "\n \t\n\u00A0\n1\n",
                "\n\n\n1\n",
                "",
                0},
        RunCase{"no_input_no_output", {}, "", "", "", 0},
        RunCase{"byte_order_mark_dropped", {}, "\uFEFF0.5\n", "1/2\n", "", 0},
        RunCase{"byte_order_mark_dropped_in_tsv", {"--tsv"}, "\uFEFF0.5\n", "0.5\t1/2\n", "", 0},
        RunCase{"tsv_keeps_its_shape",
                {"--tsv", "--error", "--step=2"},
                "4\t3/4\n0.5\n\n",
                "4 3/4\t\t\t\n0.5\t1/2\t0.0000 in\t0.000 mm\n\t\t\t\n",
                "1:2: tab inside a value\n",
                1},
        RunCase{"two_cells_are_not_a_mixed_number",
                {},
                "4\t3/4\n3 7/2\n1 1/1\n",
                "\n\n\n",
                "1:2: tab inside a value\n"
                "2:3: fraction after a whole number must be below 1\n"
                "3:3: fraction after a whole number must be below 1\n",
                1},
        RunCase{"pasted_marks_and_blanks",
                {"--feet"},
                "1\u20131/2\u201D\n5\u2019\u00A03\u2033\n36.5\n3 ft. 5 in.\n",
                "0' 1 1/2\"\n5' 3\"\n3' 0 1/2\"\n3' 5\"\n",
                "",
                0},
        RunCase{"whole_inches", {"--step=1"}, "2.5\n2.49\n", "3\n2\n", "", 0},
        RunCase{"tsv_lines",
                {"--tsv"},
                "3-1/2\n1/0\n",
                "3-1/2\t3 1/2\n1/0\t\n",
                "2:3: denominator is zero\n",
                1}));

// The answer is added as a last field, while the record's own bytes, with quotes, line breaks and
// a missing last line end, pass unchanged. The first record sets the width: where it has three
// fields, "leg" gets two empty ones and then its empty answer. A longer record is a fault but
// still passes whole. An answer holding the delimiter or a quote is quoted, its quotes doubled.
// Faults name the physical line and the character in it, quotes counted: in ab,"3 x" the x is at
// 1:7.
INSTANTIATE_TEST_SUITE_P(
    Csv, Runs,
    testing::Values(
        RunCase{"header_and_passthrough",
                {"--csv=2", "--header"},
                "name,length\r\nshelf,\"3' 1/2\"\"\"\r\n\"two\nlines\",7/8\nlast,1/3",
                "name,length,fraction\r\nshelf,\"3' 1/2\"\"\",36 1/2\r\n\"two\nlines\",7/8,7/8\n"
                "last,1/3,1/3",
                "",
                0},
        RunCase{"answer_quoted_when_it_must_be",
                {"--csv=1", "--feet"},
                "63.5,x\n",
                "63.5,x,\"5' 3 1/2\"\"\"\n",
                "",
                0},
        RunCase{"column_beyond_the_first_record",
                {"--csv=2"},
                "a\nb,1\n",
                "a,\nb,1,\n",
                "1:2: no column 2\n2:3: extra field: the first record has 1\n",
                1},
        RunCase{"empty_field_has_an_empty_answer", {"--csv=2"}, "a,,c\n", "a,,c,\n", "", 0},
        RunCase{"line_of_a_record_after_an_embedded_break",
                {"--csv=2"},
                "\"x\ny\",1\nbad,z\n",
                "\"x\ny\",1,1\nbad,z,\n",
                "3:5: unexpected character 'z'\n",
                1},
        RunCase{"column_counts_from_the_record_start",
                {"--csv=2"},
                "ab,\"3 x\"\n",
                "ab,\"3 x\",\n",
                "1:7: unexpected character 'x'\n",
                1},
        RunCase{"error_columns_as_fields",
                {"--csv=2", "--step=64", "--error", "--header"},
                "part,size\na,0.0638\n",
                "part,size,fraction,error in,error mm\na,0.0638,1/16,-0.0013 in,-0.033 mm\n",
                "",
                0},
        RunCase{"decimal_comma_answer_quoted",
                {"--csv=2", "--decimal=2", "--decimal-separator=,"},
                "a,\"0,5\"\n",
                "a,\"0,5\",\"0,50\"\n",
                "",
                0},
        RunCase{"unterminated_quote",
                {"--csv=1"},
                "\"3 1/2\n",
                "\"3 1/2\n,",
                "1:1: unterminated quoted field\n",
                1},
        // A short record's answer lands under its header, not in the column after its last field.
        RunCase{"short_record_padded_to_the_answer_column",
                {"--csv=2", "--header"},
                "name,size,note\nshelf,3.5\nleg\n",
                "name,size,note,fraction\nshelf,3.5,,3 1/2\nleg,,,\n",
                "",
                0},
        RunCase{"long_record_passes_whole_with_its_fault",
                {"--csv=1", "--error"},
                "a,b\n1,2,3\n",
                "a,b,,,\n1,2,3,,,\n",
                "1:1: unexpected character 'a'\n2:5: extra field: the first record has 2\n",
                1},
        RunCase{"blank_line_passes_as_it_is",
                {"--csv=1"},
                "0.5\n\r\n0.25\n",
                "0.5,1/2\n\r\n0.25,1/4\n",
                "",
                0},
        RunCase{"semicolon_and_decimal_comma",
                {"--csv=2", "--delimiter=;", "--decimal-separator=,", "--decimal=2"},
                "a;0,125\n",
                "a;0,125;0,13\n",
                "",
                0},
        RunCase{
            "tab_delimiter", {"--csv=2", "--delimiter=tab"}, "a\t0.5\n", "a\t0.5\t1/2\n", "", 0},
        RunCase{"answer_quoted_for_its_delimiter",
                {"--csv=1", "--delimiter=/"},
                "0.5\n",
                "0.5/\"1/2\"\n",
                "",
                0},
        RunCase{"byte_order_mark_passes_where_it_stood",
                {"--csv=1", "--header"},
                "\uFEFFsize\r\n3.5\r\n",
                "\uFEFFsize,fraction\r\n3.5,3 1/2\r\n",
                "",
                0},
        RunCase{"byte_order_mark_inside_is_named",
                {"--csv=2"},
                "a,1\nb,\uFEFF1\n",
                "a,1,1\nb,\uFEFF1,\n",
                "2:3: invisible character U+FEFF\n",
                1},
        RunCase{"fault_at_its_physical_line_and_column",
                {"--csv=1"},
                "\"line one\nand x\",2\n",
                "\"line one\nand x\",2,\n",
                "1:2: unexpected character 'l'\n",
                1},
        RunCase{"fault_on_the_second_physical_line",
                {"--csv=2"},
                "\"x\ny\",z\n",
                "\"x\ny\",z,\n",
                "2:4: unexpected character 'z'\n",
                1},
        RunCase{"line_break_inside_a_value",
                {"--csv=2"},
                "a,\"1\n x\"\n",
                "a,\"1\n x\",\n",
                "1:5: invisible character U+000A\n",
                1}));

// A cut list: parts, their lengths (one an expression) and how many of each.
const std::string kCutList =
    "part,length,qty\n"
    "rail,\"2' 7-3/8\"\"\",2\n"
    "stile,31 1/2,\n"
    "shelf,1' 1/16,3\n";

// Without --calc, 3 - 1/2 is one mixed value, 3 1/2. Halfway is (56 3/8 + 55 1/2) / 2 = 55 15/16,
// and 96 / 31 1/2 is 3.05, so 3 whole pieces. --sum rounds once: three thirds give 1, where three
// times 5/16 would give 15/16. The cut list is 2 x 31 3/8 + 31 1/2 + 3 x 12 1/16 = 130 7/16, an
// empty quantity counting as one. One fault withholds the total, but later records are still
// checked.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Runs,
    testing::Values(
        RunCase{"calc_subtracts", {"--calc", "3 - 1/2"}, "", "2 1/2\n", "", 0},
        RunCase{"without_calc_one_value", {"3 - 1/2"}, "", "3 1/2\n", "", 0},
        // The examples of --help.
        RunCase{"help_halfway",
                {"--calc", "--feet", "(4 ft 8 3/8 in + 4 ft 7 1/2 in) / 2"},
                "",
                "4' 7 15/16\"\n",
                "",
                0},
        RunCase{"help_whole_pieces",
                {"--calc", "--round=down", "--decimal=0", "8 ft / (2 ft 7-3/8 in + 1/8 in)"},
                "",
                "3\n",
                "",
                0},
        RunCase{"without_calc_a_hint",
                {"1 + 1"},
                "",
                "\n",
                "1:3: unexpected character '+' (arithmetic needs --calc)\n",
                1},
        RunCase{"calc_lines",
                {"--calc"},
                "1 + 1\n2 x 3\n1 -1\n",
                "2\n6\n\n",
                "3:3: blank on one side of '-' only\n",
                1},
        RunCase{"calc_tsv", {"--calc", "--tsv"}, "12' / 16\"\n", "12' / 16\"\t9\n", "", 0},
        RunCase{"calc_csv_column",
                {"--csv=2", "--calc"},
                "a,\"2' 7-3/8\"\" + 1/8\"\"\"\n",
                "a,\"2' 7-3/8\"\" + 1/8\"\"\",31 1/2\n",
                "",
                0},
        RunCase{"sum_of_values", {"--sum", "1/2", "1/4"}, "", "3/4\n", "", 0},
        RunCase{"sum_rounded_once", {"--sum", "--step=16"}, "1/3\n1/3\n1/3\n", "1\n", "", 0},
        RunCase{"sum_with_error",
                {"--sum", "--step=16", "--error", "0.0638", "0.0638"},
                "",
                "1/8\t-0.0026 in\t-0.066 mm\n",
                "",
                0},
        RunCase{"sum_of_expressions", {"--sum", "--calc"}, "1 + 1\n2 x 3\n", "8\n", "", 0},
        RunCase{"sum_writes_nothing_when_a_value_fails",
                {"--sum"},
                "1\nx\n2\ny\n",
                "",
                "2:1: unexpected character 'x'\n4:1: unexpected character 'y'\n",
                1},
        RunCase{"cut_list_total",
                {"--csv=2", "--header", "--sum", "--qty=3", "--feet"},
                kCutList,
                "10' 10 7/16\"\n",
                "",
                0},
        RunCase{"cut_list_with_an_unreadable_length",
                {"--csv=2", "--header", "--sum", "--qty=3"},
                kCutList + "drawer,1 1/2 yd,1\nback,1',two\n",
                "",
                "5:14: unexpected character 'y'\n6:9: quantity is not a whole number\n",
                1},
        RunCase{"cut_list_with_a_missing_quantity_column",
                {"--csv=2", "--sum", "--qty=3"},
                "rail,2\n",
                "",
                "1:7: no column 3\n",
                1},
        RunCase{"cut_list_of_expressions",
                {"--csv=2", "--sum", "--qty=3", "--calc"},
                "rail,\"2' 7-3/8\"\" + 1/8\"\"\",2\n",
                "63\n",
                "",
                0},
        RunCase{"ambiguous_abbreviation_names_the_candidates",
                {"--s=2", "1"},
                "",
                "",
                "ondrel-convert: option '--s' is ambiguous; possibilities: '--step' '--sum'; "
                "try 'ondrel-convert --help'\n",
                2}));

// Records that once slipped through: each gives its answer or its fault, and a total that would
// leave a value out is no total.
INSTANTIATE_TEST_SUITE_P(
    HostileRecords, Runs,
    testing::Values(
        RunCase{"continuation_bytes_are_no_blank_record",
                {"--csv=1"},
                "1\n\xBD\n",
                "1,1\n\xBD,\n",
                "2:1: invalid UTF-8 byte 0xBD\n",
                1},
        RunCase{"continuation_bytes_refuse_the_total",
                {"--csv=1", "--sum"},
                "1\n\xBD\n",
                "",
                "2:1: invalid UTF-8 byte 0xBD\n",
                1},
        RunCase{"extra_field_refuses_the_total",
                {"--csv=2", "--header", "--sum"},
                "a,b\n1,2\n3,4,5\n",
                "",
                "3:5: extra field: the first record has 2\n",
                1},
        RunCase{"unquoted_comma_with_a_quantity_is_refused",
                {"--csv=2", "--header", "--sum", "--qty=3"},
                "part,length,qty\nrail,5,000,10\n",
                "",
                "2:12: extra field: the first record has 3\n",
                1},
        RunCase{"short_row_padded_in_a_total",
                {"--csv=2", "--header", "--sum", "--qty=3"},
                "part,length,qty\nrail,2\nleg,3,2\n",
                "8\n",
                "",
                0},
        RunCase{"quantity_without_a_length",
                {"--csv=1", "--header", "--qty=2", "--sum"},
                "a,b\n,3\n2,2\n",
                "",
                "2:1: quantity without a length\n",
                1},
        RunCase{"section_titles_and_blank_rows_add_nothing",
                {"--csv=2", "--header", "--sum", "--qty=3"},
                "part,length,qty\nDrawers\n,,\n\nside,1,2\n",
                "2\n",
                "",
                0},
        RunCase{"malformed_bytes_count_as_characters",
                {"--csv=2"},
                "\xBD,1/2x\n\xE2\x82,1/2x\n\xC2\xBD,1/2x\n\xBD,\n",
                "\xBD,1/2x,\n\xE2\x82,1/2x,\n\xC2\xBD,1/2x,\n\xBD,,\n",
                "1:6: unexpected character 'x'\n2:7: unexpected character 'x'\n"
                "3:6: unexpected character 'x'\n",
                1},
        RunCase{"malformed_byte_in_the_value_at_its_column",
                {"--csv=1"},
                "\xBD,\n",
                "\xBD,,\n",
                "1:1: invalid UTF-8 byte 0xBD\n",
                1},
        RunCase{"carriage_return_ends_the_last_record",
                {"--csv=1"},
                "1/2\r\n3/4\r",
                "1/2,1/2\r\n3/4,3/4\r",
                "",
                0},
        RunCase{"carriage_return_ends_the_last_record_of_a_total",
                {"--csv=1", "--sum"},
                "1/2\r\n3/4\r",
                "1 1/4\n",
                "",
                0},
        RunCase{"header_names_quoted_for_the_delimiter",
                {"--csv=1", "--delimiter= ", "--header", "--error"},
                "len\n0.3\n",
                "len fraction \"error in\" \"error mm\"\n0.3 3/10 \"0.0000 in\" \"0.000 mm\"\n",
                "",
                0}));

// --tsv keeps two fields a line, whatever a value holds, and a line's carriage return is its
// line ending, not part of its length.
INSTANTIATE_TEST_SUITE_P(
    TsvEchoes, Runs,
    testing::Values(
        RunCase{"line_breaks_in_a_value_echoed_as_spaces",
                {"--tsv", "1/2\n3/4", "a\rb", "5/8"},
                "",
                "1/2 3/4\t\na b\t\n5/8\t5/8\n",
                "1:4: invisible character U+000A\n2:1: unexpected character 'a'\n",
                1},
        RunCase{"too_long_crlf_line_echoed_without_its_cr",
                {"--tsv"},
                std::string(70000, '1') + "\r\n1/2\r\n",
                std::string(70000, '1') + "\t\n1/2\t1/2\n",
                "1:65537: line too long\n",
                1},
        RunCase{"too_long_line_keeps_a_cr_inside",
                {"--tsv"},
                std::string(70000, '1') + "\r2\n",
                std::string(70000, '1') + " 2\t\n",
                "1:65537: line too long\n",
                1},
        RunCase{"crlf_line_at_the_cap_as_lf",
                {},
                "1/2" + std::string(65533, ' ') + "\r\n1/2" + std::string(65533, ' ') + "\n",
                "1/2\n1/2\n",
                "",
                0},
        RunCase{"crlf_line_past_the_cap_as_lf",
                {},
                "1/2" + std::string(65534, ' ') + "\r\n1/2" + std::string(65534, ' ') + "\n",
                "\n\n",
                "1:65537: line too long\n2:65537: line too long\n",
                1}));

// A command line to be refused. It has no expected text, as the test checks only the form that the
// messages have in common.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusesUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(RefusesUsage, WithOneLineAndAHint) {
  // The input holds a value the program could answer, so an empty output also shows that nothing
  // is converted once the options are refused.
  const ProgramRun run = RunProgram(kProgram, GetParam().args, "0.5\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Must stop here on an empty message: find would give npos, size() - 1 would wrap round to the
  // same value, and the next check would pass.
  ASSERT_FALSE(run.err.empty());
  // The first line feed is the last character, so the message is one line even when the refused
  // argument holds line feeds itself, as in limit_with_line_feeds.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  // rfind from position 0 can match only there, so this tests how the message begins.
  EXPECT_EQ(run.err.rfind("ondrel-convert: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("try 'ondrel-convert --help'"), std::string::npos) << run.err;
}

// 2147483648 is 2^31, one above the largest signed 32-bit integer. --de could be --decimal,
// --decimal-separator or --delimiter. -5 is taken for an option unless it follows a bare --.
// Several cases are options that depend on others: --header and --delimiter need --csv, --qty
// needs --sum, --sum does not go with --tsv, and --answer-unit goes neither with a fraction or
// step nor with --feet. é is two bytes in UTF-8, not one ASCII character.
INSTANTIATE_TEST_SUITE_P(
    Usage, RefusesUsage,
    testing::Values(
        UsageCase{"limit_zero", {"--limit=0"}},
        UsageCase{"limit_above_range", {"--limit=2147483648"}},
        UsageCase{"limit_not_a_number", {"--limit=ten"}}, UsageCase{"step_zero", {"--step=0"}},
        UsageCase{"nineteen_places", {"--decimal=19"}},
        UsageCase{"two_modes", {"--limit=10", "--step=16"}},
        UsageCase{"unknown_option", {"--bogus"}}, UsageCase{"ambiguous_prefix", {"--de=2"}},
        UsageCase{"unknown_rounding", {"--round=sideways"}},
        UsageCase{"unknown_unit", {"--unit=yd"}},
        UsageCase{"negative_value_before_double_dash", {"-5"}},
        UsageCase{"missing_option_value", {"--limit"}},
        UsageCase{"value_for_a_flag", {"--feet=yes"}},
        UsageCase{"header_without_csv", {"--header"}}, UsageCase{"csv_column_zero", {"--csv=0"}},
        UsageCase{"csv_with_values", {"--csv=1", "3"}},
        UsageCase{"delimiter_without_csv", {"--delimiter=;"}},
        UsageCase{"delimiter_of_two", {"--csv=1", "--delimiter=;;"}},
        UsageCase{"delimiter_quote", {"--csv=1", "--delimiter=\""}},
        UsageCase{"delimiter_line_feed", {"--csv=1", "--delimiter=\n"}},
        UsageCase{"delimiter_not_ascii", {"--csv=1", "--delimiter=é"}},
        UsageCase{"limit_with_line_feeds", {"--limit=\n1\n"}}, UsageCase{"qty_alone", {"--qty=2"}},
        UsageCase{"qty_without_sum", {"--csv=1", "--qty=2"}},
        UsageCase{"sum_with_tsv", {"--sum", "--tsv"}},
        UsageCase{"separator_not_point_or_comma", {"--decimal-separator=;"}},
        UsageCase{"answer_unit_of_a_fraction", {"--answer-unit=mm"}},
        UsageCase{"answer_unit_of_a_step", {"--step=16", "--answer-unit=mm"}},
        UsageCase{"answer_unit_with_feet", {"--decimal=1", "--feet", "--answer-unit=cm"}},
        UsageCase{"answer_unit_feet", {"--decimal=1", "--answer-unit=ft"}}));

TEST(Program, VersionFromTheBuild) {
  const ProgramRun run = RunProgram(kProgram, {"--version"}, "");
  // ONDREL_VERSION must be a string literal: it is joined to its neighbours at compile time, so
  // the test follows the version the build sets.
  EXPECT_EQ(run.out, "ondrel-convert " ONDREL_VERSION "\n");
  EXPECT_EQ(run.status, 0);
}

TEST(Program, HelpNamesEveryOption) {
  // As in GNU programs, what follows --help is not looked at; what comes before it is.
  EXPECT_EQ(RunProgram(kProgram, {"--help", "--limit=0"}, "").status, 0);
  EXPECT_EQ(RunProgram(kProgram, {"--limit=0", "--help"}, "").status, 2);
  const ProgramRun help = RunProgram(kProgram, {"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: ondrel-convert [OPTIONS] [VALUE ...]\n", 0), 0u);
  // Each option is looked for in the very form the help shows, argument letter included, so a
  // change there means a change here. The two spaces after the bare -- keep it from matching the
  // start of a longer option.
  for (const char* option :
       {"--limit=L", "--step=N", "--decimal=P", "--round=nearest|down|up", "--unit=mm|cm|m|in|ft",
        "--decimal-separator=,", "--feet", "--error", "--tsv", "--csv=K", "--header",
        "--delimiter=C", "--calc", "--sum", "--qty=J", "--help", "--version", "--  "}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// A line longer than the program keeps is reported, and --tsv still echoes all of it.
TEST(Program, OverlongLineIsReportedAndEchoedWhole) {
  // The program takes 65536 characters of a line and puts the fault at the first one beyond. The
  // echo must give back the other 234464 as well, and the reader must still find the end of the
  // line, for 0.5 is answered as line two.
  const std::string longLine(300000, '1');
  const ProgramRun run = RunProgram(kProgram, {"--tsv"}, longLine + "\n0.5\n");
  EXPECT_EQ(run.out, longLine + "\t\n0.5\t1/2\n");
  EXPECT_EQ(run.err, "1:65537: line too long\n");
  EXPECT_EQ(run.status, 1);
}

// On a terminal each answer is written before the next line is read: the program gets its
// second line only once its first answer has reached the terminal.
TEST(Program, AnswersAtOnceOnATerminal) {
  // RunProgram takes its input as one string, so it cannot hold back a line until an answer is
  // seen. Here a pipe carries the input and a pseudo-terminal the output.
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  int terminal = -1;
  // The child's three standard streams start out on the new terminal, in a session of its own.
  // terminal is the parent's end, where output and messages arrive mixed.
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Input comes from the pipe and not from the terminal, whose echo would put the typed lines
    // into what the test reads.
    dup2(input[0], STDIN_FILENO);
    // The child's own copy of the write end would keep the pipe open, and the program would never
    // see the end of its input.
    close(input[1]);
    // The path is given twice, as the file to run and as argv[0]. The cast gives the variadic list
    // the null char pointer it must end in.
    execl(kProgram.c_str(), kProgram.c_str(), "--step=16", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves out the exit handlers and stdio buffers that this
    // copy of the test process has inherited, and 127 fails the status check at the end.
    _exit(127);
  }
  close(input[0]);
  std::string shown;
  // Reads from the terminal until `text` has appeared, or ten seconds have passed.
  const auto awaitText = [&](const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // shown keeps everything since the start and is searched as a whole, so a text split between
    // two reads is found. A text awaited later must therefore not occur in an earlier answer.
    while (shown.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{terminal, POLLIN, 0};
      // Waiting at most 100 ms brings the loop back to its deadline while the program is silent;
      // read alone could block for good. A timeout and an interrupted poll both just try again.
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      const ssize_t n = read(terminal, buf, sizeof buf);
      // On Linux, reading the terminal fails with EIO once the program has ended and its side is
      // closed. The search below still decides by what has arrived.
      if (n <= 0) break;
      shown.append(buf, static_cast<std::size_t>(n));
    }
    return shown.find(text) != std::string::npos;
  };
  // 0.3 is 4.8 sixteenths, hence 5/16. The pipe stays open, so the answer cannot come from a flush
  // at the end of the input.
  ASSERT_EQ(write(input[1], "0.3\n", 4), 4);
  EXPECT_TRUE(awaitText("5/16")) << shown;
  // 12.7 mm is exactly 1/2 in, and "1/2" does not occur in "5/16", so the first answer cannot
  // satisfy this wait.
  ASSERT_EQ(write(input[1], "12.7mm\n", 7), 7);
  EXPECT_TRUE(awaitText("1/2")) << shown;
  // Ends the input, which lets the program finish; waitpid could otherwise block for good.
  close(input[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Closed only after waitpid: closing this end while the program runs would hang up its terminal
  // and could spoil the exit status.
  close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Answers that cannot be written are a failure, never a success.
TEST(Program, AFullDiskIsReported) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // /dev/full is a Linux device on which every write fails for lack of space.
    const int full = open("/dev/full", O_WRONLY);
    const int null = open("/dev/null", O_WRONLY);
    dup2(full, STDOUT_FILENO);
    // What the program says about the failure is not checked here and is kept out of the test's
    // log.
    dup2(null, STDERR_FILENO);
    execl(kProgram.c_str(), kProgram.c_str(), "1/2", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  // Exactly 1, not just non-zero: 2 is a refused command line and 127 a failed execl. So short an
  // answer can sit in a buffer until the program ends, so a failure of that last flush has to
  // count too.
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
