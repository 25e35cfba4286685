// The reader on texts of a quarter, one and four megabytes: every clean-up step and the scan
// must stay linear, so a pasted megabyte reads in milliseconds.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>

#include "ondrel/window/answer/number_reader.h"

namespace {

std::string Filled(std::size_t size, const std::string& before, char fill,
                   const std::string& after) {
  return before + std::string(size - before.size() - after.size(), fill) + after;
}

// Leading zeros accumulate into the whole part without ever overflowing it.
std::string Digits(std::size_t n) {
  return Filled(n, "", '0', "7");
}
// Only the first 17 decimal digits are kept; the rest are skipped one by one.
std::string DecimalDigits(std::size_t n) {
  return Filled(n, "0.", '3', "");
}
// One run of spaces that the clean-up merges into one: 1 2/3.
std::string Blanks(std::size_t n) {
  return Filled(n, "1", ' ', "2/3");
}
// Thousands separators that the clean-up removes: 15.
std::string Thousands(std::size_t n) {
  return Filled(n, "1", ',', "5");
}
// The second slash stops the scan, but the pre-check looks at every character first.
std::string Slashes(std::size_t n) {
  return Filled(n, "", '/', "");
}
// Characters of no class, skipped by the scan: 1/2.
std::string Letters(std::size_t n) {
  return Filled(n, "1", 'a', "/2");
}
// Bytes that begin no UTF-8 sequence, one character each.
std::string InvalidBytes(std::size_t n) {
  return Filled(n, "1", '\xFF', "");
}
// Digits, blanks, separators and slashes at random, the way a mangled paste looks.
std::string Mixed(std::size_t n) {
  std::mt19937 random(20261222);
  const char alphabet[] = "0123456789 ,/";
  std::string text(n, ' ');
  for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
  return text;
}

void Read(benchmark::State& state, std::string (*make)(std::size_t)) {
  const std::string text = make(static_cast<std::size_t>(state.range(0)));
  const ondrel::window::answer::Separators separators;
  std::size_t messages = 0;
  const ondrel::window::answer::MessageBox box = [&](const std::string&) { ++messages; };
  for (auto _ : state) {
    long double value = 0;
    benchmark::DoNotOptimize(ondrel::window::answer::ReadValue(text, value, separators, box));
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["messages_per_read"] =
      static_cast<double>(messages) / static_cast<double>(state.iterations());
  state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(4)->Range(1 << 18, 1 << 22)->Unit(benchmark::kMillisecond);
  b->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(Read, digits, Digits)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, decimal_digits, DecimalDigits)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, blanks, Blanks)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, thousands_separators, Thousands)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, slashes, Slashes)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, letters, Letters)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, invalid_utf8, InvalidBytes)->Apply(Sizes);
BENCHMARK_CAPTURE(Read, mixed, Mixed)->Apply(Sizes);

}  // namespace
