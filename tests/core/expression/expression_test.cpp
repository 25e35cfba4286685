// Expressions as ondrel-convert answers them, one row for each rule: the blanks around an
// operator with and without --calc, every cell of the kinds table, precedence and parentheses,
// one rounding at the end, and every fault at its column; options read as the program reads them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/convert_options.h"

namespace {

// Each row pairs a text and its option words with the one string they must give, and Answer folds
// three outcomes into such a string: refused options become "usage: " and a reason, a fault
// becomes its column, message and hint, and success becomes the written text. The single test
// compares that string with the row's, so a new rule needs a row and no new code. The suites share
// one fixture and differ in their prefix, which lets a row name such as PlusWithoutBlanks stand in
// two of them. No state passes from row to row.
struct ExpressionCase {
  const char* name;
  // Owned, since some rows build their text with Nested or Repeated instead of taking a literal.
  std::string text;
  // These are views, so the words they point at must outlive the rows, which gtest keeps until the
  // tests run; string literals last for the whole program.
  std::vector<std::string_view> options;
  std::string answer;  // what is written, or "COLUMN: message"
};

// gtest finds this by argument-dependent lookup when it prints a parameter. Without it a failing
// row would be shown as the raw bytes of the struct.
void PrintTo(const ExpressionCase& c, std::ostream* os) {
  *os << c.name;
}

// Goes from option words to settings to answer. The result is one string so that a success and a
// fault are compared in the same way.
std::string Answer(const std::string& text, const std::vector<std::string_view>& words) {
  const ondrel::core::ConvertOptionsResult parsed = ondrel::core::ParseConvertOptions(words);
  // No row expects this prefix, so a misspelt option fails its row with the parser's own reason
  // and is not taken for a fault in the text.
  if (!parsed) return "usage: " + parsed.reason;
  const ondrel::core::ConvertOptions& o = parsed.options;
  // Given by position, so the order here has to follow what ConvertSettings expects.
  const ondrel::core::ConvertSettings settings{o.choice, o.read, o.feet, o.error, o.calc};
  std::string out;
  // A fault that tests true means failure. Whatever stands in out by then is dropped, so the rows
  // say nothing of it.
  if (const ondrel::core::ConvertFault fault = ondrel::core::ConvertValue(text, settings, out)) {
    // A face's hint for what only --calc reads, marked as any face would mark it.
    const std::string hint(ondrel::core::Hint(fault, {.calc = " (calc)"}));
    // For "1 + 2" without --calc this is column 3, the message, then the hint: "3: unexpected
    // character '+' (calc)". The mark carries its own leading blank, so a fault without a hint
    // ends right after its message.
    return std::to_string(fault.column) + ": " + Message(fault) + hint;
  }
  // With --error the text holds tabs between its fields, and the rows spell them out, even a last
  // tab with nothing after it.
  return out;
}

class Expression : public testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, Answers) {
  const ExpressionCase& c = GetParam();
  // The text is added to the failure message because PrintTo gives just the row's name.
  EXPECT_EQ(Answer(c.text, c.options), c.answer) << c.text;
}

// Adds end once after the last piece, so Repeated("1 + ", 16383, "1") is a sum of 16384 ones with
// no operator left hanging. Zero times gives end alone.
std::string Repeated(std::string_view piece, int times, std::string_view end = "") {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s += end;
}

// Nested(2) is "((1))". The nth '(' stands in column n, so the column of a depth fault is also the
// depth at which it was raised.
std::string Nested(int depth) {
  return Repeated("(", depth) + "1" + Repeated(")", depth);
}

