// Writes the seed corpus of both fuzz targets from the edge cases of the reader, the fraction
// writer and the solve, so the fuzzers start from every path those cases take.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ondrel/window/answer/number_reader.h"
#include "window_input.h"

namespace {

// One choice of output form for the solve seeds. The two numbers go into each seed whichever flags
// are set, so rows fill the one their form does not use with 0. Negative and extreme values are
// welcome, since SolveInput stores the bit pattern unchanged.
struct Setting {
  // Serves both as the key Named looks up and as the part of the seed's file name after the dot,
  // so it has to be unique among the three constants and kSettings together.
  const char* Name;
  bool Multiples, ShowDecimal;
  std::int32_t MaxDenom, DecimalPlaces;
};

// These three stand outside kSettings because main pairs each reader text with them; Named
// searches them as well, so solve cases can use them by name.
constexpr Setting kDecimal6{"dec6", false, true, 0, 6};
constexpr Setting kLimit100{"lim100", false, false, 100, 0};
constexpr Setting kStep16{"step16", true, false, 16, 0};

// The settings a spin box or a report item can hand over, typed extremes included.
const std::vector<Setting> kSettings = {
    {"dec0", false, true, 0, 0},
    {"dec2", false, true, 0, 2},
    {"dec18", false, true, 0, 18},
    {"dec25", false, true, 0, 25},
    {"decneg1", false, true, 0, -1},
    {"decmax", false, true, 0, INT32_MAX},
    {"decmin", false, true, 0, INT32_MIN},
    {"lim1", false, false, 1, 0},
    {"lim2", false, false, 2, 0},
    {"lim0", false, false, 0, 0},
    {"limmin", false, false, INT32_MIN, 0},
    {"lim1000000", false, false, 1000000, 0},
    {"limmax", false, false, INT32_MAX, 0},
    {"step32", true, false, 32, 0},
    {"step64", true, false, 64, 0},
};

// An aggregate, so a row may stop after its text and take the first separator choice with zero
// code points. SolveInput shifts the choice into the upper half of one byte, which means choices,
// kRaw included, must stay at 15 or below to fit.
struct Text {
  const char* Name;
  std::string Value;
  std::size_t SeparatorChoice = 0;      // an index into ondrel::fuzz::kLocaleSeparators, or kRaw
  char32_t Decimal = 0, Thousands = 0;  // with kRaw
};

// The choice that takes the separators from the raw code points instead of the table.
constexpr std::size_t kRaw = ondrel::fuzz::kLocaleSeparators.size();

// Texts of the reader's edge cases, read with three common settings each.
const std::vector<Text> kReaderTexts = {
    {"mixed", "45 3/16"},
    {"fraction", "1/4"},
    {"two_spaces", "2  3/32"},
    {"no_whole", ".142857"},
    {"improper", "37/16"},
    {"thousands", "1,234.5"},
    {"eighteen_decimals", "0.023255813953488372"},
    {"trailing_separator", "12."},
    {"letters", "1a2b.5"},
    {"minus", "-0.5"},
    {"empty", ""},
    {"abc", "abc"},
    {"slash_alone", "/"},
    {"separator_alone", "."},
    {"zero_over_zero", "0/0"},
    {"whole_zero_over_zero", "5 0/0"},
    {"whole_slash", "5 /"},
    {"zero_numerator", "1.5 0"},
    {"no_denominator", "3 4"},
    {"over_zero", "1/0"},
    {"zero_over", "0/5"},
    {"space_slash", "3 /4"},
    {"slash_end", "3/"},
    {"decimal_and_slash", "1.5/2"},
    {"two_separators", "1.2.3"},
    {"double_separator", "1..5"},
    {"space_then_separator", "1 2.5"},
    {"two_slashes", "1/2/3"},
    {"leading_slash", "/2/3"},
    {"three_numbers", "1 2 3"},
    {"slash_space", "3/ 4"},
    {"space_after_fraction", "1 2/3 4"},
    {"thousands_then_separators", "1,000.5.2"},
    {"comma_space", ", 5"},
    {"comma_locale", "1.234,5", 1},
    {"comma_locale_two", "1,2,3", 1},
    {"comma_locale_slash", "1,5/2", 1},
    {"space_thousands", "45 3/16", 7},
    {"trimmed", " \t1/2\n"},
    {"control_inside",
     "1\x01"
     "2.5"},
    {"control_thousands", "1\t000.5", kRaw, U'.', U'\t'},
    {"narrow_blank_thousands", "1\u202F000,5", 6},
    {"arabic", "1\u066C234\u066B5", 5},
    {"invalid_bytes",
     "\xFF\xFE"
     "1.2.3"},
    {"invalid_inside", "1\xC3\xA9.5.5"},
    {"truncated_sequence", "1\xE2\x82 2 3"},
    {"astral_character", "1\U0001D7D8.5"},
    {"three_byte_separators", "1\u2009234\u23965", kRaw, U'\u2396', U'\u2009'},
    {"astral_separator", "1\U0001F4A95", kRaw, U'\U0001F4A9', U','},
    {"separator_is_slash", "1/2", kRaw, U'/', U','},
    {"separator_is_space", "45 3/16", kRaw, U' ', U','},
    {"separator_is_digit", "1525", kRaw, U'5', U','},
    {"same_separators", "1,5", kRaw, U',', U','},
    {"replacement_thousands",
     "1\xFF"
     "000.5",
     kRaw, U'.', U'\uFFFD'},
    {"whole_overflow", "99999999999999999999"},
    {"numerator_overflow", "1 99999999999999999999/3"},
    {"denominator_overflow", "1/99999999999999999999"},
    {"int64_max", "9223372036854775807"},
    {"int64_max_plus_one", "9223372036854775808"},
    {"beyond_int64", "9000000000000000000 9000000000000000000/1"},
    {"largest_improper", "9223372036854775807/1"},
};

// Texts of the solve's and the writer's edge cases, each with the settings that show it.
struct Case {
  Text T;
  // Resolved by Named only when main reaches the row, so a misspelled name compiles and then stops
  // the run.
  std::vector<const char*> Settings;
};
// The pairs matter more than the texts. 27/64 is 13.5/32, a tie between two steps of 1/32; 31/32
// is 15.5/16, halfway between 15/16 and 1; 45.99 is 735.84/16, nearest to 736/16, which is the
// whole number 46.
const std::vector<Case> kSolveCases = {
    {{"fifteen_digits", "123456789012345"}, {"dec6"}},
    {{"eighteen_digits", "123456789012345678"}, {"dec6"}},
    {{"eighteen_digit_tie", "123456789012345678.5"}, {"dec6"}},
    {{"nineteen_digits", "1234567890123456789"}, {"dec6", "dec0", "decmax"}},
    {{"carry_to_exponent", "999999999999999999.5"}, {"dec6"}},
    {{"two_and_a_half", "2.5"}, {"dec0"}},
    {{"half", "0.5"}, {"dec0", "step64"}},
    {{"nine_point_six", "9.6"}, {"dec0"}},
    {{"eighth", "0.125"}, {"dec2"}},
    {{"third", "1/3"}, {"dec18", "lim100"}},
    {{"mixed", "45 3/16"}, {"dec18", "lim100"}},
    {{"seventh", "0.142857"}, {"lim1", "step32", "step64", "dec25", "decneg1", "decmin"}},
    {{"pi_ish", "3.063829787"}, {"lim1", "step32"}},
    {{"thirteenth", "0.1538461538"}, {"lim100"}},
    {{"digits", "0.123456789"}, {"lim100"}},
    {{"pi", "3.14159265358979"}, {"lim100", "lim1000000", "limmax"}},
    {{"seventh_fraction", "1/7"}, {"lim2"}},
    {{"quarter_and_one", "1.25"}, {"step16"}},
    {{"fiftieth", "0.02"}, {"lim100", "step64"}},
    {{"three_quarters", "0.75"}, {"lim2"}},
    {{"almost_one", "0.999"}, {"lim100", "lim1000000", "limmax"}},
    {{"almost_46", "45.999"}, {"lim100"}},
    {{"thousandth", "0.001"}, {"lim100", "lim1", "lim0", "limmin"}},
    {{"nearly_whole", "5.000000001"}, {"lim100", "step16"}},
    {{"zero", "0"}, {"lim100", "step16", "dec0"}},
    {{"seven", "7"}, {"lim100", "step16"}},
    {{"large_whole", "3000000000.5"}, {"lim100", "step16"}},
    {{"tie_up", "27/64"}, {"step32"}},
    {{"nearly_one", "0.99"}, {"step64", "step16"}},
    {{"midpoint_to_one", "31/32"}, {"step16"}},
    {{"nearly_46", "45.99"}, {"step16"}},
};

// Values for the writer and the decimal text, read from their texts as the reader reads them.
struct ValueCase {
  // The whole file name of the seed, with no setting appended, so it must be unique in this table.
  // Repeating a name from the solve tables is harmless because those seeds go to another folder.
  const char* Name;
  const char* Text;
  std::int32_t Limit, Step, DecimalPlaces;
};
// Some texts recur so that one value meets different bounds: 0.142857 is close to 1/7, which a
// limit of 100 admits but limits of 6 and 1 do not.
const std::vector<ValueCase> kValues = {
    {"seventh", "0.142857", 100, 16, 6},
    {"seventh_lim1", "0.142857", 1, 32, 18},
    {"seventh_step64", "0.142857", 6, 64, -1},
    {"third", "1/3", 100, 16, 18},
    {"pi_ish", "3.063829787", 100, 32, 6},
    {"pi_ish_lim10", "3.063829787", 10, 32, 2},
    {"pi_ish_lim1", "3.063829787", 1, 1, 0},
    {"thirteenth", "0.1538461538", 100, 16, 6},
    {"digits", "0.123456789", 100, 16, 6},
    {"eighteen_decimals", "0.023255813953488372", 100, 64, 18},
    {"pi", "3.14159265358979", 1000, 64, 25},
    {"seventh_fraction", "1/7", 6, 16, 6},
    {"quarter_and_one", "1.25", 100, 16, 6},
    {"mixed", "45 3/16", 100, 16, 18},
    {"fiftieth", "0.02", 100, 64, 6},
    {"quarter", "0.25", 4, 16, 2},
    {"three_quarters", "0.75", 2, 16, 0},
    {"almost_one", "0.999", 100, 1000000, 2},
    {"almost_one_lim1000", "0.999", 1000, 16, 6},
    {"almost_46", "45.999", 100, 16, 0},
    {"thousandth", "0.001", 100, 16, 6},
    {"thousandth_lim1", "0.001", 1, INT32_MAX, 6},
    {"nearly_whole", "5.000000001", 100, 16, 6},
    {"zero", "0", 100, 16, 6},
    {"seven", "7", 100, 16, 0},
    {"large_whole", "3000000000.5", 100, 16, 6},
    {"half", "0.5", 100, 64, 0},
    {"tie_up", "27/64", 100, 32, 6},
    {"two_and_three_32nds", "2 3/32", 100, 16, 6},
    {"nearly_one", "0.99", 100, 64, 6},
    {"nearly_one_step16", "0.99", 100, 16, 6},
    {"midpoint_to_one", "31/32", 100, 16, 6},
    {"nearly_46", "45.99", 100, 16, 6},
    {"two_and_a_half", "2.5", 100, 16, 0},
    {"nine_point_six", "9.6", 100, 16, 0},
    {"eighth", "0.125", 100, 16, 2},
    {"eighteen_digit_tie", "123456789012345678.5", 100, 16, 6},
    {"nineteen_digits", "1234567890123456789", 100, 16, 6},
    {"carry_to_exponent", "999999999999999999.5", 100, 16, 6},
    {"int64_max", "9223372036854775807", 1000000, INT32_MAX, INT32_MAX},
    {"tiny_fraction", "1/9223372036854775807", 1000000, 1, INT32_MIN},
    {"pi_limit_max", "3.14159265358979", INT32_MAX, 1000, 6},
    {"seventh_limit_max", "1/7", INT32_MAX, INT32_MAX - 1, 6},
    {"step_zero", "0.3", 0, 0, 6},
    {"step_negative", "0.3", -1, -1, 6},
    {"step_min", "0.7", INT32_MIN, INT32_MIN, 6},
};

// Binary mode keeps the bytes exact: a 0x0A, whether from a text or from an integer such as 10,
// would otherwise gain a carriage return on Windows. An existing file is replaced, but seeds of
// rows since removed or renamed stay in the folder.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// Appends the low `count` bytes, least significant first, whatever the host's byte order; higher
// bits are dropped. 100 in four bytes becomes 64 00 00 00. `count` must not exceed 8, or the shift
// would reach the width of the type.
void PutInt(std::string& bytes, std::uint64_t v, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Lays out a fixed header of 1 + 4 + 4 + 3 + 3 = 15 bytes, then the text. Changing a width or the
// order changes the meaning of every solve seed already written.
std::string SolveInput(const Text& t, const Setting& s) {
  std::string bytes;
  // Bit 0 is Multiples, bit 1 is ShowDecimal, bits 2 and 3 stay clear and the separator choice
  // starts at bit 4. Choice 1 with dec6 gives 2 | 16 = 0x12.
  bytes +=
      static_cast<char>((s.Multiples ? 1 : 0) | (s.ShowDecimal ? 2 : 0) | (t.SeparatorChoice << 4));
  // The conversion to unsigned is modulo 2^32, so -1 is written as FF FF FF FF and INT32_MIN as 00
  // 00 00 80.
  PutInt(bytes, static_cast<std::uint32_t>(s.MaxDenom), 4);
  PutInt(bytes, static_cast<std::uint32_t>(s.DecimalPlaces), 4);
  // Three bytes hold any code point up to U+10FFFF; U+1F4A9 becomes A9 F4 01. Both separators are
  // written even when the table supplies them, which keeps the text at offset 15.
  PutInt(bytes, t.Decimal, 3);
  PutInt(bytes, t.Thousands, 3);
  // The text runs to the end of the seed without a length or terminator, so an empty text leaves
  // just the header.
  return bytes + t.Value;
}

// The reference is to an object of static storage duration, so callers may keep it. An unknown
// name does not return.
const Setting& Named(const char* name) {
  for (const Setting* s : {&kDecimal6, &kLimit100, &kStep16}) {
    // Building a std::string compares characters; == on the two pointers would compare addresses.
    if (std::string(s->Name) == name) return *s;
  }
  for (const Setting& s : kSettings) {
    if (std::string(s.Name) == name) return s;
  }
  std::fprintf(stderr, "no setting %s\n", name);
  std::exit(1);
}

}  // namespace

// Exits with 2 on wrong usage and 1 on a table row that cannot be used; seeds written before such
// a row remain.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto solveDir = root / "solve", valueDir = root / "fraction_decimal";
  // Opening an output file does not create its folder, so both must exist before the first Write.
  // Folders already present are no error, which allows repeated runs.
  std::filesystem::create_directories(solveDir);
  std::filesystem::create_directories(valueDir);

