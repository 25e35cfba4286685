// A caller's bad argument to the core: each is refused with a code, writes nothing and raises no
// signal. A zero denominator, places outside 0..18, a column of 0, a delimiter that cannot be
// one and a value outside its enumeration; and a converter without a fault sink.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ondrel/core/chooser.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/expression.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"
#include "ondrel/core/total.h"
#include "ondrel/core/writers.h"

namespace ondrel::core {
namespace {

// Calls the core's functions with arguments they must refuse and checks the code returned and the
// output left untouched. A table row holds a lambda that makes one bad call and returns its code,
// built on helpers that bend default settings or drive a whole line or CSV converter. The one
// parameterised test runs the rows against an output that already holds text. Two further tests
// give converters valid settings but no fault sink, and check that an unreadable value is dropped
// while later input is still converted.
const Rational kHalf = MakeRational(false, 1, 2);
const Rational kNoNumber = MakeRational(false, 1, 0);  // a denominator of zero

// Starts from default settings and lets the caller change some of them, so a row shows just the
// fields that make it bad.
ConvertSettings Settings(const std::function<void(ConvertSettings&)>& change) {
  ConvertSettings settings;
  change(settings);
  return settings;
}

ConvertSettings WithUnit(int unit) {
  // The lambda holds unit by reference, which is sound because Settings calls it before returning.
  return Settings([&](ConvertSettings& s) { s.read.unit = static_cast<Unit>(unit); });
}

struct MisuseCase {
  const char* name;
  // Appends to out if the function under test writes text. Rows for functions that return their
  // result leave it alone, and for them only the code is a real check.
  std::function<Errc(std::string& out)> call;
  Errc ec;
};

void PrintTo(const MisuseCase& c, std::ostream* os) {
  *os << c.name;
}

class Misuse : public testing::TestWithParam<MisuseCase> {};

TEST_P(Misuse, IsRefusedWithACodeAndWritesNothing) {
  const MisuseCase& c = GetParam();
  // Starts with one byte rather than empty, so that a call that clears or replaces the output
  // fails as surely as one that appends to it.
  std::string out = "[";
  EXPECT_EQ(c.call(out), c.ec);
  EXPECT_EQ(out, "[");
}

// Lets a row return a call's fault directly as the code that the table compares.
Errc FaultOf(const ConvertFault& fault) {
  return fault.ec;
}

// Runs a good line through a converter with bad settings, so a refusal can only come from the
// settings.
Errc Line(const ConvertSettings& settings, std::string& out) {
  LineConverter lines(settings, false, nullptr);
  lines.Feed("1/2\n", out);
  lines.Finish(out);
  // Refused settings must count as not converted although no line was at fault; a caller that
  // looks only at this answer still learns of the failure.
  EXPECT_FALSE(lines.AllConverted());
  return lines.Refusal();
}

// The same for CSV, with the column and the delimiter open to be bad as well. The record 1/2,3 is
// good, so with column 1 there is a readable value.
Errc Csv(const ConvertSettings& settings, std::size_t column, char delimiter, std::string& out) {
  CsvConverter records(settings, column, false, nullptr, delimiter);
  records.Feed("1/2,3\n", out);
  records.Finish(out);
  EXPECT_FALSE(records.AllConverted());
  return records.Refusal();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Misuse, testing::Values(
    MisuseCase{"FractionOfAZeroDenominator",
               [](std::string& out) { return AppendFraction(out, kNoNumber); },
               Errc::InvalidArgument},
    MisuseCase{"FeetOfAZeroDenominator",
               [](std::string& out) { return AppendFeetInches(out, kNoNumber); },
               Errc::InvalidArgument},
    MisuseCase{"DecimalOfAZeroDenominator",
               [](std::string& out) { return AppendDecimal(out, kNoNumber, 2); },
               Errc::InvalidArgument},
    MisuseCase{"FeetDecimalOfAZeroDenominator",
               [](std::string& out) { return AppendFeetInchesDecimal(out, kNoNumber, 2); },
               Errc::InvalidArgument},
    MisuseCase{"ErrorOfAZeroDenominator",
               [](std::string& out) { return AppendError(out, kHalf, kNoNumber); },
               Errc::InvalidArgument},
    MisuseCase{"DifferenceOfAZeroDenominator",
               [](std::string& out) { return AppendDifference(out, kNoNumber, kHalf); },
               Errc::InvalidArgument},
    MisuseCase{"DecimalPlacesBelowZero",
               [](std::string& out) { return AppendDecimal(out, kHalf, -1); },
               Errc::InvalidArgument},
    MisuseCase{"DecimalPlacesAboveEighteen",
               [](std::string& out) { return AppendDecimal(out, kHalf, 19); },
               Errc::InvalidArgument},
    MisuseCase{"FeetDecimalPlacesAboveEighteen",
               [](std::string& out) { return AppendFeetInchesDecimal(out, kHalf, 19); },
               Errc::InvalidArgument},
    MisuseCase{"ChooseAZeroDenominator",
               [](std::string&) { return Choose(kNoNumber, Choice{}).ec; },
               Errc::InvalidChoice},
    MisuseCase{"ChoiceOfNineteenPlaces",
               [](std::string& out) {
                 return FaultOf(ConvertValue("1/3", Settings([](ConvertSettings& s) {
                   s.choice.mode = Mode::Decimal;
                   // One above the highest number of places accepted, 18. A direct AppendDecimal
                   // with 19 gives InvalidArgument, but here the places are part of a choice and
                   // the code is InvalidChoice.
                   s.choice.places = 19;
                 }), out));
               },
               Errc::InvalidChoice},
    MisuseCase{"ModeOutOfRange",
               [](std::string&) {
                 Choice choice;
                 // The cast makes a value that no enumerator has, which the compiler would not
                 // otherwise let a caller write.
                 choice.mode = static_cast<Mode>(3);
                 return Choose(kHalf, choice).ec;
               },
               Errc::InvalidChoice},
    MisuseCase{"RoundingOutOfRange",
               [](std::string& out) {
                 return FaultOf(ConvertValue("3.51", Settings([](ConvertSettings& s) {
                   s.choice.rounding = static_cast<Rounding>(3);
                 }), out));
               },
               Errc::InvalidChoice},
    MisuseCase{"ReadWithAUnitOutOfRange",
               [](std::string&) { return Read("3", WithUnit(5).read).ec; },
               Errc::InvalidArgument},
    MisuseCase{"ReadPrefixWithASeparatorNeitherDotNorComma",
               [](std::string&) { return ReadPrefix("3x5", {.decimal_separator = 'x'}).ec; },
               Errc::InvalidArgument},
    MisuseCase{"EvaluateWithAUnitOutOfRange",
               [](std::string&) { return Evaluate("3 + 1", WithUnit(5).read).ec; },
               Errc::InvalidArgument},
    MisuseCase{"ConvertWithAUnitOutOfRange",
               [](std::string& out) { return FaultOf(ConvertValue("3", WithUnit(5), out)); },
               Errc::InvalidArgument},
    MisuseCase{"AnswerInMillimetresAsAFraction",
               [](std::string& out) {
                 // Millimetre is a proper unit, and the mode stays at its default: it is the pair
                 // that is refused.
                 return FaultOf(ConvertValue("3", Settings([](ConvertSettings& s) {
                   s.answer_unit = Unit::Millimetre;
                 }), out));
               },
               Errc::InvalidArgument},
    MisuseCase{"AnswerInFeetAsADecimal",
               [](std::string& out) {
                 // Again two proper values that do not go together, here feet with decimal mode.
                 // The code is InvalidArgument, not the InvalidChoice that a bad rounding or
                 // number of places gives.
                 return FaultOf(ConvertValue("3", Settings([](ConvertSettings& s) {
                   s.choice.mode = Mode::Decimal;
                   s.answer_unit = Unit::Foot;
                 }), out));
               },
               Errc::InvalidArgument},
    MisuseCase{"AnswerOfAKindOutOfRange",
               [](std::string& out) {
                 return FaultOf(AppendAnswer(kHalf, static_cast<Kind>(3), {}, out));
               },
               Errc::InvalidArgument},
    MisuseCase{"AnswerOfAZeroDenominator",
               [](std::string& out) {
                 return FaultOf(AppendAnswer(kNoNumber, Kind::Length, {}, out));
               },
               Errc::InvalidArgument},
    MisuseCase{"ValueToAnswerOfAKindOutOfRange",
               [](std::string&) {
                 // ValueToAnswer returns the code itself and gives its result through inches, so
                 // this row needs no FaultOf and writes no text.
                 Rational inches;
                 return ValueToAnswer(kHalf, static_cast<Kind>(3), {}, inches);
               },
               Errc::InvalidArgument},
    MisuseCase{"TotalWithAUnitOutOfRange",
               [](std::string&) { return Total(WithUnit(5)).Add("3").ec; },
               Errc::InvalidArgument},
    MisuseCase{"TotalAnswerWithARoundingOutOfRange",
               [](std::string& out) {
                 // No value is added first, so the bad rounding must be refused even for an empty
                 // total.
                 return Total(Settings([](ConvertSettings& s) {
                   s.choice.rounding = static_cast<Rounding>(3);
                 })).AppendAnswer(out).ec;
               },
               Errc::InvalidChoice},
    MisuseCase{"LinesWithAUnitOutOfRange",
               [](std::string& out) { return Line(WithUnit(5), out); },
               Errc::InvalidArgument},
    MisuseCase{"LinesWithAStepOfZero",
               [](std::string& out) {
                 // The mode is set along with the step, so that the step of zero is the one in
                 // use.
                 return Line(Settings([](ConvertSettings& s) {
                   s.choice.mode = Mode::Step;
                   s.choice.step = 0;
                 }), out);
               },
               Errc::InvalidChoice},
    MisuseCase{"CsvColumnZero",
               [](std::string& out) { return Csv({}, 0, ',', out); },
               Errc::InvalidArgument},
    MisuseCase{"CsvDelimitedByAQuote",
               [](std::string& out) { return Csv({}, 1, '"', out); },
               Errc::InvalidArgument},
    MisuseCase{"CsvDelimitedByALineBreak",
               [](std::string& out) { return Csv({}, 1, '\n', out); },
               Errc::InvalidArgument},
    MisuseCase{"CsvWithASeparatorNeitherDotNorComma",
               [](std::string& out) {
                 // Column 1 and a comma are good, which leaves the decimal separator as the only
                 // cause of the refusal.
                 return Csv(Settings([](ConvertSettings& s) { s.read.decimal_separator = 'x'; }),
                            1, ',', out);
               },
               Errc::InvalidArgument}),
    [](const testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });
// clang-format on

// Without a sink a fault is dropped, not thrown as std::bad_function_call; it still counts.
TEST(NoFaultSink, LinesDiscardTheFaultAndGoOn) {
  LineConverter lines({}, false, nullptr);
  std::string out;
  lines.Feed("x\n1/2\n", out);
  lines.Finish(out);
  // A value that cannot be read is no refusal: Refusal stays Ok since the settings are good, and
  // only AllConverted tells of the lost line.
  EXPECT_EQ(lines.Refusal(), Errc::Ok);
  EXPECT_EQ(out, "\n1/2\n");
  EXPECT_FALSE(lines.AllConverted());
}

TEST(NoFaultSink, RecordsDiscardTheFaultAndGoOn) {
  Total total({});
  // Takes a total, and an empty FaultSink object where the test above passes nullptr; either must
  // count as no sink.
  CsvConverter records({}, 1, false, 0, total, FaultSink(), ',');
  std::string out;
  records.Feed("x\n1/2\n", out);
  records.Finish(out);
  EXPECT_EQ(records.Refusal(), Errc::Ok);
  EXPECT_FALSE(records.AllConverted());
  // The result converts to true on a fault, so false means the answer was written.
  ASSERT_FALSE(total.AppendAnswer(out));
  // The same string was given to Feed and Finish, so this also shows that they wrote no records.
  // The x added nothing to the total, which is the 1/2 alone.
  EXPECT_EQ(out, "1/2");
}

}  // namespace
}  // namespace ondrel::core
