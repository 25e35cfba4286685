// The cutting planner on the standard bin-packing classes, generated here by their published
// recipes (no kerf, one stock length, every part its own line): Falkenauer's uniform and
// triplet classes, Scholl's three, Schwerin's two, instances of Wäscher's shape and a hard tail
// of Hard28's shape (random lists kept only where first-fit decreasing misses the bound of
// total length). For each class: how many plans were proven optimal, and the slowest solve.
//   bench_plan [--per-class=N] [--time-limit=SECONDS] [--seed=S] [--class=NAME]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/plan/plan.h"

namespace {

using Random = std::mt19937_64;

struct Generated {
  long long capacity;
  std::vector<long long> sizes;
};

long long Uniform(Random& r, long long lo, long long hi) {
  return std::uniform_int_distribution<long long>(lo, hi)(r);
}

Generated UniformSizes(Random& r, int n, long long capacity, long long lo, long long hi) {
  Generated g{capacity, {}};
  for (int k = 0; k < n; ++k) g.sizes.push_back(Uniform(r, lo, hi));
  return g;
}

// Falkenauer's triplets: each bin of 1000 filled exactly by three items, the first from
// [380, 490], the second from [250, half of what is left], the third the rest.
Generated Triplets(Random& r, int n) {
  Generated g{1000, {}};
  for (int t = 0; t < n / 3; ++t) {
    const long long a = Uniform(r, 380, 490);
    const long long b = Uniform(r, 250, (1000 - a) / 2);
    g.sizes.push_back(a);
    g.sizes.push_back(b);
    g.sizes.push_back(1000 - a - b);
  }
  std::shuffle(g.sizes.begin(), g.sizes.end(), r);
  return g;
}

long long FirstFitDecreasing(std::vector<long long> sizes, long long capacity) {
  std::sort(sizes.rbegin(), sizes.rend());
  std::vector<long long> room;
  for (const long long s : sizes) {
    auto it = std::find_if(room.begin(), room.end(), [&](long long r) { return r >= s; });
    if (it == room.end()) {
      room.push_back(capacity - s);
    } else {
      *it -= s;
    }
  }
  return static_cast<long long>(room.size());
}

long long VolumeBound(const Generated& g) {
  long long total = 0;
  for (const long long s : g.sizes) total += s;
  return (total + g.capacity - 1) / g.capacity;
}

struct Class {
  const char* name;
  std::function<Generated(Random&, int)> make;  // the instance of index k
};

std::vector<Class> Classes() {
  std::vector<Class> c;
  const int falkenauerU[] = {120, 250, 500, 1000};
  for (const int n : falkenauerU)
    c.push_back({nullptr, [n](Random& r, int) { return UniformSizes(r, n, 150, 20, 100); }});
  const int falkenauerT[] = {60, 120, 249, 501};
  for (const int n : falkenauerT)
    c.push_back({nullptr, [n](Random& r, int) { return Triplets(r, n); }});
  // Scholl 1: n, capacity, and the range of the sizes, each instance one combination.
  c.push_back({nullptr, [](Random& r, int k) {
                 const int ns[] = {50, 100, 200, 500};
                 const long long caps[] = {100, 120, 150};
                 const long long los[] = {1, 20, 30};
                 return UniformSizes(r, ns[k % 4], caps[k / 4 % 3], los[k / 12 % 3], 100);
               }});
  // Scholl 2: capacity 1000, an average of 3, 5, 7 or 9 items a bin, sizes within 20, 50 or
  // 90 per cent of the average.
  c.push_back({nullptr, [](Random& r, int k) {
                 const int ns[] = {50, 100, 200, 500};
                 const int per[] = {3, 5, 7, 9};
                 const int spread[] = {20, 50, 90};
                 const long long mean = 1000 / per[k / 4 % 4];
                 const long long d = mean * spread[k / 16 % 3] / 100;
                 return UniformSizes(r, ns[k % 4], 1000, std::max(1LL, mean - d), mean + d);
               }});
  c.push_back({nullptr, [](Random& r, int) { return UniformSizes(r, 200, 100000, 20000, 35000); }});
  c.push_back({nullptr, [](Random& r, int) { return UniformSizes(r, 100, 1000, 150, 200); }});
  c.push_back({nullptr, [](Random& r, int) { return UniformSizes(r, 120, 1000, 150, 200); }});
  // Wäscher's shape: capacity 10,000 and few, large items a bin.
  c.push_back({nullptr, [](Random& r, int) {
                 return UniformSizes(r, static_cast<int>(Uniform(r, 57, 239)), 10000, 1500, 5000);
               }});
  // Hard28's shape: 160 to 200 items on capacity 1000, kept where FFD misses the bound.
  c.push_back({nullptr, [](Random& r, int) {
                 for (;;) {
                   Generated g =
                       UniformSizes(r, static_cast<int>(Uniform(r, 160, 200)), 1000, 1, 800);
                   if (FirstFitDecreasing(g.sizes, g.capacity) > VolumeBound(g)) return g;
                 }
               }});
  const char* names[] = {
      "falkenauer_u120", "falkenauer_u250", "falkenauer_u500", "falkenauer_u1000", "falkenauer_t60",
      "falkenauer_t120", "falkenauer_t249", "falkenauer_t501", "scholl_1",         "scholl_2",
      "scholl_3",        "schwerin_1",      "schwerin_2",      "waescher_shape",   "hard28_shape"};
  for (std::size_t k = 0; k < c.size(); ++k) c[k].name = names[k];
  return c;
}

ondrel::core::Rational Whole(long long v) {
  return ondrel::core::MakeRational(false, static_cast<std::uint64_t>(v), 1);
}

}  // namespace

