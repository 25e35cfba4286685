// Converters on several threads at once, as a server or a page's workers would run them: every
// call is re-entrant and shares nothing, so each thread's output is the one a thread alone
// gives. Run under ThreadSanitizer (scripts/checks/15-threads) it shows that no state is shared.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <latch>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/convert_options.h"
#include "ondrel/core/total.h"

namespace ondrel::core {
namespace {

constexpr int kThreads = 4;

// Plain decimals, shop notation, expressions (Evaluate keeps its stacks for each thread), wide
// values and faults.
std::string Input() {
  std::string input = "\xEF\xBB\xBF";
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    input += n + ".37\n" + n + " 1/2\n5' " + n + "-3/8\"\n(" + n + " + 1/3) * 2 mm\n";
    input += "123456789012345678.123456789012345678\nx" + n + "\n";
  }
  return input;
}

// What one thread makes of the input with one command line: every answer and fault line of the
// line converter, the CSV converter, the totals and ConvertValue.
std::string ConvertAll(const std::vector<std::string_view>& words, const std::string& input) {
  const ConvertOptionsResult parsed = ParseConvertOptions(words);
  if (!parsed) return "usage: " + parsed.reason;
  const ConvertSettings settings = SettingsOf(parsed.options);
  std::string out;
  const FaultSink faults = [&out](std::int64_t line, const ConvertFault& fault) {
    out += FaultLine(line, fault) + '\n';
  };
  LineConverter lines(settings, true, faults);
  for (std::size_t at = 0; at < input.size(); at += 61) {
    lines.Feed(std::string_view(input).substr(at, 61), out);
  }
  lines.Finish(out);

  std::string csv;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t end = input.find('\n', at);
    csv += "\"a, b\";" + input.substr(at, end - at) + "\r\n";
    at = end == std::string::npos ? input.size() : end + 1;
  }
  CsvConverter records(settings, 2, false, faults, ';');
  records.Feed(csv, out);
  records.Finish(out);

  Total total(settings);
  CsvConverter summed(settings, 2, false, 0, total, faults, ';');
  summed.Feed(csv, out);
  summed.Finish(out);
  if (const ConvertFault fault = total.AppendAnswer(out)) out += Message(fault);

  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (const ConvertFault fault = ConvertValue(rest.substr(0, end), settings, out)) {
      out += FaultLine(0, fault);
    }
    out += '\n';
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return out;
}

const std::array<std::vector<std::string_view>, kThreads> kCommandLines = {{
    {"--calc"},
    {"--calc", "--feet", "--error", "--step=64"},
    {"--calc", "--decimal=4", "--round=up", "--unit=mm"},
    {"--calc", "--limit=7", "--round=down", "--error"},
}};

TEST(Threads, EachConvertsAsIfAlone) {
  const std::string input = Input();
  std::array<std::string, kThreads> alone;
  for (int i = 0; i < kThreads; ++i) {
    alone[i] = ConvertAll(kCommandLines[i], input);
    ASSERT_FALSE(alone[i].starts_with("usage: ")) << alone[i];
  }

  // Every thread starts at once, each with its own command line, twice over.
  std::array<std::string, 2 * kThreads> together;
  std::latch start(2 * kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < 2 * kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      together[i] = ConvertAll(kCommandLines[i % kThreads], input);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < 2 * kThreads; ++i) {
    EXPECT_EQ(together[i], alone[i % kThreads]) << "thread " << i;
  }
}

}  // namespace
}  // namespace ondrel::core
