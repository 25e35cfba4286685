// The shop-notation reader: every form it reads, exactly, and every fault with its column.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "exact_text.h"
#include "ondrel/core/notation.h"

namespace {

using ondrel::core::ReadOptions;
using ondrel::core::Unit;

// One row of the table of texts that must be read. The text is handed to the reader as it stands
// and the value is compared as printed text, so a row with "14/4" would fail where "7/2" passes,
// and a whole number is written without a denominator.
struct FormCase {
  // Shown by PrintTo when a row fails; the test's own name carries only the row's index.
  const char* name;
  const char* text;
  const char* inches;  // the exact value read, in lowest terms
  // Left out in rows that use the reader's defaults, under which "3.5" is three and a half inches
  // with a point as separator.
  ReadOptions options = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be shown as the raw bytes of its pointers. The same holds
// for the other two PrintTo overloads below.
void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

// Ties the table to the test body: INSTANTIATE_TEST_SUITE_P makes a separate test of each row, so
// one failing row does not keep the others from running.
class ReadsForm : public testing::TestWithParam<FormCase> {};

TEST_P(ReadsForm, Exactly) {
  const FormCase& c = GetParam();
  const ondrel::core::ReadResult r = ondrel::core::Read(c.text, c.options);
  // A fault ends the test here, with its column and message shown, because the value checked next
  // means something only after a successful read.
  ASSERT_TRUE(r) << r.column << ": " << Message(r);
  EXPECT_EQ(ExactText(r.inches), c.inches);
}

// Options are given by position, the separator first and then the unit. The unit counts only where
// the text names none: with kMm "25.4" is 1 inch, yet "3 in" stays 3.
constexpr ReadOptions kComma{',', Unit::Inch};
constexpr ReadOptions kMm{'.', Unit::Millimetre};
constexpr ReadOptions kFeet{'.', Unit::Foot};

INSTANTIATE_TEST_SUITE_P(
    Notation, ReadsForm,
    testing::Values(
        FormCase{"hyphenated_mixed", "3-1/2", "7/2"},
        FormCase{"feet_and_hyphenated_inches", "5' 3-1/2\"", "127/2"},
        FormCase{"negative_decimal", "-0.5", "-1/2"},
        FormCase{"millimetres_exact", "12.7mm", "1/2"},
        FormCase{"mixed_number_not_misread", "45 3/16", "723/16"},
        FormCase{"mixed_with_inch_word", "1 1/2 in", "3/2"},
        FormCase{"vulgar_half_alone", "\u00BD", "1/2"},
        FormCase{"vulgar_after_whole", "3\u00BD", "7/2"},
        FormCase{"vulgar_after_blank", "3 \u00BD", "7/2"},
        FormCase{"vulgar_seventh", "\u2150", "1/7"},
        FormCase{"vulgar_seven_eighths_after_hyphen", "2-\u215E", "23/8"},
        FormCase{"fraction_slash", "1\u20442", "1/2"},
        FormCase{"mixed_with_fraction_slash", "3 1\u20444", "13/4"},
        FormCase{"decimal", "3.5", "7/2"}, FormCase{"decimal_without_whole", ".5", "1/2"},
        FormCase{"decimal_without_places", "3.", "3"}, FormCase{"tenth_is_exact", "0.1", "1/10"},
        FormCase{"third_is_exact", "1/3", "1/3"}, FormCase{"improper_fraction", "37/16", "37/16"},
        FormCase{"spaced_hyphen", "3 - 1/2", "7/2"}, FormCase{"plus_sign", "+2", "2"},
        FormCase{"unicode_minus", "\u22122.25", "-9/4"},
        FormCase{"sign_then_blank", "- 1/4", "-1/4"},
        FormCase{"feet_and_inches_no_blank", "5'3\"", "63"},
        FormCase{"feet_hyphen_inches", "5'-3 1/2\"", "127/2"},
        FormCase{"feet_words", "5 ft 3 1/2 in", "127/2"}, FormCase{"feet_alone", "5'", "60"},
        FormCase{"feet_inches_without_mark", "5' 3", "63"},
        FormCase{"prime_marks", "5\u2032 3\u2033", "63"},
        FormCase{"negative_feet_and_inches", "-1' 6\"", "-18"},
        FormCase{"foot_word", "1 foot", "12"}, FormCase{"feet_word_upper_case", "2 FEET", "24"},
        FormCase{"inch_word", "2 inch", "2"}, FormCase{"inches_word_mixed_case", "2 InChEs", "2"},
        FormCase{"centimetres", "2.54cm", "1"}, FormCase{"metres", "1 m", "5000/127"},
        FormCase{"blanks_around", "  \t3 1/2 \t", "7/2"},
        FormCase{"comma_separator", "0,5", "1/2", kComma},
        FormCase{"default_unit_millimetres", "25.4", "1", kMm},
        FormCase{"default_unit_feet", "1 1/2", "18", kFeet},
        FormCase{"named_unit_beats_default", "3 in", "3", kMm},
        FormCase{"eighteen_digits", "123456789012345678", "123456789012345678"},
        FormCase{"leading_zeros_not_counted", "0000123456789012345678", "123456789012345678"},
        FormCase{"eighteen_digit_fraction", "123456789012345678/987654321098765432",
                 "61728394506172839/493827160549382716"},
        FormCase{"zeros_after_point_not_counted", "0.000000000000000000123456789012345678",
                 "61728394506172839/500000000000000000000000000000000000"},
        FormCase{"eighteen_digit_everything_in_feet_and_inches",
                 "123456789012345678 123456789012345678/987654321098765431' "
                 "987654321098765432 1/987654321098765433\"",
                 "2408545809287578475591382661322572014795681929051029183/"
                 "975461057985063252370217954558146623"},
        FormCase{"zero", "0", "0"}, FormCase{"negative_zero_is_zero", "-0", "0"},
        FormCase{"no_break_space_in_mixed", "3\u00A01/2", "7/2"},
        FormCase{"narrow_no_break_space_in_mixed", "3\u202F1/2", "7/2"},
        FormCase{"thin_space_before_unit", "12.7\u2009mm", "1/2"},
        FormCase{"unicode_blanks_around", "\u00A0\u20093 1/2\u202F", "7/2"},
        FormCase{"apostrophe_for_feet", "5\u2019 3\u201D", "63"},
        FormCase{"en_dash_joins", "1\u20131/2\u201D", "3/2"},
        FormCase{"minus_sign_joins", "1\u22121/2", "3/2"},
        FormCase{"en_dash_joins_feet_and_inches", "5'\u20133\"", "63"},
        FormCase{"division_slash", "3 1\u22152", "7/2"},
        FormCase{"inch_abbreviation_with_dot", "3 in.", "3"},
        FormCase{"feet_abbreviation_with_dot", "3 ft. 5 in.", "41"},
        FormCase{"dot_before_digit_is_the_point", "3ft.5in", "73/2"},
        FormCase{"trailing_zeros_not_counted", "1.5000000000000000000", "3/2"},
        FormCase{"trailing_zeros_beyond_36_places", "0.5000000000000000000000000000000000000000",
                 "1/2"},
        FormCase{"zero_fraction_after_whole", "3 0/2", "3"},
        FormCase{"tabs_around_the_value", "\t3 1/2\t\t", "7/2"}));

// One row of the table of texts that must be refused. Column and message are both checked, so a
// change to the wording of a message has to be made here too.
struct FaultCase {
  const char* name;
  const char* text;
  int column;
  const char* message;
  ReadOptions options = {};
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportsFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ReportsFault, AtItsColumn) {
  const FaultCase& c = GetParam();
  const ondrel::core::ReadResult r = ondrel::core::Read(c.text, c.options);
  // If the text is read after all, the value it gave is printed and the test stops, since column
  // and message are of use only for a fault.
  ASSERT_FALSE(r) << ExactText(r.inches);
  EXPECT_EQ(r.column, c.column);
  EXPECT_EQ(Message(r), c.message);
}

// Length faults point at the digit that is one too many, and the separator takes a column of its
// own: "1234567890.123456789" has its nineteenth digit in column 20. Zeros between other digits
// count, so "1.000000000000000001" is nineteen digits long, whereas the trailing zeros of
// "1.5000000000000000000" in the table above do not count. Places have a limit of their own: after
// "0." the thirty-seventh place is column 39. A fraction that is too large is reported where its
// numerator starts, column 3 in "3 7/2", and a zero denominator where the denominator starts,
// column 5 in "2 1/00".
INSTANTIATE_TEST_SUITE_P(
    Notation, ReportsFault,
    testing::Values(
        FaultCase{"comma_with_default_separator", "0,5", 2, "decimal comma"},
        FaultCase{"double_hyphen", "3--1/2", 3, "missing number after '-'"},
        FaultCase{"zero_denominator", "1/0", 3, "denominator is zero"},
        FaultCase{"zero_denominator_in_mixed", "2 1/00", 5, "denominator is zero"},
        FaultCase{"feet_twice", "5' 3'", 5, "feet given twice"},
        FaultCase{"letters", "abc", 1, "unexpected character 'a'"},
        FaultCase{"empty", "", 1, "missing number"},
        FaultCase{"blanks_only", "   ", 4, "missing number"},
        FaultCase{"sign_alone", "-", 2, "missing number after '-'"},
        FaultCase{"sign_before_letter", "+x", 2, "missing number after '+'"},
        FaultCase{"hyphen_at_end", "3-", 3, "missing number after '-'"},
        FaultCase{"thousands_separator", "1,234.5", 2, "unexpected character ','"},
        FaultCase{"point_with_comma_separator", "0.5", 2, "unexpected character '.'", kComma},
        FaultCase{"separator_alone", ".", 1, "missing digits around '.'"},
        FaultCase{"nineteen_digits", "1234567890123456789", 19, "number too long"},
        FaultCase{"nineteen_digit_decimal", "1234567890.123456789", 20, "number too long"},
        FaultCase{"nineteen_digit_denominator", "1/1234567890123456789", 21, "number too long"},
        FaultCase{"thirty_seven_places", "0.0000000000000000000000000000000000001", 39,
                  "number too long"},
        FaultCase{"missing_denominator", "3/", 3, "missing denominator after '/'"},
        FaultCase{"letter_denominator", "3/x", 3, "unexpected character 'x'"},
        FaultCase{"two_whole_numbers", "3 4", 4, "missing '/' after numerator"},
        FaultCase{"space_before_slash", "3 /4", 3, "unexpected character '/'"},
        FaultCase{"two_slashes", "1/2/3", 4, "unexpected character '/'"},
        FaultCase{"decimal_then_fraction", "1.5/2", 4, "unexpected character '/'"},
        FaultCase{"decimal_numerator_in_mixed", "3 1.5/2", 4, "unexpected character '.'"},
        FaultCase{"two_points", "1.2.3", 4, "unexpected character '.'"},
        FaultCase{"inches_then_feet", "3\" 5'", 4, "unexpected character '5'"},
        FaultCase{"metric_after_feet", "5' 3 mm", 6, "only inches can follow feet"},
        FaultCase{"unit_then_letter", "5 inx", 5, "unexpected character 'x'"},
        FaultCase{"column_counts_characters", "\u00BD\u00BDx", 2, "unexpected character '\u00BD'"},
        FaultCase{"control_character", "3\x01", 2, "invisible character U+0001"},
        FaultCase{"malformed_utf8", "3\xFF", 2, "invalid UTF-8 byte 0xFF"},
        FaultCase{"truncated_utf8", "3\xC2", 2, "invalid UTF-8 byte 0xC2"},
        FaultCase{"minus_after_feet_inches", "5' 3\" -", 7, "unexpected character '-'"},
        FaultCase{"window_skips_letters_here_rejected", "1a2b.5", 2, "unexpected character 'a'"},
        // Two cells pasted into one line are not 4 3/4.
        FaultCase{"tab_between_cells", "4\t3/4", 2, "tab inside a value"},
        FaultCase{"tab_after_blank", "4 \t3/4", 3, "tab inside a value"},
        FaultCase{"tab_after_feet", "5'\t3\"", 3, "tab inside a value"},
        FaultCase{"tab_after_sign", "-\t3", 2, "tab inside a value"},
        // A slip of the finger is not 6 1/2.
        FaultCase{"improper_fraction_after_whole", "3 7/2", 3,
                  "fraction after a whole number must be below 1"},
        FaultCase{"one_over_one_after_whole", "1 1/1", 3,
                  "fraction after a whole number must be below 1"},
        FaultCase{"improper_inches_after_feet", "5' 3-13/8\"", 6,
                  "fraction after a whole number must be below 1"},
        FaultCase{"decimal_comma", "12,7 mm", 3, "decimal comma"},
        FaultCase{"zero_width_space", "3\u200B1/2", 2, "invisible character U+200B"},
        FaultCase{"byte_order_mark_inside", "3\uFEFF", 2, "invisible character U+FEFF"},
        FaultCase{"byte_order_mark_first", "\uFEFF3", 1, "invisible character U+FEFF"},
        FaultCase{"zero_width_after_sign", "-\u200B3", 2, "invisible character U+200B"},
        FaultCase{"em_dash_looks_like_hyphen", "3\u20141/2", 2,
                  "character U+2014 looks like '-' but is not"},
        FaultCase{"fullwidth_digit", "\uFF13", 1, "character U+FF13 looks like '3' but is not"},
        FaultCase{"left_quote_for_feet", "5\u2018", 2,
                  "character U+2018 looks like ''' but is not"},
        FaultCase{"thirty_seven_places_before_a_digit", "0.00000000000000000000000000000000000001",
                  39, "number too long"},
        FaultCase{"nineteen_digits_with_inner_zeros", "1.000000000000000001", 20,
                  "number too long"}));

// Texts of one number read as one Rational, term for term: the reader gives lowest terms and a
// zero without a sign, so that == and a caller's look at the terms agree.
TEST(Reader, GivesOneNumberOneSetOfTerms) {
  // Each pair reaches one value by two routes: "12.7mm" is 12.7/25.4 = 1/2, "0.5'" is half of 12
  // inches, "3-2/4" is 3 + 1/2. The zeros matter most: "-0.000" and "0/7" must not keep the sign,
  // the 1000 or the 7 they were written with.
  const std::pair<const char*, const char*> same[] = {
      {"0.5", "1/2"},    {"2/4", "1/2"},         {"-0", "0"},      {"-0.000", "0/7"},
      {"12.7mm", ".50"}, {"0.5'", "6"},          {"3-2/4", "3.5"}, {"10/4", "2 1/2"},
      {"-1.25", "-5/4"}, {"1 1/2 in", "1.5000"},
  };
  for (const auto& [a, b] : same) {
    const ondrel::core::ReadResult x = ondrel::core::Read(a), y = ondrel::core::Read(b);
    // Both reads must succeed first; otherwise two faults could pass for two equal values.
    ASSERT_TRUE(x && y) << a << " and " << b;
    EXPECT_EQ(x.inches, y.inches) << a << " and " << b;
    // Sign, numerator and denominator are compared one by one so that the test does not rest on ==
    // alone, which could hold for two values whose terms differ.
    EXPECT_EQ(x.inches.negative, y.inches.negative) << a << " and " << b;
    EXPECT_EQ(x.inches.numerator, y.inches.numerator) << a << " and " << b;
    EXPECT_EQ(x.inches.denominator, y.inches.denominator) << a << " and " << b;
  }
  EXPECT_EQ(ondrel::core::Read("0.5").inches, ondrel::core::Read("1/2").inches);
}

// What no notation holds must come back as a fault, never as a value with parts dropped.
TEST(Reader, NeverSkipsACharacter) {
  // These mix hyphens, feet, unit words, abbreviation dots and characters of several bytes, so
  // that the letter put in below lands inside and beside many kinds of token.
  const std::string accepted[] = {"3-1/2",       "5' 3-1/2\"",       "12.7mm",         "45 3/16",
                                  "1 1/2 in",    "5 ft 3 1/2 in",    "-0.5",           "3 \u00BD",
                                  "3 ft. 5 in.", "1\u20131/2\u201D", "3\u00A01\u22152"};
  for (const std::string& text : accepted) {
    ASSERT_TRUE(ondrel::core::Read(text)) << text;
    // Runs up to and including size(), so the letter is also tried after the last character, where
    // a reader that stopped early would miss it.
    for (std::size_t at = 0; at <= text.size(); ++at) {
      if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
      // Kept in a named string because r.ptr points into it and is used after the read.
      const std::string spoiled = text.substr(0, at) + "x" + text.substr(at);
      const ondrel::core::ReadResult r = ondrel::core::Read(spoiled);
      ASSERT_FALSE(r) << spoiled;
      // The fault may lie before the letter, which leaves room for a reader that points at the
      // start of a spoiled word, but never behind it, as that would mean the letter had been
      // passed over. A pointer in front of the text would give a negative difference, which turns
      // into a huge unsigned number and fails as well.
      EXPECT_LE(static_cast<std::size_t>(r.ptr - spoiled.data()), at) << spoiled;
    }
  }
}

// A value at the start of a longer text: where it ends, and what it is.
struct PrefixCase {
  // Serves the same purpose as in the two tables above; the value is again the exact text in
  // lowest terms.
  const char* name;
  const char* text;
  const char* inches;
  std::size_t end;  // bytes of the text that belong to the value
};

void PrintTo(const PrefixCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadsPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(ReadsPrefix, AndSaysWhereItEnds) {
  const PrefixCase& c = GetParam();
  // One view serves both the read and the subtraction below, so the two pointers belong to the
  // same characters.
  const std::string_view text = c.text;
  const ondrel::core::ReadResult r = ondrel::core::ReadPrefix(text);
  ASSERT_TRUE(r) << r.column << ": " << Message(r);
  EXPECT_EQ(ExactText(r.inches), c.inches);
  // Counted in bytes from the start of the text, unlike the column of a fault, and blanks skipped
  // before the value are included: "  1/4 x" ends at 2 + 3 = 5.
  EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.end);
}

// The hyphen is where the two readers part. Read takes "3 - 1/2" as 7/2, but here a hyphen with a
// blank on either side ends the value, so the result is 3 with end 1 and the rest is left to the
// caller; only a hyphen joined on both sides belongs to the value, as in "3-1/2 - 1", which gives
// 7/2 with end 5. A second number that makes no fraction also ends the value: "3 7 / 2" gives 3,
// where Read refuses "3 4". Blanks before a unit word are taken in, so "12.7 mm * 2" ends at 7,
// but blanks after the value stay outside.
INSTANTIATE_TEST_SUITE_P(
    Notation, ReadsPrefix,
    testing::Values(PrefixCase{"whole_text", "3 1/2", "7/2", 5},
                    PrefixCase{"blanks_after_stay_outside", "3 1/2  + 1", "7/2", 5},
                    PrefixCase{"blanks_before_are_skipped", "  1/4 x", "1/4", 5},
                    PrefixCase{"joined_hyphen_is_the_value", "3-1/2 - 1", "7/2", 5},
                    PrefixCase{"spaced_hyphen_ends_the_value", "3 - 1/2", "3", 1},
                    PrefixCase{"hyphen_with_blank_after_ends_it", "3- 1/2", "3", 1},
                    PrefixCase{"hyphen_with_blank_before_ends_it", "3 -1/2", "3", 1},
                    PrefixCase{"feet_then_spaced_hyphen", "5' - 3\"", "60", 2},
                    PrefixCase{"feet_joined_to_inches", "5'-3\" + 1", "63", 5},
                    PrefixCase{"unit_word_belongs", "12.7 mm * 2", "1/2", 7},
                    PrefixCase{"two_numbers_end_at_the_first", "3 7 / 2", "3", 1},
                    PrefixCase{"feet_before_a_word", "2' x 3", "24", 2}));

// Stopping early is allowed only once a value has been read; a text that starts with none is a
// fault and not an empty prefix.
TEST(Reader, PrefixFaultsAsTheWholeReaderDoes) {
  const ondrel::core::ReadResult r = ondrel::core::ReadPrefix("  x1");
  ASSERT_FALSE(r);
  // The two skipped blanks count, so the column refers to the text as it was passed in and not to
  // the first character after the blanks.
  EXPECT_EQ(r.column, 3);
  EXPECT_EQ(Message(r), "unexpected character 'x'");
  // A whole text that is one value reads the same both ways.
  for (const char* text : {"5' 3-1/2\"", "-0.5", "12.7mm", "45 3/16", "3\u00BD"}) {
    // Compares the values alone. Where the prefix ends is covered by the table above.
    EXPECT_EQ(ExactText(ondrel::core::ReadPrefix(text).inches),
              ExactText(ondrel::core::Read(text).inches))
        << text;
  }
}

}  // namespace