int main(int argc, char** argv) {
  int perClass = 5;
  double seconds = 10;
  unsigned long long seed = 1;
  std::string only;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a.starts_with("--per-class="))
      perClass = std::atoi(argv[k] + 12);
    else if (a.starts_with("--time-limit="))
      seconds = std::atof(argv[k] + 13);
    else if (a.starts_with("--seed="))
      seed = std::strtoull(argv[k] + 7, nullptr, 10);
    else if (a.starts_with("--class="))
      only = std::string(a.substr(8));
    else {
      std::fprintf(
          stderr, "usage: bench_plan [--per-class=N] [--time-limit=S] [--seed=S] [--class=NAME]\n");
      return 2;
    }
  }
  std::printf("%-18s %9s %9s %10s %10s %s\n", "class", "instances", "optimal", "slowest_s",
              "mean_s", "gaps (boards - bound)");
  int allOptimal = 0, all = 0;
  for (const Class& c : Classes()) {
    if (!only.empty() && only != c.name) continue;
    Random random(seed);
    int optimal = 0;
    double slowest = 0, total = 0;
    std::string gaps;
    for (int k = 0; k < perClass; ++k) {
      const Generated g = c.make(random, k);
      ondrel::core::plan::Problem problem;
      for (const long long s : g.sizes) problem.parts.push_back({Whole(s), 1, "", 0});
      problem.stock.push_back({Whole(g.capacity), false, 0, {}});
      problem.seconds = seconds;
      const auto start = std::chrono::steady_clock::now();
      const ondrel::core::plan::Result result = ondrel::core::plan::Solve(problem);
      const double t =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, t);
      total += t;
      if (result && result.optimal) {
        ++optimal;
      } else if (result) {
        gaps += " #" + std::to_string(k) + ":" + std::to_string(result.boards.size()) + "-" +
                result.lower_bound.numerator.ToDecimal();
      } else {
        gaps += " #" + std::to_string(k) + ":" + ondrel::core::plan::Message(result.fault);
      }
    }
    std::printf("%-18s %9d %9d %10.3f %10.3f%s\n", c.name, perClass, optimal, slowest,
                total / perClass, gaps.c_str());
    std::fflush(stdout);
    allOptimal += optimal;
    all += perClass;
  }
  std::printf("proven optimal: %d of %d\n", allOptimal, all);
  return 0;
}