// The same text can differ under this word and under none: "3 - 1/2" is 2 1/2 here and 3 1/2 with
// kPlain.
const std::vector<std::string_view> kCalc{"--calc"};
const std::vector<std::string_view> kPlain{};
// The kinds: L = 6" (a length), B = 2 (bare; in feet here), R = (1' / 4") = 3 (a ratio).
const std::vector<std::string_view> kFeetUnit{"--calc", "--unit=ft"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Blanks, Expression, testing::Values(
    ExpressionCase{"HyphenJoinsWithoutCalc", "3-1/2", kPlain, "3 1/2"},
    ExpressionCase{"HyphenJoinsWithCalc", "3-1/2", kCalc, "3 1/2"},
    ExpressionCase{"SpacedHyphenJoinsWithoutCalc", "3 - 1/2", kPlain, "3 1/2"},
    ExpressionCase{"SpacedMinusSubtractsWithCalc", "3 - 1/2", kCalc, "2 1/2"},
    ExpressionCase{"BlankBeforeOnlyReadsWithoutCalc", "3 -1/2", kPlain, "3 1/2"},
    ExpressionCase{"BlankBeforeOnlyIsUnclear", "3 -1/2", kCalc,
                   "3: blank on one side of '-' only"},
    ExpressionCase{"BlankAfterOnlyIsUnclear", "3- 1/2", kCalc, "2: blank on one side of '-' only"},
    ExpressionCase{"SlashWithBlankAfterOnly", "7/ 8", kCalc, "2: blank on one side of '/' only"},
    ExpressionCase{"FeetLessInchesWithoutCalc", "5' - 3\"", kPlain, "63"},
    ExpressionCase{"FeetLessInchesWithCalc", "5' - 3\"", kCalc, "57"},
    ExpressionCase{"FeetHyphenInchesIsOneValue", "5'-3\"", kCalc, "63"},
    ExpressionCase{"FractionWithoutBlanks", "7/8", kCalc, "7/8"},
    ExpressionCase{"DivisionBetweenBlanks", "7 / 8", kCalc, "7/8"},
    ExpressionCase{"TabIsACellSeparatorNotABlank", "3\t-\t1/2", kCalc, "2: tab inside a value"},
    // Plus, times and division signs may go without blanks on both sides; a hyphen, a slash and
    // an x may not, for they are part of values and names.
    ExpressionCase{"PlusWithoutBlanks", "1/2+1/4", kCalc, "3/4"},
    ExpressionCase{"TimesSignWithoutBlanks", "2\u00d74", kCalc, "8"},
    ExpressionCase{"StarWithoutBlanks", "3*2", kCalc, "6"},
    ExpressionCase{"DivisionSignWithoutBlanks", "6\u00f74", kCalc, "1 1/2"},
    ExpressionCase{"OperatorThenSign", "1/2++1/4", kCalc, "3/4"},
    ExpressionCase{"OperatorThenMinusSign", "1+-2", kCalc, "-1"},
    ExpressionCase{"FeetPlusInchesWithoutBlanks", "5'+3\"", kCalc, "63"},
    ExpressionCase{"ParenthesesWithoutBlanks", "(1+2)*3", kCalc, "9"},
    ExpressionCase{"BlanksAroundOneOperatorNotTheOther", "1 + 2+3", kCalc, "6"},
    ExpressionCase{"PlusWithBlankBeforeOnly", "3 +1/2", kCalc, "3: blank on one side of '+' only"},
    ExpressionCase{"PlusWithBlankAfterOnly", "3+ 1/2", kCalc, "2: blank on one side of '+' only"},
    ExpressionCase{"XNeedsBlanks", "2x4", kCalc, "2: 'x' needs a blank on each side"},
    ExpressionCase{"HyphenAfterAFractionNeedsBlanks", "1/2-1/4", kCalc,
                   "4: '-' needs a blank on each side"},
    ExpressionCase{"TimesWithBlankBeforeOnly", "3 *2", kCalc, "3: blank on one side of '*' only"},
    ExpressionCase{"SignAfterAnOperator", "1 - -2", kCalc, "3"},
    ExpressionCase{"SignWithBlankAfterAnOperator", "1 + + 2", kCalc, "3"},
    ExpressionCase{"SignBeforeParentheses", "2 x -(1 + 2)", kCalc, "-6"},
    ExpressionCase{"EveryMinus", "10 \u2013 4 \u2212 1 - 1", kCalc, "4"},
    ExpressionCase{"EveryTimesAndDivision", "3 \u00f7 4 \u00d7 2 * 3 x 2 / 9", kCalc, "1"},
    ExpressionCase{"NegativeResult", "1 - 3 1/2", kCalc, "-2 1/2"}),
    [](const testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });

// The hint belongs to characters that --calc would read as an operator or a parenthesis. An x
// earns it between blanks, as in "3 x 2", but not in "3x", because --calc refuses an x without
// blanks too. A slash between blanks earns it although "7/8" needs no --calc. The last row's fault
// is at column 4, one past the end of its three characters: the 2 was taken for a numerator and
// the text ended before its slash.
INSTANTIATE_TEST_SUITE_P(HintWithoutCalc, Expression, testing::Values(
    ExpressionCase{"Plus", "1 + 2", kPlain, "3: unexpected character '+' (calc)"},
    ExpressionCase{"PlusWithoutBlanks", "1+2", kPlain,
                   "2: unexpected character '+' (calc)"},
    ExpressionCase{"Star", "1 * 2", kPlain, "3: unexpected character '*' (calc)"},
    ExpressionCase{"TimesSign", "1 \u00d7 2", kPlain,
                   "3: unexpected character '\u00d7' (calc)"},
    ExpressionCase{"DivisionSign", "1 \u00f7 2", kPlain,
                   "3: unexpected character '\u00f7' (calc)"},
    ExpressionCase{"XBetweenBlanks", "3 x 2", kPlain,
                   "3: unexpected character 'x' (calc)"},
    ExpressionCase{"XWithoutBlanksHasNoHint", "3x", kPlain, "2: unexpected character 'x'"},
    ExpressionCase{"SlashBetweenBlanks", "7 / 8", kPlain,
                   "3: unexpected character '/' (calc)"},
    ExpressionCase{"Parenthesis", "(1)", kPlain,
                   "1: unexpected character '(' (calc)"},
    ExpressionCase{"OtherFaultsHaveNoHint", "1 2", kPlain, "4: missing '/' after numerator"}),
    [](const testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });

