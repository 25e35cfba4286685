// The solve action end to end: input text and report settings to the answer, and its faults.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ondrel/test_support/recording_message_box.h"
#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/answer/solve.h"

namespace {

using ondrel::test_support::RecordingMessageBox;
using ondrel::window::answer::ReportSettings;
using ondrel::window::answer::Separators;
using ondrel::window::answer::Solve;

// The third field selects decimal output and the fourth gives the places.
ReportSettings Decimal(std::int32_t places) {
  return {0, false, true, places};
}
// Differs from Multiples only in the second field: here the number is the largest denominator
// allowed, there it is the step.
ReportSettings Limit(std::int32_t limit) {
  return {limit, false, false, 6};
}
ReportSettings Multiples(std::int32_t step) {
  return {step, true, false, 6};
}

// The answer is compared character for character, so the leading blanks in the rows are part of
// the expected result.
struct SolveCase {
  const char* name;
  const char* input;
  ReportSettings settings;
  std::string answer;
};

void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << c.name;
}

class SolveTest : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, Answers) {
  const SolveCase& c = GetParam();
  RecordingMessageBox box;
  // Default separators read and write '.' as the decimal separator.
  const auto answer = Solve(c.input, c.settings, Separators{}, box.Show());
  // Stops the test here when there is no answer, since the next check dereferences the optional.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, c.answer);
  EXPECT_TRUE(box.shown.empty());
}

