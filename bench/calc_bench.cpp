// ondrel-convert's arithmetic in one process, beside what it is measured against, without the
// pipes: --sum over decimals beside --decimal=3 over them, and five-operand expressions beside
// plain values of the same kinds (decimals; mixed numbers, feet and inches, millimetres). Each
// reports values (lines) a second; bench/calc_bench.sh measures the same as whole processes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "ondrel/core/convert.h"
#include "ondrel/core/total.h"

namespace {

// Each pass over the lines converts this many, and it is also the number of items a pass reports.
constexpr int kLines = 10000;

// Gives a value from 0 to just under 100 with 0 to 6 decimal places. With places 3, scale is 1000,
// and v = 5042 becomes "5.042".
std::string Decimal(std::mt19937& rng) {
  const int places = static_cast<int>(rng() % 7);
  long long scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  const long long v = static_cast<long long>(rng() % static_cast<unsigned long long>(100 * scale));
  std::string s = std::to_string(v / scale);
  if (places > 0) {
    std::string frac = std::to_string(v % scale);
    s += '.';
    // The remainder has lost its leading zeros, so 42 at three places needs one put back. It is
    // below scale, so it never has more than places digits and the subtraction cannot wrap.
    s.append(static_cast<std::size_t>(places) - frac.size(), '0');
    s += frac;
  }
  return s;
}

std::string Shop(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0:
      return Decimal(rng);
    case 1: {
      // A power of two from 2 to 64. The numerator is odd and below it, so the fraction is proper
      // and in lowest terms: for 16, one of 1, 3, up to 15.
      const unsigned d = 2u << (rng() % 6);
      return std::to_string(rng() % 100) + " " + std::to_string(2 * (rng() % (d / 2)) + 1) + "/" +
             std::to_string(d);
    }
    case 2:
      return std::to_string(rng() % 10) + "' " + std::to_string(rng() % 12) + "\"";
    default:
      return std::to_string(1 + rng() % 999) + " mm";
  }
}

// Lines of one operand each, or of five joined by " + " and " - ".
template <typename Operand>
std::vector<std::string> Lines(Operand operand, int operands) {
  // The fixed seed gives benchmarks that ask for the same operand and count the same texts, so
  // their rates can be compared.
  std::mt19937 rng(20);
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) {
    std::string line = operand(rng);
    for (int j = 1; j < operands; ++j) line += (rng() % 2 ? " + " : " - ") + operand(rng);
    lines.push_back(line);
  }
  return lines;
}

// The lines are built by the caller before the timed loop, so generating them is not measured.
void Convert(benchmark::State& state, const std::vector<std::string>& lines,
             const ondrel::core::ConvertSettings& settings) {
  std::string out;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      out.clear();
      benchmark::DoNotOptimize(ondrel::core::ConvertValue(line, settings, out));
    }
  }
  // An item is a line, so a five-operand expression counts once, not five times.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

ondrel::core::ConvertSettings Calc() {
  ondrel::core::ConvertSettings s;
  s.calc = true;
  return s;
}

void BM_PlainDecimals(benchmark::State& state) {
  Convert(state, Lines(Decimal, 1), {});
}
void BM_FiveDecimalExpressions(benchmark::State& state) {
  Convert(state, Lines(Decimal, 5), Calc());
}
void BM_PlainShopValues(benchmark::State& state) {
  Convert(state, Lines(Shop, 1), {});
}
void BM_FiveShopValueExpressions(benchmark::State& state) {
  Convert(state, Lines(Shop, 5), Calc());
}

// Only the mode is set here; the number of places is left at the settings' default.
void BM_DecimalsToThreePlaces(benchmark::State& state) {
  ondrel::core::ConvertSettings s;
  s.choice.mode = ondrel::core::Mode::Decimal;
  Convert(state, Lines(Decimal, 1), s);
}
void BM_SumOfDecimals(benchmark::State& state) {
  const std::vector<std::string> lines = Lines(Decimal, 1);
  ondrel::core::ConvertSettings s;
  s.choice.mode = ondrel::core::Mode::Decimal;
  std::string out;
  for (auto _ : state) {
    // A new total for each pass keeps sums from carrying over. Its construction and the single
    // answer are timed too, spread over all the lines.
    ondrel::core::Total total(s);
    for (const std::string& line : lines) benchmark::DoNotOptimize(total.Add(line));
    out.clear();
    benchmark::DoNotOptimize(total.AppendAnswer(out));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

// Benchmarks meant to be compared are registered next to each other.
BENCHMARK(BM_PlainDecimals);
BENCHMARK(BM_FiveDecimalExpressions);
BENCHMARK(BM_PlainShopValues);
BENCHMARK(BM_FiveShopValueExpressions);
BENCHMARK(BM_DecimalsToThreePlaces);
BENCHMARK(BM_SumOfDecimals);

}  // namespace
