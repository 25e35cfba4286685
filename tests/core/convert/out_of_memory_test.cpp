// Memory running out in the middle of a call: operator new is replaced by one that fails from
// the N-th allocation on, for N = 1, 2, ... until a run needs fewer; and by one that fails the
// N-th alone, so that a failure caught and passed over unsaid shows too. Every call keeps what its
// header says: ParseConvertOptions answers Errc::OutOfMemory, the converters and ConvertValue
// give a code or throw std::bad_alloc, and nothing ends in std::terminate (which would end this
// test). Under AddressSanitizer the replacement stands in front of its allocator, which still
// checks every block, and the leak check sees that unwinding frees all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/convert_options.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/total.h"

namespace {

long allocations_left = -1;  // before the failing one; -1 when none fails
bool fail_once = false;      // only that one fails
bool allocation_failed = false;

void* Allocate(std::size_t size) {
  if (allocations_left >= 0) {
    if (allocations_left == 0) {
      allocation_failed = true;
      if (fail_once) allocations_left = -1;
      throw std::bad_alloc();
    }
    --allocations_left;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

enum class Failing { FromTheNth, TheNthAlone };
constexpr Failing kBothWays[] = {Failing::FromTheNth, Failing::TheNthAlone};

// Allocations fail from the n-th on, or the n-th alone, while it stands.
class FailingFrom {
 public:
  explicit FailingFrom(long n, Failing way = Failing::FromTheNth) {
    allocation_failed = false;
    fail_once = way == Failing::TheNthAlone;
    allocations_left = n - 1;
  }
  ~FailingFrom() { allocations_left = -1; }
  FailingFrom(const FailingFrom&) = delete;
  FailingFrom& operator=(const FailingFrom&) = delete;
  bool Failed() const { return allocation_failed; }
};

// Far more than any run here makes; a run that still fails there never ends.
constexpr long kMostAllocations = 100000;

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace ondrel::core {
namespace {

struct WordsCase {
  const char* name;
  std::vector<std::string_view> words;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseOutOfMemory : public testing::TestWithParam<WordsCase> {};

// Both overloads, on words that fill every allocating part: values, a usage reason built from
// pieces, the ambiguity list.
TEST_P(ParseOutOfMemory, SaysSoWithAnEmptyReason) {
  const std::vector<std::string_view>& words = GetParam().words;
  std::vector<const char*> argv{"ondrel-convert"};
  std::vector<std::string> owned(words.begin(), words.end());
  for (const std::string& word : owned) argv.push_back(word.c_str());
  const ConvertOptionsResult whole = ParseConvertOptions(words);
  for (const auto& [fromArgv, way] :
       {std::pair{false, Failing::FromTheNth}, std::pair{false, Failing::TheNthAlone},
        std::pair{true, Failing::FromTheNth}}) {
    long n = 1;
    for (; n < kMostAllocations; ++n) {
      ConvertOptionsResult parsed;
      bool failed;
      {
        FailingFrom failing(n, way);
        parsed = fromArgv ? ParseConvertOptions(static_cast<int>(argv.size()), argv.data())
                          : ParseConvertOptions(words);
        failed = failing.Failed();
      }
      if (!failed) {
        EXPECT_EQ(parsed.ec, whole.ec);
        EXPECT_EQ(parsed.reason, whole.reason);
        EXPECT_EQ(parsed.options.values, whole.options.values);
        break;
      }
      ASSERT_EQ(parsed.ec, Errc::OutOfMemory) << "allocation " << n << ", argv " << fromArgv;
      EXPECT_EQ(parsed.reason, "");
      EXPECT_TRUE(parsed.options.values.empty());
    }
    EXPECT_LT(n, kMostAllocations);
    EXPECT_GT(n, 1) << "nothing was allocated: the case shows nothing";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ParseOutOfMemory, testing::Values(
    WordsCase{"Values", {"--limit=64", "3 1/2", "a value too long to be kept in the string itself",
                         "--", "-2"}},
    WordsCase{"UsageReason", {"0.5", "--step=99999999999"}},
    WordsCase{"Ambiguity", {"--de=2"}}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(HelpOutOfMemory, AllocatesNothing) {
  std::string_view help;
  {
    FailingFrom failing(1);
    help = ConvertHelpText();
    EXPECT_FALSE(failing.Failed());
  }
  EXPECT_TRUE(help.starts_with("Usage: ondrel-convert"));
}

// What a run gave: its output and the fault lines, unless std::bad_alloc ended it.
struct Outcome {
  std::string out;
  std::vector<std::string> faults;
  bool threw = false;
  bool out_of_memory_reported = false;
};

// Runs `run` (which fills an Outcome), each time on a new thread, with allocations failing from the
// first, the second, and so on, until a run needs fewer; each such run must throw std::bad_alloc or
// report Errc::OutOfMemory, and the one that was not cut short must give `whole`.
template <typename Run>
void ExpectEveryFailureKept(Run run, Failing way) {
  Outcome whole;
  run(whole);
  ASSERT_FALSE(whole.threw);
  long n = 1;
  for (; n < kMostAllocations; ++n) {
    Outcome cut;
    bool failed;
    // A thread of its own, so that what a thread keeps from one call to the next (Evaluate's
    // stacks) is allocated anew in every run.
    std::thread([&] {
      FailingFrom failing(n, way);
      try {
        run(cut);
      } catch (const std::bad_alloc&) {
        cut.threw = true;
      }
      failed = failing.Failed();
    }).join();
    if (!failed) {
      EXPECT_EQ(cut.out, whole.out);
      EXPECT_EQ(cut.faults, whole.faults);
      break;
    }
    ASSERT_TRUE(cut.threw || cut.out_of_memory_reported)
        << "allocation " << n << " failed unseen, failing " << static_cast<int>(way);
  }
  EXPECT_LT(n, kMostAllocations);
  EXPECT_GT(n, 1) << "nothing was allocated: the case shows nothing";
}

template <typename Run>
void ExpectEveryFailureKept(Run run) {
  for (const Failing way : kBothWays) ExpectEveryFailureKept(run, way);
}

FaultSink Recorder(Outcome& outcome) {
  return [&outcome](std::int64_t line, const ConvertFault& fault) {
    if (fault.ec == Errc::OutOfMemory) outcome.out_of_memory_reported = true;
    outcome.faults.push_back(FaultLine(line, fault));
  };
}

struct StreamCase {
  const char* name;
  ConvertSettings settings;
  std::string input;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.name;
}

ConvertSettings Calc() {
  ConvertSettings s;
  s.calc = true;
  s.feet = true;
  s.error = true;
  return s;
}

ConvertSettings Decimal() {
  ConvertSettings s;
  s.choice.mode = Mode::Decimal;
  s.read.unit = Unit::Millimetre;
  return s;
}

// Plain decimals, shop notation, faults, a long line, expressions, in pieces of every size.
const std::string kLines =
    "\xEF\xBB\xBF"
    "0.3\n3 1/2\n5' 3-1/2\"\nx\n" +
    std::string(300, '7') + "\n(1 + 2) * 3 mm\n1 / 0\n12.7mm\r\n\n.5";

class StreamOutOfMemory : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamOutOfMemory, LinesGiveACodeOrThrow) {
  const StreamCase& c = GetParam();
  ExpectEveryFailureKept([&](Outcome& o) {
    LineConverter lines(c.settings, true, Recorder(o));
    for (std::size_t at = 0; at < c.input.size(); at += 7) {
      lines.Feed(std::string_view(c.input).substr(at, 7), o.out);
    }
    lines.Finish(o.out);
  });
}

TEST_P(StreamOutOfMemory, LinesSummedGiveACodeOrThrow) {
  const StreamCase& c = GetParam();
  ExpectEveryFailureKept([&](Outcome& o) {
    Total total(c.settings);
    LineConverter lines(c.settings, total, Recorder(o));
    lines.Feed(c.input, o.out);
    lines.Finish(o.out);
    if (const ConvertFault fault = total.AppendAnswer(o.out)) o.faults.push_back(Message(fault));
  });
}

TEST_P(StreamOutOfMemory, RecordsGiveACodeOrThrow) {
  const StreamCase& c = GetParam();
  std::string csv = "name,length\n";
  for (std::size_t at = 0; at < c.input.size();) {
    const std::size_t end = c.input.find('\n', at);
    csv += "\"a, b\"," + c.input.substr(at, end - at) + '\n';
    at = end == std::string::npos ? c.input.size() : end + 1;
  }
  ExpectEveryFailureKept([&](Outcome& o) {
    CsvConverter records(c.settings, 2, true, Recorder(o));
    for (std::size_t at = 0; at < csv.size(); at += 5) {
      records.Feed(std::string_view(csv).substr(at, 5), o.out);
    }
    records.Finish(o.out);
  });
  ExpectEveryFailureKept([&](Outcome& o) {
    Total total(c.settings);
    CsvConverter records(c.settings, 2, true, 1, total, Recorder(o));
    records.Feed(csv, o.out);
    records.Finish(o.out);
    if (const ConvertFault fault = total.AppendAnswer(o.out)) o.faults.push_back(Message(fault));
  });
}

TEST_P(StreamOutOfMemory, ValuesGiveACodeOrThrow) {
  const StreamCase& c = GetParam();
  ExpectEveryFailureKept([&](Outcome& o) {
    std::string_view rest = c.input;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      if (const ConvertFault fault = ConvertValue(rest.substr(0, end), c.settings, o.out)) {
        if (fault.ec == Errc::OutOfMemory) o.out_of_memory_reported = true;
        o.faults.push_back(FaultLine(1, fault));
      }
      o.out += '\n';
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
  });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, StreamOutOfMemory, testing::Values(
    StreamCase{"Fractions", {}, kLines},
    StreamCase{"Expressions", Calc(), kLines},
    StreamCase{"Decimals", Decimal(), kLines}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ondrel::core
