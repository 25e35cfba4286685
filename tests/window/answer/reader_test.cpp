// The number reader: values, messages with their positions and order, and the clean-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ondrel/test_support/recording_message_box.h"
#include "ondrel/window/answer/number_reader.h"

namespace {

using ondrel::test_support::RecordingMessageBox;
using ondrel::window::answer::ReadValue;
using ondrel::window::answer::Separators;

// No successful read can give this value, because the reader skips a minus sign and so yields
// nothing below zero. A failing row that still holds it afterwards shows that ReadValue left its
// output argument alone.
constexpr long double kUntouched = -12345.0L;
// The first character marks the decimals; the second separates thousands and is dropped in the
// clean-up.
const Separators kDot{U'.', U','};
// With the two roles swapped, "1.234,5" reads as 1234.5. The message for a misplaced comma still
// shows '.'.
const Separators kComma{U',', U'.'};

// An empty message list stands for a successful read, so a failing row needs both kUntouched and
// at least one message.
struct ReadCase {
  const char* name;
  std::string text;
  long double value;  // kUntouched where the read must fail
  std::vector<std::string> messages;
  // Stays the last member, so that rows for the usual separators can end after their messages.
  Separators separators = kDot;
};

// GoogleTest finds this by argument-dependent lookup and names the row in a failure instead of
// dumping the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReaderTest, ReadsValueAndShowsMessagesInOrder) {
  const ReadCase& c = GetParam();
  RecordingMessageBox box;
  long double value = kUntouched;
  const bool ok = ReadValue(c.text, value, c.separators, box.Show());
  // Success and silence go together: a read that shows a message must return false, and a failed
  // read must show at least one.
  EXPECT_EQ(ok, c.messages.empty());
  EXPECT_EQ(box.shown, c.messages);
  // Compared without a tolerance, so the reader must reach the very long double that the row's
  // expression gives.
  EXPECT_EQ(value, c.value) << static_cast<double>(value);
}

// One more than the largest std::int64_t, which the largest_whole_part row still accepts. The
// overflow shows at the 19th and last digit, so a prefix of two characters such as "1/" moves the
// reported position to 21.
const std::string kTooLarge = "9223372036854775808";

