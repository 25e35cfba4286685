// The reader on texts of a megabyte: every clean-up step and the scan must stay linear, so a
// pasted text of that size reads in milliseconds.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>

#include "converter/number_reader.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

std::string Filled(const std::string& before, char fill, const std::string& after) {
  return before + std::string(kMegabyte - before.size() - after.size(), fill) + after;
}

// Leading zeros accumulate into the whole part without ever overflowing it.
std::string Digits() {
  return Filled("", '0', "7");
}
// Only the first 17 decimal digits are kept; the rest are skipped one by one.
std::string DecimalDigits() {
  return Filled("0.", '3', "");
}
// One run of spaces that the clean-up merges into one: 1 2/3.
std::string Blanks() {
  return Filled("1", ' ', "2/3");
}
// Thousands separators that the clean-up removes: 15.
std::string Thousands() {
  return Filled("1", ',', "5");
}
// The second slash stops the scan, but the pre-check looks at every character first.
std::string Slashes() {
  return Filled("", '/', "");
}
// Characters of no class, skipped by the scan: 1/2.
std::string Letters() {
  return Filled("1", 'a', "/2");
}
// Bytes that begin no UTF-8 sequence, one character each.
std::string InvalidBytes() {
  return Filled("1", '\xFF', "");
}
// Digits, blanks, separators and slashes at random, the way a mangled paste looks.
std::string Mixed() {
  std::mt19937 random(20261222);
  const char alphabet[] = "0123456789 ,/";
  std::string text(kMegabyte, ' ');
  for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
  return text;
}

void Read(benchmark::State& state, std::string (*make)()) {
  const std::string text = make();
  const converter::Separators separators;
  std::size_t messages = 0;
  const converter::MessageBox box = [&](const std::string&) { ++messages; };
  for (auto _ : state) {
    long double value = 0;
    benchmark::DoNotOptimize(converter::ReadValue(text, value, separators, box));
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["messages_per_read"] =
      static_cast<double>(messages) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(Read, digits, Digits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, decimal_digits, DecimalDigits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, blanks, Blanks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, thousands_separators, Thousands)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, slashes, Slashes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, letters, Letters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, invalid_utf8, InvalidBytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, mixed, Mixed)->Unit(benchmark::kMillisecond);

}  // namespace
