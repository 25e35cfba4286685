// ondrel-convert under an address-space limit (prlimit --as), from 4 MB up in steps: it either
// does the whole job, or says "ondrel-convert: out of memory" and exits 1; it never dies of a
// signal. Below some limit the dynamic loader cannot map the libraries and gives up with status
// 127 before the program runs, which is no business of the program's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ondrel/test_support/run_program.h"

namespace {

const std::string kProgram = ONDREL_CONVERT;
const std::string kPrlimit = "/usr/bin/prlimit";
constexpr long kKiB = 1024;
constexpr int kLoaderFailed = 127;

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
  return __has_feature(address_sanitizer);
#else
  return false;
#endif
}

ondrel::test_support::ProgramRun RunLimited(long bytes, const std::vector<std::string>& args,
                                            const std::string& input) {
  std::vector<std::string> words{"--as=" + std::to_string(bytes), kProgram};
  words.insert(words.end(), args.begin(), args.end());
  return ondrel::test_support::RunProgram(kPrlimit, words, input);
}

struct MemoryCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

std::string Lines(int count, const std::string& after) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += std::to_string(i) + after + '\n';
  return lines;
}

class Memory : public testing::TestWithParam<MemoryCase> {
 protected:
  void SetUp() override {
    if (UnderAddressSanitizer()) {
      GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow, so "
                      "the program cannot start under any of these limits";
    }
    if (access(kPrlimit.c_str(), X_OK) != 0) GTEST_SKIP() << kPrlimit << " is missing";
  }
};

TEST_P(Memory, EndsWholeOrSaysOutOfMemory) {
  const MemoryCase& c = GetParam();
  const ondrel::test_support::ProgramRun whole =
      ondrel::test_support::RunProgram(kProgram, c.args, c.input);
  ASSERT_EQ(whole.status, 0) << whole.err;
  int outOfMemory = 0;
  for (long limit = 4096 * kKiB; limit <= 16384 * kKiB; limit += 256 * kKiB) {
    const ondrel::test_support::ProgramRun run = RunLimited(limit, c.args, c.input);
    SCOPED_TRACE("limit " + std::to_string(limit / kKiB) + " KiB");
    if (run.status == kLoaderFailed) continue;
    if (run.status == 0) {
      EXPECT_EQ(run.out, whole.out);
      EXPECT_EQ(run.err, "");
      continue;
    }
    EXPECT_EQ(run.status, 1) << "-1 is a signal";
    EXPECT_EQ(run.err, "ondrel-convert: out of memory\n");
    ++outOfMemory;
  }
  EXPECT_GT(outOfMemory, 0) << "no limit ran the program out of memory: the case shows nothing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Memory, testing::Values(
    MemoryCase{"Values", Numbers(100000), ""},
    MemoryCase{"ValuesSummed", [] {
      std::vector<std::string> args{"--sum", "--calc"};
      for (std::string& n : Numbers(50000)) args.push_back(n + " mm");
      return args;
    }(), ""},
    MemoryCase{"Lines", {"--tsv", "--error"}, Lines(100000, ".37")},
    MemoryCase{"Expressions", {"--calc", "--feet"}, Lines(20000, " ft - (1/3 + 2 mm) * 2")},
    MemoryCase{"Records", {"--csv=2", "--header"}, "n,length\n" + Lines(100000, ",3 1/2")},
    MemoryCase{"RecordsSummed", {"--csv=1", "--sum", "--qty=2"}, Lines(100000, ",3")}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });
// clang-format on

// Just above where the loader gives up, memory runs out at the first allocations, where even a
// thrown std::bad_alloc would find none; every limit there, finely, on short runs.
TEST(Memory, JustAboveTheLoadersLimit) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "as above";
  if (access(kPrlimit.c_str(), X_OK) != 0) GTEST_SKIP() << kPrlimit << " is missing";
  int outOfMemory = 0;
  bool whole = false;
  for (long limit = 4096 * kKiB; limit <= 8192 * kKiB && !whole; limit += 16 * kKiB) {
    const ondrel::test_support::ProgramRun run = RunLimited(limit, {"--calc"}, "1 + 1/2\n");
    SCOPED_TRACE("limit " + std::to_string(limit / kKiB) + " KiB");
    if (run.status == kLoaderFailed) continue;
    whole = run.status == 0;
    if (whole) {
      EXPECT_EQ(run.out, "1 1/2\n");
      continue;
    }
    EXPECT_EQ(run.status, 1) << "-1 is a signal";
    EXPECT_EQ(run.err, "ondrel-convert: out of memory\n");
    ++outOfMemory;
  }
  EXPECT_GT(outOfMemory, 0);
  EXPECT_TRUE(whole);
}

// The case that once aborted: a hundred thousand values under 10 MB.
TEST(Memory, AHundredThousandValuesInTenMegabytes) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "as above";
  if (access(kPrlimit.c_str(), X_OK) != 0) GTEST_SKIP() << kPrlimit << " is missing";
  const ondrel::test_support::ProgramRun run = RunLimited(10 * 1024 * kKiB, Numbers(100000), "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ondrel-convert: out of memory\n");
}

}  // namespace
