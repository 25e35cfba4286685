// The writers: fractions, feet and inches, decimals and error columns, in every form.
#include <gtest/gtest.h>

#include <string>

#include "exact_text.h"
#include "ondrel/core/writers.h"

namespace {

// The digit in a name is the number of places the test passes to the writer.
enum class Form { Fraction, Feet, Decimal2, FeetDecimal2, DecimalComma3 };

struct WriterCase {
  const char* name;
  const char* value;
  Form form;
  const char* text;
};

// Prints the case's name on a failure, as the test names carry only its number.
void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << c.name;
}

class Writes : public testing::TestWithParam<WriterCase> {};

TEST_P(Writes, TheForm) {
  const WriterCase& c = GetParam();
  const ondrel::core::ReadResult r = ondrel::core::Read(c.value);
  ASSERT_TRUE(r);
  // The writers append, so the text starts with a bracket that must still be there afterwards.
  std::string out = "[";
  switch (c.form) {
    case Form::Fraction:
      ondrel::core::AppendFraction(out, r.inches);
      break;
    case Form::Feet:
      ondrel::core::AppendFeetInches(out, r.inches);
      break;
    case Form::Decimal2:
      ondrel::core::AppendDecimal(out, r.inches, 2);
      break;
    case Form::FeetDecimal2:
      ondrel::core::AppendFeetInchesDecimal(out, r.inches, 2);
      break;
    case Form::DecimalComma3:
      ondrel::core::AppendDecimal(out, r.inches, 3, ',');
      break;
  }
  EXPECT_EQ(out, std::string("[") + c.text);
}

// Feet are split off after rounding: 11.999 becomes 12.00 first and so gives 1' 0.00", where
// splitting first would leave twelve inches beside zero feet. The feet are written even when they
// are zero, and a negative value that rounds to zero, such as -0.001, loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Forms, Writes,
    testing::Values(
        WriterCase{"mixed_one_space", "3.5", Form::Fraction, "3 1/2"},
        WriterCase{"below_one", "0.5", Form::Fraction, "1/2"},
        WriterCase{"whole", "3", Form::Fraction, "3"}, WriterCase{"zero", "0", Form::Fraction, "0"},
        WriterCase{"negative_mixed", "-3.5", Form::Fraction, "-3 1/2"},
        WriterCase{"reduced", "8/16", Form::Fraction, "1/2"},
        WriterCase{"improper_reduced", "74/16", Form::Fraction, "4 5/8"},
        WriterCase{"wide_whole_part", "123456789012345678 123456789012345677/123456789012345678",
                   Form::Fraction, "123456789012345678 123456789012345677/123456789012345678"},
        WriterCase{"feet_and_inches", "63.5", Form::Feet, "5' 3 1/2\""},
        WriterCase{"below_a_foot", "7/8", Form::Feet, "0' 0 7/8\""},
        WriterCase{"zero_inches_before_a_fraction", "36.5", Form::Feet, "3' 0 1/2\""},
        WriterCase{"whole_feet", "60", Form::Feet, "5' 0\""},
        WriterCase{"negative_feet", "-63.5", Form::Feet, "-5' 3 1/2\""},
        WriterCase{"decimal_padded_places", "3.5", Form::Decimal2, "3.50"},
        WriterCase{"decimal_rounds_half_away", "0.125", Form::Decimal2, "0.13"},
        WriterCase{"decimal_negative", "-0.125", Form::Decimal2, "-0.13"},
        WriterCase{"decimal_rounds_to_zero_unsigned", "-0.001", Form::Decimal2, "0.00"},
        WriterCase{"decimal_large", "123456789012345678", Form::Decimal2, "123456789012345678.00"},
        WriterCase{"decimal_comma", "1/3", Form::DecimalComma3, "0,333"},
        WriterCase{"feet_decimal", "63.5", Form::FeetDecimal2, "5' 3.50\""},
        WriterCase{"feet_decimal_carry_to_foot", "11.999", Form::FeetDecimal2, "1' 0.00\""}));

// The error is the answer minus the value, so a minus sign means that the answer is too small:
// 1/16 for 0.0638 is 0.0625 - 0.0638 = -0.0013 in.
struct ErrorCase {
  const char* name;
  const char* answer;
  const char* value;
  const char* text;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class WritesError : public testing::TestWithParam<ErrorCase> {};

// One call writes both columns, inches to four places and millimetres to three, with a tab between
// them.
TEST_P(WritesError, InInchesAndMillimetres) {
  const ErrorCase& c = GetParam();
  std::string out;
  ondrel::core::AppendError(out, ValueOf(c.answer), ValueOf(c.value));
  EXPECT_EQ(out, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, WritesError,
    testing::Values(ErrorCase{"answer_below", "1/16", "0.0638", "-0.0013 in\t-0.033 mm"},
                    ErrorCase{"answer_above", "1/8", "0.12", "+0.0050 in\t+0.127 mm"},
                    ErrorCase{"exact", "1/2", "0.5", "0.0000 in\t0.000 mm"},
                    ErrorCase{"side_kept_when_tiny", "1/3", "0.33333333", "+0.0000 in\t+0.000 mm"},
                    ErrorCase{"millimetre_half_away", "0", "0.00005", "-0.0001 in\t-0.001 mm"},
                    ErrorCase{"both_negative", "-1/16", "-0.0638", "+0.0013 in\t+0.033 mm"},
                    ErrorCase{"across_zero_millimetre_tie", "1/16", "-0.01",
                              "+0.0725 in\t+1.842 mm"},
                    ErrorCase{"across_zero_below", "-1/16", "0.01", "-0.0725 in\t-1.842 mm"},
                    ErrorCase{"terms_past_one_word_of_digits", "1/3", "0.332099999999999999",
                              "+0.0012 in\t+0.031 mm"},
                    ErrorCase{"cross_product_past_words", "1/4294967296", "8589934591/8589934592",
                              "-1.0000 in\t-25.400 mm"},
                    ErrorCase{"widest_on_words", "999999999999999999", "0",
                              "+999999999999999999.0000 in\t+25399999999999999974.600 mm"}));

}  // namespace