// Rows are the left operand, columns the right one, as in the table of expression.h.
INSTANTIATE_TEST_SUITE_P(Kinds, Expression, testing::Values(
    ExpressionCase{"LengthPlusLength", "6\" + 6\"", kFeetUnit, "12"},
    ExpressionCase{"LengthPlusBareInUnit", "6\" + 2", kFeetUnit, "30"},
    ExpressionCase{"LengthPlusRatio", "6\" + (1' / 4\")", kFeetUnit,
                   "4: a ratio and a length cannot be added or subtracted"},
    ExpressionCase{"BarePlusLengthInUnit", "2 + 6\"", kFeetUnit, "30"},
    ExpressionCase{"BarePlusBareAnsweredInUnit", "2 + 2", kFeetUnit, "48"},
    ExpressionCase{"BarePlusRatio", "2 + (1' / 4\")", kFeetUnit, "5"},
    ExpressionCase{"RatioMinusLength", "(1' / 4\") - 6\"", kFeetUnit,
                   "11: a ratio and a length cannot be added or subtracted"},
    ExpressionCase{"RatioPlusBare", "(1' / 4\") + 2", kFeetUnit, "5"},
    ExpressionCase{"RatioPlusRatio", "(1' / 4\") + (1' / 4\")", kFeetUnit, "6"},
    ExpressionCase{"LengthTimesLength", "6\" x 6\"", kFeetUnit,
                   "4: a length times a length is an area"},
    ExpressionCase{"LengthTimesBare", "6\" x 2", kFeetUnit, "12"},
    ExpressionCase{"LengthTimesRatio", "6\" x (1' / 4\")", kFeetUnit, "18"},
    ExpressionCase{"BareTimesLengthCounts", "2 x 6\"", kFeetUnit, "12"},
    ExpressionCase{"BareTimesBare", "2 x 2", kFeetUnit, "48"},
    ExpressionCase{"BareTimesRatio", "2 x (1' / 4\")", kFeetUnit, "6"},
    ExpressionCase{"RatioTimesLength", "(1' / 4\") x 6\"", kFeetUnit, "18"},
    ExpressionCase{"RatioTimesBare", "(1' / 4\") x 2", kFeetUnit, "6"},
    ExpressionCase{"RatioTimesRatio", "(1' / 4\") x (1' / 4\")", kFeetUnit, "9"},
    ExpressionCase{"LengthByLength", "6\" / 4\"", kFeetUnit, "1 1/2"},
    ExpressionCase{"LengthByBare", "6\" / 2", kFeetUnit, "3"},
    ExpressionCase{"LengthByRatio", "6\" / (1' / 4\")", kFeetUnit, "2"},
    ExpressionCase{"BareInUnitByLength", "2 / 6\"", kFeetUnit, "4"},
    ExpressionCase{"BareByBare", "2 / 2", kFeetUnit, "12"},
    ExpressionCase{"BareByRatio", "2 / (1' / 4\")", kFeetUnit, "2/3"},
    ExpressionCase{"RatioByLength", "(1' / 4\") / 6\"", kFeetUnit,
                   "11: a ratio cannot be divided by a length"},
    ExpressionCase{"RatioByBare", "(1' / 4\") / 2", kFeetUnit, "1 1/2"},
    ExpressionCase{"RatioByRatio", "(1' / 4\") / (1' / 4\")", kFeetUnit, "1"},
    ExpressionCase{"RatioIgnoresFeet", "12' / 16\"", {"--calc", "--feet"}, "9"},
    ExpressionCase{"RatioErrorIsItsDifference", "35 1/2\" / 3\"", {"--calc", "--step=4", "--error"},
                   "11 3/4\t-0.0833\t"},
    ExpressionCase{"WholePiecesThatFit", "8' / (2' 7-3/8\" + 1/8\")",
                   {"--calc", "--round=down", "--decimal=0"}, "3"},
    ExpressionCase{"BareAnsweredInFeet", "2 + 2", {"--calc", "--unit=ft", "--feet"}, "4' 0\""},
    ExpressionCase{"MixedUnits", "1' + 25.4 mm", kCalc, "13"},
    ExpressionCase{"MixedUnitsWithError", "1 m - 1 mm", {"--calc", "--step=16", "--error"},
                   "39 5/16\t-0.0182 in\t-0.463 mm"}),
    [](const testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });

