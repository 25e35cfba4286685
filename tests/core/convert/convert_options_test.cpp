// ondrel-convert's options read from a list of words, as a page's query gives them, with no
// program name in front: the same reading and the same reasons as from argv.
#include "ondrel/core/convert_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ondrel::core {
namespace {

// Parses lists of convert options twice, once as bare words and once as an argv with a program
// name in front, and expects the two readings to agree. A table row gives the words and the
// expected reason; the parameterised test works out the error code from that reason, then compares
// the code, reason, values, limit and step of both results. A row with an empty reason must be
// accepted, and any other must be refused with exactly that text. A separate test pins what one
// accepted list yields, since the table holds values and limits only against each other.
struct WordsCase {
  const char* name;
  std::vector<std::string_view> words;
  std::string reason;
};

class ConvertOptionsTest : public testing::TestWithParam<WordsCase> {};

TEST_P(ConvertOptionsTest, WordsReadAsTheProgramsArguments) {
  const WordsCase& c = GetParam();
  const ConvertOptionsResult words = ParseConvertOptions(c.words);
  EXPECT_EQ(words.reason, c.reason);
  // The expected code follows from the reason, so a row cannot name one that contradicts its text:
  // no reason means Ok, any reason means InvalidUsage.
  EXPECT_EQ(words.ec, c.reason.empty() ? Errc::Ok : Errc::InvalidUsage);
  const ConvertOptions& fromWords = words.options;

  std::vector<const char*> argv{"ondrel-convert"};
  // A string_view need not end in a null byte, so the words are copied to get C strings. The
  // copies must outlive the parse and the vector must not grow once c_str() has been taken, or the
  // pointers in argv would dangle.
  std::vector<std::string> owned(c.words.begin(), c.words.end());
  for (const std::string& word : owned) argv.push_back(word.c_str());
  // The count includes the program name. No null pointer follows the last word, so reading has to
  // stop at the count.
  const ConvertOptionsResult args = ParseConvertOptions(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(args.reason, c.reason);
  EXPECT_EQ(args.ec, words.ec);
  const ConvertOptions& fromArgv = args.options;
  // Compared for refused rows too: whatever a failed parse leaves in its options must be the same
  // by either way in.
  EXPECT_EQ(fromWords.values, fromArgv.values);
  EXPECT_EQ(fromWords.choice.limit, fromArgv.choice.limit);
  EXPECT_EQ(fromWords.choice.step, fromArgv.choice.step);
}

// Shared start of the delimiter reasons. A row adds the refused word as it is shown: in quotes if
// readable, as U+000A if invisible, as 0xE9 if the byte is not UTF-8.
const std::string kDelimiterTakes =
    "--delimiter takes tab or one ASCII character other than '\"', CR and LF, not ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ConvertOptionsTest, testing::Values(
    WordsCase{"Nothing", {}, ""},
    WordsCase{"FirstWordIsAValue", {"3 1/2"}, ""},
    WordsCase{"AbbreviatedWithValues", {"--lim=64", "0.3", "--", "-2"}, ""},
    WordsCase{"AmbiguousAbbreviation", {"--de=2"},
              "option '--de' is ambiguous; possibilities: '--decimal' '--decimal-separator' "
              "'--delimiter'"},
    WordsCase{"AmbiguousAmongTheNewOptions", {"--s"},
              "option '--s' is ambiguous; possibilities: '--step' '--sum'"},
    WordsCase{"CalcAbbreviated", {"--ca", "1 + 1"}, ""},
    WordsCase{"QuantityWithCsvAndSum", {"--csv=1", "--sum", "--qty=2"}, ""},
    WordsCase{"QuantityAlone", {"--qty=2"}, "--qty needs --csv and --sum"},
    WordsCase{"QuantityWithoutSum", {"--csv=1", "--qty=2"}, "--qty needs --csv and --sum"},
    WordsCase{"QuantityColumnZero", {"--csv=1", "--sum", "--qty=0"},
              "--qty takes a column number from 1 to 1000000, not '0'"},
    WordsCase{"SumWithTsv", {"--sum", "--tsv"}, "give only one of --sum and --tsv"},
    WordsCase{"NegativeValueBeforeTheEnd", {"-2"},
              "unknown option '-2' (a negative VALUE goes after --)"},
    WordsCase{"ValueMissing", {"--lim"}, "option '--limit' needs a value"},
    WordsCase{"FlagWithAValue", {"--fe=1"}, "option '--feet' takes no value"},
    WordsCase{"OutOfRange", {"--step=0"},
              "--step takes a whole number from 1 to 2147483647, not '0'"},
    WordsCase{"StepOfOneIsWholeInches", {"--step=1"}, ""},
    WordsCase{"LimitOfOneIsWholeInches", {"--limit=1"}, ""},
    // The delimiter: one ASCII byte but the quote, CR and LF, or the word tab.
    WordsCase{"DelimiterTab", {"--csv=1", "--delimiter=tab"}, ""},
    WordsCase{"DelimiterARawTab", {"--csv=1", "--delimiter=\t"}, ""},
    WordsCase{"DelimiterBar", {"--csv=1", "--delimiter=|"}, ""},
    WordsCase{"DelimiterSpace", {"--csv=1", "--delimiter= "}, ""},
    WordsCase{"DelimiterQuote", {"--csv=1", "--delimiter=\""},
              kDelimiterTakes + "'\"'"},
    WordsCase{"DelimiterNotAscii", {"--csv=1", "--delimiter=é"},
              kDelimiterTakes + "'é'"},
    WordsCase{"DelimiterALatin1Byte", {"--csv=1", "--delimiter=\xE9"},
              kDelimiterTakes + "0xE9"},
    WordsCase{"DelimiterEmpty", {"--csv=1", "--delimiter="},
              kDelimiterTakes + "''"},
    // A reason is one line, and shows every character: an invisible one by its code point.
    WordsCase{"DelimiterLineFeed", {"--csv=1", "--delimiter=\n"},
              kDelimiterTakes + "U+000A"},
    WordsCase{"DelimiterCarriageReturn", {"--csv=1", "--delimiter=\r"},
              kDelimiterTakes + "U+000D"},
    WordsCase{"LimitWithALineEnd", {"--limit=8\n"},
              "--limit takes a whole number from 1 to 2147483647, not '8' U+000A"},
    WordsCase{"UnitAfterATab", {"--unit=\tmm"}, "--unit takes mm, cm, m, in or ft, not U+0009 'mm'"},
    WordsCase{"RoundingWithAZeroWidthSpace", {"--round=up\u200B"},
              "--round takes nearest, down or up, not 'up' U+200B"},
    WordsCase{"UnknownOptionWithAnEscape", {"--bo\x1bgus"},
              "unknown option '--bo' U+001B 'gus'"},
    WordsCase{"UnknownWithADelete", {"--de\x7f"}, "unknown option '--de' U+007F"},
    WordsCase{"OneDashAndALineFeed", {"-\n"}, "unknown option '-' U+000A"}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ConvertOptions, KeepsTheWordsInOrder) {
  // The word after --limit is its value, and the -2 is accepted only because it stands after the
  // --.
  const std::vector<std::string_view> words{"1/2", "--limit", "8", "0.3", "--", "-2"};
  const ConvertOptionsResult parsed = ParseConvertOptions(words);
  ASSERT_TRUE(parsed) << parsed.reason;
  const ConvertOptions& options = parsed.options;
  EXPECT_EQ(options.choice.limit, 8u);
  // The 8 went to the limit and the -- is a mark, so neither appears among the values; the three
  // left keep their order from both sides of the option.
  EXPECT_EQ(options.values, (std::vector<std::string>{"1/2", "0.3", "-2"}));
}

}  // namespace
}  // namespace ondrel::core