  for (const Text& t : kReaderTexts) {
    for (const Setting* s : {&kDecimal6, &kLimit100, &kStep16}) {
      Write(solveDir / (std::string(t.Name) + "." + s->Name), SolveInput(t, *s));
    }
  }
  // Shares a folder with the loop above, so equal names overwrite. "mixed.lim100" comes from both
  // tables, with the same text and setting and therefore the same bytes.
  for (const Case& c : kSolveCases) {
    for (const char* name : c.Settings) {
      Write(solveDir / (std::string(c.T.Name) + "." + name), SolveInput(c.T, Named(name)));
    }
  }

  for (const ValueCase& v : kValues) {
    long double value = 0;
    // The lambda discards the string it is given; a rejected text is reported below by its own
    // spelling instead.
    if (!ondrel::window::answer::ReadValue(v.Text, value, {}, [](const std::string&) {})) {
      std::fprintf(stderr, "the reader rejects %s\n", v.Text);
      return 1;
    }
    std::uint64_t significand;
    std::uint16_t exponentField;
    ondrel::fuzz::BitsFromValue(value, significand, exponentField);
    std::string bytes;
    // Low half before high half, each least significant byte first, gives the same eight bytes as
    // one little-endian 64-bit write.
    PutInt(bytes, static_cast<std::uint32_t>(significand), 4);
    PutInt(bytes, static_cast<std::uint32_t>(significand >> 32), 4);
    PutInt(bytes, exponentField, 2);
    PutInt(bytes, static_cast<std::uint32_t>(v.Limit), 4);
    PutInt(bytes, static_cast<std::uint32_t>(v.Step), 4);
    PutInt(bytes, static_cast<std::uint32_t>(v.DecimalPlaces), 4);
    // Brings the record to 4 + 4 + 2 + 4 + 4 + 4 + 1 = 23 bytes, the same for every row.
    bytes += '\0';
    // Checked before Write, so a value that its significand and exponent field cannot rebuild
    // exactly never becomes a seed for a different number.
    if (ondrel::fuzz::ValueFromBits(significand, exponentField) != value) {
      std::fprintf(stderr, "%s does not survive its bits\n", v.Text);
      return 1;
    }
    Write(valueDir / v.Name, bytes);
  }
  return 0;
}
