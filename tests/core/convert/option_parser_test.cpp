// The option parser on two tables: a GNU-style program's, with abbreviations, and one like the
// window's, whose Qt options are also written with one dash. Each case lists what every
// argument was read as.
#include "ondrel/core/option_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ondrel::core {
namespace {

// Several cases rest on how these names overlap. limit and list share li, so --li=8 is ambiguous,
// while --lim=8 fits limit alone. decimal is itself the beginning of decimal-separator, so
// --decimal is a full name but --deci could be either. A new entry beginning with fe would make
// --fe ambiguous and break UniquePrefix.
constexpr std::array kGnuTable{
    OptionEntry{.long_name = "limit", .takes_value = true},
    OptionEntry{.long_name = "list"},
    OptionEntry{.long_name = "decimal", .takes_value = true},
    OptionEntry{.long_name = "decimal-separator", .takes_value = true},
    OptionEntry{.long_name = "feet"},
    OptionEntry{.long_name = "help", .short_name = 'h'},
    OptionEntry{.long_name = "output", .short_name = 'o', .takes_value = true},
};

// The entries differ in the two flags under test. help and version lack one_dash, so -help and
// -version come out as unknown, though -h still works as a short name. style allows a joined value
// and platform does not: -style=fusion is read, -platform=xcb is a fault.
constexpr std::array kQtTable{
    OptionEntry{.long_name = "help", .short_name = 'h'},
    OptionEntry{.long_name = "version"},
    OptionEntry{.long_name = "style", .takes_value = true, .one_dash = true, .joined = true},
    OptionEntry{.long_name = "platform", .takes_value = true, .one_dash = true, .joined = false},
    OptionEntry{.long_name = "reverse", .one_dash = true},
};

// Picks the option table of a case and, with it, whether abbreviations are allowed.
enum class Table { Gnu, Qt };

struct ParseCase {
  const char* name;
  Table table;
  // Views of the string literals in the cases, which live as long as the program; a view of a
  // temporary string would dangle by the time the test runs.
  std::vector<std::string_view> arguments;
  std::vector<std::string> read;  // each argument as Describe words it
};

// "option limit [64]", "operand [3]", "ambiguous li", "unknown x in -x", "missing limit", ...
std::string Describe(const ReadArgument& read, std::span<const OptionEntry> table) {
  // Looked up before the kind is known, so read.option has to be a valid index for operands and
  // faults as well, even where the name goes unused.
  const std::string option(table[read.option].long_name);
  switch (read.kind) {
    case ArgumentKind::Option:
      // The brackets keep an empty value visible: --limit= gives "option limit []", while a flag
      // such as --feet gives "option feet" with none. The table decides this, not whether
      // read.value is empty.
      return "option " + option +
             (table[read.option].takes_value ? " [" + std::string(read.value) + "]" : "");
    case ArgumentKind::Operand:
      return "operand [" + std::string(read.value) + "]";
    case ArgumentKind::End:
      return "end";
    case ArgumentKind::Fault:
      // Only faults leave this switch without returning; the next one words them by their reason.
      break;
  }
  switch (read.fault) {
    case OptionFault::Unknown:
      // No entry matched, so the name is the one typed and not one from the table. It can be
      // empty: --=x gives two spaces in a row, "unknown  in --=x".
      return "unknown " + std::string(read.name) + " in " + std::string(read.argument);
    case OptionFault::Ambiguous:
      return "ambiguous " + std::string(read.name);
    case OptionFault::MissingValue:
      // Here the entry is known, so its full name from the table is shown.
      return "missing " + option;
    case OptionFault::UnexpectedValue:
      return "unexpected " + option + " in " + std::string(read.argument);
    case OptionFault::None:
      // A fault with no reason falls through to a text that no case expects, so it fails the
      // comparison.
      break;
  }
  return "fault without a reason";
}

class OptionParserTest : public testing::TestWithParam<ParseCase> {};

TEST_P(OptionParserTest, ReadsEachArgument) {
  const ParseCase& c = GetParam();
  // The two arrays differ in length and so in type; casting one branch to a span gives the
  // conditional a common type to convert the other to.
  const std::span<const OptionEntry> table =
      c.table == Table::Gnu ? std::span<const OptionEntry>(kGnuTable) : kQtTable;
  // Abbreviations go with the GNU table only, which is why --vers is unknown in the Qt one.
  OptionParser parser(table, c.arguments, {.abbreviations = c.table == Table::Gnu});
  std::vector<std::string> read;
  // Only End stops the loop. A fault is listed like any other result and reading goes on, so
  // --bogus --feet gives two entries. End itself is not listed, and neither is the "--" that ends
  // the options.
  for (ReadArgument argument = parser.Next(); argument.kind != ArgumentKind::End;
       argument = parser.Next())
    read.push_back(Describe(argument, table));
  // Comparing whole lists also catches an argument read twice or dropped.
  EXPECT_EQ(read, c.read);
  // Asking again after the end must give End again, not run past the arguments.
  EXPECT_EQ(parser.Next().kind, ArgumentKind::End);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, OptionParserTest, testing::Values(
    ParseCase{"JoinedValue", Table::Gnu, {"--limit=64"}, {"option limit [64]"}},
    ParseCase{"ValueAsTheNextArgument", Table::Gnu, {"--limit", "64"}, {"option limit [64]"}},
    ParseCase{"NextValueMayLookLikeAnOption", Table::Gnu, {"--limit", "--"}, {"option limit [--]"}},
    ParseCase{"EmptyJoinedValue", Table::Gnu, {"--limit="}, {"option limit []"}},
    ParseCase{"ValueMissingAtTheEnd", Table::Gnu, {"--limit"}, {"missing limit"}},
    ParseCase{"FlagTakesNoJoinedValue", Table::Gnu, {"--feet=yes"},
              {"unexpected feet in --feet=yes"}},
    ParseCase{"UniquePrefix", Table::Gnu, {"--fe", "--lim=8"}, {"option feet", "option limit [8]"}},
    ParseCase{"AmbiguousPrefix", Table::Gnu, {"--li=8"}, {"ambiguous li"}},
    ParseCase{"FullNameBeatsTheLongerNameItBegins", Table::Gnu, {"--decimal", "2"},
              {"option decimal [2]"}},
    ParseCase{"PrefixOfTwoNamesIsAmbiguous", Table::Gnu, {"--deci=2"}, {"ambiguous deci"}},
    ParseCase{"PrefixPastTheShorterName", Table::Gnu, {"--decimal-=,"},
              {"option decimal-separator [,]"}},
    ParseCase{"EmptyNameBeginsNothing", Table::Gnu, {"--=x"}, {"unknown  in --=x"}},
    ParseCase{"UnknownNameWithoutItsValue", Table::Gnu, {"--bogus=1"},
              {"unknown bogus in --bogus=1"}},
    ParseCase{"ShortFlag", Table::Gnu, {"-h"}, {"option help"}},
    ParseCase{"ShortWithTheNextValue", Table::Gnu, {"-o", "-"}, {"option output [-]"}},
    ParseCase{"ShortsStandAlone", Table::Gnu, {"-ho"}, {"unknown ho in -ho"}},
    ParseCase{"NegativeNumberIsNoOption", Table::Gnu, {"-5"}, {"unknown 5 in -5"}},
    ParseCase{"LongNameNeedsTwoDashes", Table::Gnu, {"-limit"}, {"unknown limit in -limit"}},
    ParseCase{"DashAloneAndEmptyAreOperands", Table::Gnu, {"-", ""},
              {"operand [-]", "operand []"}},
    ParseCase{"OperandsBetweenOptions", Table::Gnu, {"3", "--feet", "4"},
              {"operand [3]", "option feet", "operand [4]"}},
    ParseCase{"DoubleDashEndsTheOptions", Table::Gnu, {"--feet", "--", "--feet", "-h", "--"},
              {"option feet", "operand [--feet]", "operand [-h]", "operand [--]"}},
    ParseCase{"ReadingGoesOnAfterAFault", Table::Gnu, {"--bogus", "--feet"},
              {"unknown bogus in --bogus", "option feet"}},
    ParseCase{"NoAbbreviationsUnlessAllowed", Table::Qt, {"--vers"}, {"unknown vers in --vers"}},
    ParseCase{"OneDashOption", Table::Qt, {"-style", "fusion", "-reverse"},
              {"option style [fusion]", "option reverse"}},
    ParseCase{"OneDashOptionWithTwo", Table::Qt, {"--style", "fusion"}, {"option style [fusion]"}},
    ParseCase{"OneDashJoined", Table::Qt, {"-style=fusion"}, {"option style [fusion]"}},
    ParseCase{"JoinedOnlyWhereTheTableSays", Table::Qt, {"-platform=xcb", "--platform=xcb"},
              {"unexpected platform in -platform=xcb", "unexpected platform in --platform=xcb"}},
    ParseCase{"OneDashOnlyWhereTheTableSays", Table::Qt, {"-version", "-help"},
              {"unknown version in -version", "unknown help in -help"}},
    ParseCase{"ShortBeforeOneDashNames", Table::Qt, {"-h"}, {"option help"}},
    ParseCase{"OneDashValueMissing", Table::Qt, {"-platform"}, {"missing platform"}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ondrel::core
