// The reader's one entry on shop values, whole (a line, a CSV field) and as the first operand of
// an expression, each form on its own and all of them shuffled, as a cut list's column holds
// them: values a second, the plain number's scan and the general reader together.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ondrel/core/internal/exact.h"
#include "ondrel/core/internal/read_exact.h"

namespace {

const std::vector<std::string> kMixed{"86 1/8", "25 1/2", "3 7/16", "0 5/64", "12-3/4"};
const std::vector<std::string> kFractions{"1/2", "7/16", "63/64", "3/8", "15/32"};
const std::vector<std::string> kFeet{"9' 2\"", "5' 3-1/2\"", "0' 11\"", "12'", "7'6\""};
const std::vector<std::string> kMetric{"95 mm", "782 mm", "1 mm", "40.5 cm", "2.4 m"};
const std::vector<std::string> kDecimalsWithUnits{"12.375\"", "0.5 in", "3.25 ft", "17.0\""};

// The forms shuffled, so that no branch learns the next value's form.
std::vector<std::string> Shuffled() {
  std::vector<std::string> values;
  for (const auto* form : {&kMixed, &kFractions, &kFeet, &kMetric, &kDecimalsWithUnits}) {
    values.insert(values.end(), form->begin(), form->end());
  }
  std::vector<std::string> out;
  std::mt19937 rng(20270104);
  for (int i = 0; i < 1000; ++i) out.push_back(values[rng() % values.size()]);
  return out;
}

void Read(benchmark::State& state, const std::vector<std::string>& values, bool prefix,
          const char* after) {
  std::vector<std::string> texts;
  for (const std::string& v : values) texts.push_back(v + after);
  const ondrel::core::ReadOptions options;
  ondrel::core::Exact value;
  ondrel::core::ExactRead read;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      ondrel::core::ReadExact(text, options, prefix, value, read);
      benchmark::DoNotOptimize(read);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Each form whole (a line, a CSV field) and as an operand before the rest of its expression.
[[maybe_unused]] const bool kRegistered = [] {
  static const std::vector<std::pair<const char*, std::vector<std::string>>> forms{
      {"mixed_numbers", kMixed},
      {"fractions", kFractions},
      {"feet_and_inches", kFeet},
      {"metric", kMetric},
      {"decimals_with_units", kDecimalsWithUnits},
      {"shuffled", Shuffled()},
  };
  for (const auto& [name, values] : forms) {
    const std::vector<std::string>& v = values;
    benchmark::RegisterBenchmark((std::string("Whole/") + name).c_str(),
                                 [&v](benchmark::State& state) { Read(state, v, false, ""); });
    benchmark::RegisterBenchmark((std::string("Operand/") + name).c_str(),
                                 [&v](benchmark::State& state) { Read(state, v, true, " + 1/4"); });
  }
  return true;
}();

}  // namespace