// Whole digits and places share 18 digits: 45.1875 asked for 18 places gets 16, and a
// fifteen-digit whole part gets 3. The width also counts the separator, even when no places are
// written, so 2.5 at 0 places gives " 3", and 9.6 fills the same two characters with "10". Ties at
// the requested place round away from zero (0.125 gives 0.13), but a tie at the eighteenth
// significant digit goes to even. From 10^18 on the exponent form takes over, whatever the places.
INSTANTIATE_TEST_SUITE_P(
    DecimalMode, SolveTest,
    testing::Values(
        SolveCase{"first_answer", "  0.142857", Decimal(6), "0.142857"},
        SolveCase{"blanks_and_controls_trimmed", "\t 1/4 \r\n", Decimal(6), "0.250000"},
        SolveCase{"mixed_six_places", "45 3/16", Decimal(6), "45.187500"},
        SolveCase{"fraction_six_places", "27/64", Decimal(6), "0.421875"},
        SolveCase{"quarter", "1/4", Decimal(6), "0.250000"},
        SolveCase{"third_eighteen_places", "1/3", Decimal(18), "0.333333333333333333"},
        SolveCase{"places_capped_by_whole_digits", "45 3/16", Decimal(18), "45.1875000000000000"},
        SolveCase{"reader_keeps_seventeen_digits", "0.023255813953488372", Decimal(18),
                  "0.023255813953488370"},
        SolveCase{"fifteen_whole_digits", "123456789012345", Decimal(6), "123456789012345.000"},
        SolveCase{"eighteen_whole_digits_blank", "123456789012345678", Decimal(6),
                  " 123456789012345678"},
        SolveCase{"tie_at_eighteenth_digit_goes_to_even", "123456789012345678.5", Decimal(6),
                  " 123456789012345678"},
        SolveCase{"nineteen_digits_exponent_form", "1234567890123456789", Decimal(6),
                  "1.23456789012345679E18"},
        SolveCase{"exponent_form_whatever_places", "1234567890123456789", Decimal(0),
                  "1.23456789012345679E18"},
        SolveCase{"ten_to_eighteen_padded", "1000000000000000000", Decimal(6),
                  "               1E18"},
        SolveCase{"largest_value", "9223372036854775807", Decimal(18), "9.22337203685477581E18"},
        SolveCase{"rounding_carries_to_ten_to_eighteen", "999999999999999999.5", Decimal(6),
                  "               1E18"},
        SolveCase{"tie_away_no_places", "2.5", Decimal(0), " 3"},
        SolveCase{"half_no_places", "0.5", Decimal(0), "1"},
        SolveCase{"carry_into_new_digit", "9.6", Decimal(0), "10"},
        SolveCase{"tie_away_two_places", "0.125", Decimal(2), "0.13"},
        SolveCase{"zero", "", Decimal(3), "0.000"},
        SolveCase{"many_places_capped", "1/3", Decimal(25), "0.333333333333333333"},
        SolveCase{"most_places_capped", "2.5", Decimal(std::numeric_limits<std::int32_t>::max()),
                  "2.50000000000000000"},
        SolveCase{"negative_places_write_none", "2.5", Decimal(-1), "3"},
        SolveCase{"lowest_places_write_none", "12.25",
                  Decimal(std::numeric_limits<std::int32_t>::min()), "12"}),
    [](const testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

// The nearest sixteenth to 0.142857 is 2/16 (it makes 2.29 sixteenths), written reduced as 1/8.
// The limit mode leaves 2/2 as it is: with denominator 2, 0.75 makes 1.5 halves, which rounds to
// the even 2.
INSTANTIATE_TEST_SUITE_P(
    FractionModes, SolveTest,
    testing::Values(SolveCase{"limit_seventh", ".142857", Limit(100), "1/7"},
                    SolveCase{"multiples_seventh", "0.142857", Multiples(16), "1/8"},
                    SolveCase{"limit_mixed", "45 3/16", Limit(100), "45  3/16"},
                    SolveCase{"cleared_limit_box_reads_two", "0.75", Limit(2), "2/2"}),
    [](const testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

// Text the reader refuses ends in a message and an empty optional, not in an exception.
TEST(Solve, RejectedTextGivesNoAnswer) {
  RecordingMessageBox box;
  EXPECT_EQ(Solve("1/2/3", Decimal(6), Separators{}, box.Show()), std::nullopt);
  EXPECT_EQ(box.shown, std::vector<std::string>{"Misplaced '/' at position 4"});
}

// Each part fits std::int64_t, so the reader accepts the text. Only their sum, 1.8 * 10^19, passes
// the limit of about 9.22 * 10^18, and the fault arrives as an exception whatever the report mode.
TEST(Solve, WholePartBeyondInt64IsInvalidOperationInEveryMode) {
  for (const ReportSettings& settings : {Decimal(6), Limit(100), Multiples(64)}) {
    try {
      Solve("9000000000000000000 9000000000000000000/1", settings, Separators{}, nullptr);
      // Reached only when Solve returns normally; the loop then goes on to the next mode.
      ADD_FAILURE() << "no error";
    } catch (const ondrel::window::answer::EInvalidOp& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
  }
}

// The decimal separator applies to input and answer alike, while the thousands separator is not
// put back: "1.234,5" comes out as "1234,50".
TEST(Solve, DecimalSeparatorOfTheLocale) {
  const Separators comma{U',', U'.'};
  EXPECT_EQ(Solve("1.234,5", Decimal(2), comma, nullptr), "1234,50");
  const Separators momayyez{U'\u066B', U','};
  // 45.1875 rounds to 45.19 with a separator that takes two bytes in UTF-8. The literal is split
  // because a hex escape would otherwise swallow the digits 19.
  EXPECT_EQ(Solve("45 3/16", Decimal(2), momayyez, nullptr),
            "45\xD9\xAB"
            "19");
}

// Zero and negative numbers count as no digits, the lowest value included, which has no positive
// counterpart in 64 bits. The step from 18 to 19 digits is where answers change to the exponent
// form.
TEST(DigitCount, CountsDecimalDigitsOfPositives) {
  struct {
    std::int64_t n;
    std::int32_t digits;
  } const cases[] = {{0, 0},
                     {-5, 0},
                     {std::numeric_limits<std::int64_t>::min(), 0},
                     {1, 1},
                     {9, 1},
                     {10, 2},
                     {999999999999999999, 18},
                     {1000000000000000000, 19},
                     {std::numeric_limits<std::int64_t>::max(), 19}};
  for (const auto& c : cases) EXPECT_EQ(ondrel::window::answer::DigitCount(c.n), c.digits) << c.n;
}

TEST(DecimalText, PadsByCharactersAndWritesNegativeValues) {
  // The width of 8 counts characters, not bytes: four blanks, "1", the two-byte separator and "50"
  // make 8 characters in 9 bytes.
  EXPECT_EQ(ondrel::window::answer::DecimalText(1.5L, 8, 2, U'\u00B7'),
            "    1\xC2\xB7"
            "50");
  // A width smaller than the text cuts nothing off, and the tie rounds away from zero on the
  // negative side too.
  EXPECT_EQ(ondrel::window::answer::DecimalText(-0.125L, 0, 2, U'.'), "-0.13");
  EXPECT_EQ(ondrel::window::answer::DecimalText(1e-30L, 9, 6, U'.'), " 0.000000");
  // The exponent form is padded to the width as well: 15 blanks and 4 characters make 19.
  EXPECT_EQ(ondrel::window::answer::DecimalText(1e20L, 19, 0, U'.'), "               1E20");
}

}  // namespace
