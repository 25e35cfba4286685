// The prime table's build beside a plain byte sieve of Eratosthenes over the same range.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ondrel/maths/primes.h"

namespace {

void TableBuild(benchmark::State& state) {
  for (auto _ : state) {
    ondrel::maths::TPrimes primes;
    benchmark::DoNotOptimize(primes.PrimeCount);
  }
}
BENCHMARK(TableBuild)->Unit(benchmark::kMillisecond);

// The yardstick: one byte a number up to the table's last prime, 1000003, and a count.
void PlainSieve(benchmark::State& state) {
  constexpr std::int32_t top = 1000003;
  for (auto _ : state) {
    std::vector<unsigned char> composite(top + 1, 0);
    std::int32_t count = 0;
    for (std::int32_t i = 2; i <= top; ++i) {
      if (composite[i]) continue;
      ++count;
      for (std::int64_t k = std::int64_t{i} * i; k <= top; k += i) composite[k] = 1;
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(PlainSieve)->Unit(benchmark::kMillisecond);

}  // namespace
