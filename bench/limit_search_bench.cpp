// The limit search against the linear scan it replaces, the fraction writer and the decimal text,
// and the whole solve that uses them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "ondrel/window/answer/decimal_text.h"
#include "ondrel/window/answer/fraction_writer.h"
#include "ondrel/window/answer/limit_search.h"
#include "ondrel/window/answer/solve.h"

namespace {

using ondrel::window::answer::Fraction;

// Fractional parts whose eight decimal digits reduce to a denominator of 10^8 (odd and not a
// multiple of 5), so the fraction writer searches at every limit up to 10^8.
constexpr long double kValues[] = {
    0.14285713L + 3e-12L, 0.31415927L + 7e-13L, 0.71828183L + 1e-11L, 0.41421357L + 5e-12L,
    0.57721567L + 2e-12L, 0.69314719L + 9e-13L, 0.12345679L + 4e-12L, 0.98765431L + 6e-12L,
};
constexpr int kValueCount = sizeof(kValues) / sizeof(kValues[0]);

void BM_LimitSearch(benchmark::State& state) {
  const auto limit = static_cast<std::int32_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ondrel::window::answer::LimitSearch(limit, kValues[i], Fraction{1, 100000000}));
    i = (i + 1) % kValueCount;
  }
}
BENCHMARK(BM_LimitSearch)->Arg(100)->Arg(1000000)->Arg(100000000)->Arg(2147483647);

void BM_LinearLimitSearch(benchmark::State& state) {
  const auto limit = static_cast<std::int32_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ondrel::window::answer::LinearLimitSearch(limit, kValues[i], Fraction{1, 100000000}));
    i = (i + 1) % kValueCount;
  }
}
BENCHMARK(BM_LinearLimitSearch)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ValueToFractionLimitMode(benchmark::State& state) {
  const auto limit = static_cast<std::int32_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ondrel::window::answer::ValueToFraction(limit, false, 3.0L + kValues[i]));
    i = (i + 1) % kValueCount;
  }
}
BENCHMARK(BM_ValueToFractionLimitMode)->Arg(100)->Arg(10000)->Arg(1000000)->Arg(100000000);

// The decimal answer of the same values at the window's start setting, 6 places in a field of 8.
void BM_DecimalText(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ondrel::window::answer::DecimalText(3.0L + kValues[i], 8, 6, U'.'));
    i = (i + 1) % kValueCount;
  }
}
BENCHMARK(BM_DecimalText);

// A whole solve from the input text, in decimal mode (0), limit mode (1) and multiples mode (2).
void BM_Solve(benchmark::State& state) {
  ondrel::window::answer::ReportSettings settings;
  switch (state.range(0)) {
    case 0:
      settings = {100, false, true, 6};
      break;
    case 1:
      settings = {1000000, false, false, 6};
      break;
    default:
      settings = {64, true, false, 6};
      break;
  }
  const ondrel::window::answer::Separators separators;
  const ondrel::window::answer::MessageBox ignore = [](const std::string&) {};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ondrel::window::answer::Solve("3.1428571300003", settings, separators, ignore));
  }
}
BENCHMARK(BM_Solve)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2);

}  // namespace