// Positions count from 1 in the cleaned text: "1,000.5.2" becomes "1000.5.2", whose second point
// is the 7th character. A misplaced character ends the reading, but the fraction check still runs
// on what was read. "1 2.5" has numerator 2 and no denominator, so it gets both messages, while
// "1/2/3" already holds 1/2 and gets one. That check wants numerator and denominator both zero or
// both non-zero, hence "5 0/0" is 5 but "0/5" fails. Blanks are trimmed before thousands
// separators go, so ", 5" keeps its blank and 5 becomes a numerator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderTest,
    testing::Values(
        ReadCase{"mixed", "45 3/16", 45.1875L, {}}, ReadCase{"fraction", "1/4", 0.25L, {}},
        ReadCase{"two_blanks_merge", "2  3/32", 2.09375L, {}},
        ReadCase{"decimal_without_whole", ".142857", 142857.0L / 1000000.0L, {}},
        ReadCase{"improper_fraction", "37/16", 2.3125L, {}},
        ReadCase{"thousands_dropped", "1,234.5", 1234.5L, {}},
        ReadCase{"eighteenth_decimal_skipped",
                 "0.023255813953488372",
                 2325581395348837.0L / 100000000000000000.0L,
                 {}},
        ReadCase{"trailing_separator", "12.", 12.0L, {}},
        ReadCase{"letters_skipped_digits_join", "1a2b.5", 12.5L, {}},
        ReadCase{"minus_skipped", "-0.5", 0.5L, {}}, ReadCase{"empty", "", 0.0L, {}},
        ReadCase{"letters_only", "abc", 0.0L, {}}, ReadCase{"slash_alone", "/", 0.0L, {}},
        ReadCase{"separator_alone", ".", 0.0L, {}}, ReadCase{"zero_over_zero", "0/0", 0.0L, {}},
        ReadCase{"whole_and_zero_over_zero", "5 0/0", 5.0L, {}},
        ReadCase{"whole_and_lone_slash", "5 /", 5.0L, {}},
        ReadCase{"zero_numerator_without_denominator", "1.5 0", 1.5L, {}},
        ReadCase{"blanks_and_controls_trimmed", " \t\r\n7/8\x01 ", 0.875L, {}},
        ReadCase{"largest_whole_part", "9223372036854775807", 9223372036854775807.0L, {}},
        ReadCase{"whole_without_fraction", "3 4", kUntouched, {"Invalid fraction"}},
        ReadCase{"zero_denominator", "1/0", kUntouched, {"Invalid fraction"}},
        ReadCase{"zero_numerator", "0/5", kUntouched, {"Invalid fraction"}},
        ReadCase{"blank_before_slash", "3 /4", kUntouched, {"Invalid fraction"}},
        ReadCase{"missing_denominator", "3/", kUntouched, {"Invalid fraction"}},
        ReadCase{
            "decimal_and_slash", "1.5/2", kUntouched, {"Numbers cannot contain decimal and '/'"}},
        ReadCase{"second_separator", "1.2.3", kUntouched, {"misplaced '.' at position 4"}},
        ReadCase{"doubled_separator", "1..5", kUntouched, {"misplaced '.' at position 3"}},
        ReadCase{"separator_in_numerator",
                 "1 2.5",
                 kUntouched,
                 {"misplaced '.' at position 4", "Invalid fraction"}},
        ReadCase{"second_slash", "1/2/3", kUntouched, {"Misplaced '/' at position 4"}},
        ReadCase{"leading_slash_then_slash",
                 "/2/3",
                 kUntouched,
                 {"Misplaced '/' at position 3", "Invalid fraction"}},
        ReadCase{"second_space",
                 "1 2 3",
                 kUntouched,
                 {"Misplaced space  at position 4", "Invalid fraction"}},
        ReadCase{"space_in_denominator",
                 "3/ 4",
                 kUntouched,
                 {"Misplaced space  at position 3", "Invalid fraction"}},
        ReadCase{
            "space_after_denominator", "1 2/3 4", kUntouched, {"Misplaced space  at position 6"}},
        ReadCase{"position_counts_the_cleaned_text",
                 "1,000.5.2",
                 kUntouched,
                 {"misplaced '.' at position 7"}},
        ReadCase{"space_left_by_removed_separator", ", 5", kUntouched, {"Invalid fraction"}},
        ReadCase{"positions_count_characters_not_bytes",
                 "\xC2\xBD"
                 "1.2.3",
                 kUntouched,
                 {"misplaced '.' at position 5"}},
        ReadCase{"malformed_utf8_is_one_character_per_byte",
                 "\xFF\xFE"
                 "1..",
                 kUntouched,
                 {"misplaced '.' at position 5"}},
        ReadCase{
            "whole_part_too_large", kTooLarge, kUntouched, {"Number too large at position 19"}},
        ReadCase{"numerator_too_large_then_check",
                 "1 " + kTooLarge,
                 kUntouched,
                 {"Number too large at position 21", "Invalid fraction"}},
        ReadCase{"denominator_too_large",
                 "1/" + kTooLarge,
                 kUntouched,
                 {"Number too large at position 21"}},
        ReadCase{"comma_decimal_dot_thousands", "1.234,5", 1234.5L, {}, kComma},
        ReadCase{"comma_decimal_second_comma",
                 "1,2,3",
                 kUntouched,
                 {"misplaced '.' at position 4"},
                 kComma},
        ReadCase{"comma_decimal_and_slash",
                 "1,5/2",
                 kUntouched,
                 {"Numbers cannot contain decimal and '/'"},
                 kComma},
        ReadCase{
            "space_thousands_joins_mixed_number", "45 3/16", 28.3125L, {}, Separators{U'.', U' '}},
        ReadCase{"no_break_space_thousands",
                 "1\xC2\xA0"
                 "234.5",
                 1234.5L,
                 {},
                 Separators{U'.', U'\u00A0'}},
        ReadCase{"narrow_no_break_space_thousands",
                 "1\xE2\x80\xAF"
                 "234,5",
                 1234.5L,
                 {},
                 Separators{U',', U'\u202F'}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Digits past the 17th decimal place are skipped without a message, however many follow, so the
// digits cannot overflow the 64-bit count. The read succeeds with no message function given.
TEST(Reader, ManyDecimalDigitsKeepSeventeen) {
  long double value = 0;
  ASSERT_TRUE(ReadValue("0." + std::string(100000, '9'), value, kDot, nullptr));
  // Seventeen nines over 10^17 is 1 - 10^-17. A 64-bit significand keeps that apart from 1,
  // whereas a double would round it to 1.
  EXPECT_EQ(value, 99999999999999999.0L / 100000000000000000.0L);
}

// A megabyte of blanks or separators is cleaned up in one pass, not one deletion at a time.
TEST(Reader, LongRunsCollapseToOne) {
  RecordingMessageBox box;
  long double value = 0;
  // The blanks shrink to the one that parts whole number and fraction, and the commas vanish as
  // thousands separators, which leaves "1 1/4". A second blank left in front of the numerator
  // would count as a misplaced space.
  const std::string text = "1" + std::string(1 << 20, ' ') + "1/" + std::string(1 << 20, ',') + "4";
  ASSERT_TRUE(ReadValue(text, value, kDot, box.Show()));
  EXPECT_EQ(value, 1.25L);
}

}  // namespace
