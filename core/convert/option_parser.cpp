/*
 * Splits command-line arguments into options, operands and faults, one for each call of Next,
 * guided by a table of known options. Next sorts an argument by its dashes and hands it to
 * ReadLong or ReadShort, which share TakeNextValue for a value that stands in the following
 * argument. The position next_ moves past whatever has been consumed, so such a value is not read
 * again as an option. A fault is returned like any other result, and the next call carries on
 * behind it.
 */
#include "ondrel/core/option_parser.h"

namespace ondrel::core {
inline namespace v4 {

OptionParser::OptionParser(std::span<const OptionEntry> table,
                           std::span<const std::string_view> arguments,
                           OptionSyntax syntax) noexcept
    : table_(table), arguments_(arguments), syntax_(syntax) {}

ReadArgument OptionParser::Next() noexcept {
  while (next_ < arguments_.size()) {
    const std::string_view argument = arguments_[next_++];
    // A lone "-" and an empty argument are operands too; the size test also keeps the reads of
    // argument[0] and argument[1] in range.
    if (options_ended_ || argument.size() < 2 || argument[0] != '-')
      return {.kind = ArgumentKind::Operand, .argument = argument, .value = argument};
    if (argument == "--") {
      // Only the first "--" is swallowed; a second one comes back as an operand.
      options_ended_ = true;
      continue;
    }
    if (argument[1] == '-') return ReadLong(argument, argument.substr(2), false);
    // A short name wins over a long name of one letter written with one dash; without a match the
    // argument is tried as a long name.
    if (argument.size() == 2) {
      for (std::size_t i = 0; i < table_.size(); ++i)
        if (table_[i].short_name == argument[1]) return ReadShort(argument, i);
    }
    return ReadLong(argument, argument.substr(1), true);
  }
  return {};
}

ReadArgument OptionParser::ReadLong(std::string_view argument, std::string_view written,
                                    bool one_dash) noexcept {
  ReadArgument read{.kind = ArgumentKind::Fault, .argument = argument, .name = written};
  const std::size_t equals = written.find('=');
  const bool joined = equals != std::string_view::npos;
  if (joined) {
    read.name = written.substr(0, equals);
    read.value = written.substr(equals + 1);
  }
  const auto eligible = [&](const OptionEntry& entry) {
    return !entry.long_name.empty() && (!one_dash || entry.one_dash);
  };
  std::size_t found = table_.size();
  for (std::size_t i = 0; i < table_.size() && found == table_.size(); ++i)
    if (eligible(table_[i]) && table_[i].long_name == read.name) found = i;
  // Abbreviations come after the exact search, so with "step" and "step-size" in a table "--step"
  // is not ambiguous.
  if (found == table_.size() && syntax_.abbreviations && !read.name.empty()) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
      if (!eligible(table_[i]) || !table_[i].long_name.starts_with(read.name)) continue;
      if (found != table_.size()) {
        read.fault = OptionFault::Ambiguous;
        return read;
      }
      found = i;
    }
  }
  if (found == table_.size()) {
    read.fault = OptionFault::Unknown;
    return read;
  }
  read.option = found;
  const OptionEntry& entry = table_[found];
  // The option is known by now, so this fault carries its index. "--name=" counts as joined with
  // an empty value and never takes the next argument.
  if (joined && !(entry.takes_value && entry.joined)) {
    read.fault = OptionFault::UnexpectedValue;
    return read;
  }
  if (joined || !entry.takes_value) {
    read.kind = ArgumentKind::Option;
    return read;
  }
  return TakeNextValue(read);
}

ReadArgument OptionParser::ReadShort(std::string_view argument, std::size_t option) noexcept {
  const ReadArgument read{.kind = ArgumentKind::Option,
                          .option = option,
                          .argument = argument,
                          .name = argument.substr(1)};
  return table_[option].takes_value ? TakeNextValue(read) : read;
}

// The option's value is the next argument, whatever it looks like: "--limit --" reads "--" as
// the limit, as getopt does.
ReadArgument OptionParser::TakeNextValue(ReadArgument read) noexcept {
  if (next_ == arguments_.size()) {
    // ReadShort passes its result in as an Option and ReadLong as a Fault, so both outcomes set
    // the kind.
    read.kind = ArgumentKind::Fault;
    read.fault = OptionFault::MissingValue;
    return read;
  }
  read.kind = ArgumentKind::Option;
  read.value = arguments_[next_++];
  return read;
}

}  // namespace v4
}  // namespace ondrel::core