// The numbers are chosen so that a wrong order shows: "10 - 4 - 3" grouped from the right would be
// 9, and "12 / 3 / 2" would be 8. Halfway adds 56 3/8 and 55 1/2 to 111 7/8, half of which is 55
// 15/16, or 4' 7 15/16". Rounding each third to sixteenths would give three times 5/16, or 15/16,
// where one rounding at the end gives 1. The eighteen decimals would show the small remainder that
// binary floating point leaves in 0.1 x 3 - 0.3. LongSum shows that many operands are no nesting.
INSTANTIATE_TEST_SUITE_P(Order, Expression, testing::Values(
    ExpressionCase{"TimesBeforePlus", "2 + 3 x 4", kCalc, "14"},
    ExpressionCase{"TimesBeforeMinus", "2 x 3 - 4", kCalc, "2"},
    ExpressionCase{"MinusLeftToRight", "10 - 4 - 3", kCalc, "3"},
    ExpressionCase{"DivisionLeftToRight", "12 / 3 / 2", kCalc, "2"},
    ExpressionCase{"ParenthesesFirst", "(2 + 3) x 4", kCalc, "20"},
    ExpressionCase{"ParenthesesWithBlanks", "2 x ( 3 + 4 )", kCalc, "14"},
    ExpressionCase{"NestedParentheses", "((1 + 2) x (3 - 1)) / 4", kCalc, "1 1/2"},
    ExpressionCase{"Halfway", "(4'-8 3/8\" + 4'-7 1/2\") / 2", {"--calc", "--feet"},
                   "4' 7 15/16\""},
    ExpressionCase{"BoardLessCuts", "8' - 2 x (2' 7-3/8\" + 1/8\")", kCalc, "33"},
    ExpressionCase{"RoundedOnceNotEachStep", "1/3 + 1/3 + 1/3", {"--calc", "--step=16"}, "1"},
    ExpressionCase{"ExactTenths", "0.1 x 3 - 0.3", {"--calc", "--decimal=18"},
                   "0.000000000000000000"},
    ExpressionCase{"ThousandDeep", Nested(1000), kCalc, "1"},
    ExpressionCase{"LongSum", Repeated("1 + ", 16383, "1"), kCalc, "16384"}),
    [](const testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });

// A missing number is reported one past the end: "3 +" has three characters and faults at column
// 4. A division by zero is put at its operator, not at the parentheses that came to zero. Nesting
// is refused at the 1001st '(', so even the text that never closes one reports depth and not an
// unclosed '('. In the two widest rows each step takes 21 columns: the sixth x stands at 21 x 6 -
// 1 = 125 and brings in the seventh factor, and the seventh slash stands at 21 x 7 - 18 = 129, so
// the steps before them still fit.
INSTANTIATE_TEST_SUITE_P(Faults, Expression, testing::Values(
    ExpressionCase{"DivisionByZeroAtTheSlash", "1' / (2 - 2)", kCalc, "4: division by zero"},
    ExpressionCase{"UnclosedParenthesis", "((1)", kCalc, "1: unclosed '('"},
    ExpressionCase{"UnmatchedParenthesis", "1 + 2)", kCalc, "6: unmatched ')'"},
    ExpressionCase{"OperatorAtTheEnd", "3 +", kCalc, "4: missing number"},
    ExpressionCase{"EmptyParentheses", "2 x ()", kCalc, "6: missing number"},
    ExpressionCase{"SignWithoutANumber", "1 + -", kCalc, "6: missing number after '-'"},
    ExpressionCase{"NoOperatorBetweenValues", "1 2", kCalc, "3: unexpected character '2'"},
    ExpressionCase{"FaultInsideAnOperand", "1 + 3/0", kCalc, "7: denominator is zero"},
    ExpressionCase{"UnknownOperator", "1 % 2", kCalc, "3: unexpected character '%'"},
    ExpressionCase{"TooDeep", Nested(1001), kCalc, "1001: parentheses nested too deep"},
    ExpressionCase{"HundredThousandDeep", Nested(100000), kCalc,
                   "1001: parentheses nested too deep"},
    ExpressionCase{"HundredThousandUnclosed", Repeated("(", 100000), kCalc,
                   "1001: parentheses nested too deep"},
    ExpressionCase{"TooWideAfterManyProducts", Repeated("999999999999999999 x ", 9, "3"), kCalc,
                   "125: number too large for exact arithmetic"},
    ExpressionCase{"TooWideAfterManyQuotients",
                   std::string("1").append(Repeated(" / 999999999999999989", 7)), kCalc,
                   "129: number too large for exact arithmetic"}),
    [](const testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
