// A command line read against a table of options, one argument at a time, noexcept and without
// allocating: long options (--name, --name=VALUE, --name VALUE), GNU's unique-prefix
// abbreviations where a program allows them, short options (-h, -o VALUE, each standing alone),
// options that are also written with one dash as Qt's own are (-style NAME), and "--" ending
// the options. It decides nothing and words nothing: each program turns what it reads into its
// own actions and messages. A parser holds only its own place in the words it was given: one
// thread uses it at a time.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace ondrel::core {
inline namespace v4 {

struct OptionEntry {
  std::string_view long_name{};  // without its dashes, "limit" for --limit; empty for none
  char short_name = '\0';        // 'h' for -h; '\0' for none
  bool takes_value = false;      // a VALUE follows, joined by '=' or as the next argument
  bool one_dash = false;         // also written -name, with one dash, as Qt's options are
  bool joined = true;            // with takes_value, whether --name=VALUE is accepted
};

// The two entries of most tables: --name=VALUE (or --name VALUE), and --name alone.
constexpr OptionEntry ValuedOption(std::string_view name) {
  return {.long_name = name, .takes_value = true};
}
constexpr OptionEntry FlagOption(std::string_view name) {
  return {.long_name = name};
}

enum class ArgumentKind {
  Option,   // an option of the table, with its value when it takes one
  Operand,  // not an option: "-", a word without a leading dash, or anything after "--"
  Fault,    // an option that cannot be read; `fault` says why
  End,      // no argument is left
};

enum class OptionFault {
  None,
  Unknown,          // no option of the table is written this way
  Ambiguous,        // an abbreviation that begins more than one long name
  MissingValue,     // the option takes a value and the arguments ended
  UnexpectedValue,  // =VALUE given to an option that takes none, or does not take it joined
};

struct ReadArgument {
  ArgumentKind kind = ArgumentKind::End;
  OptionFault fault = OptionFault::None;
  std::size_t option = 0;       // the table's index, for an Option, MissingValue, UnexpectedValue
  std::string_view argument{};  // the argument as given, "--lim=64"
  std::string_view name{};      // the name as written, without dashes or =VALUE: "lim"
  std::string_view value{};     // the option's VALUE, or the operand itself
};

struct OptionSyntax {
  // Whether a unique prefix of a long name stands for it, as GNU programs take --lim for
  // --limit. A name written in full always wins over the longer names it begins.
  bool abbreviations = false;
};

class OptionParser {
 public:
  // `arguments` are those after the program's name; both spans must outlive the parser.
  OptionParser(std::span<const OptionEntry> table, std::span<const std::string_view> arguments,
               OptionSyntax syntax = {}) noexcept;

  // The next argument, read; a value taken from the following argument is consumed with it.
  // After a fault, reading goes on with the argument after the one at fault.
  ReadArgument Next() noexcept;

 private:
  ReadArgument ReadLong(std::string_view argument, std::string_view written,
                        bool one_dash) noexcept;
  ReadArgument ReadShort(std::string_view argument, std::size_t option) noexcept;
  ReadArgument TakeNextValue(ReadArgument read) noexcept;

  std::span<const OptionEntry> table_;
  std::span<const std::string_view> arguments_;
  OptionSyntax syntax_;
  std::size_t next_ = 0;
  bool options_ended_ = false;
};

}  // namespace v4
}  // namespace ondrel::core
