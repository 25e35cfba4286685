// The cutting planner on the standard bin-packing classes, generated here by their published
// recipes (no kerf, one stock length, every part its own line): Falkenauer's uniform and
// triplet classes, Scholl's three, Schwerin's two, instances of Wäscher's shape and a hard tail
// of Hard28's shape (random lists kept only where first-fit decreasing misses the bound of
// total length); then a shop's orders past the complete search's 30 parts, on several board
// lengths with a price each or with a few on hand, and lists whose relaxation's bound is a board
// short of their optimum. For each class: how many plans were proven optimal, and the slowest
// solve.
//   bench_plan [--per-class=N] [--time-limit=SECONDS] [--seed=S] [--class=NAME]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "ondrel/core/plan/plan.h"

namespace {

using Random = std::mt19937_64;

struct Generated {
  long long capacity;
  std::vector<long long> sizes;
  // More stock lengths beside `capacity`, each with its cost and how many are on hand (-1: as
  // many as needed); the costs count when `costed`.
  std::vector<std::tuple<long long, long long, long long>> more = {};
  long long capacity_cost = 0;
  bool costed = false;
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

ondrel::core::Rational Whole(long long v) {
  return ondrel::core::MakeRational(false, static_cast<std::uint64_t>(v), 1);
}

using U128 = unsigned __int128;

// A natural number below 10^38 from its decimal digits; false when it is not.
bool Parse(const ondrel::core::BigNatural& n, U128& out) {
  const std::string digits = n.ToDecimal();
  if (digits.size() > 38) return false;
  out = 0;
  for (const char c : digits) out = out * 10 + static_cast<unsigned>(c - '0');
  return true;
}

U128 Gcd(U128 a, U128 b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

// Whether the plan of a short list, proven optimal by the complete search, uses more boards
// than the bound its duals give: the sum of the parts' values, rounded up, exactly.
bool BoundMissed(const Generated& g) {
  ondrel::core::plan::Problem problem;
  for (const long long s : g.sizes) problem.parts.push_back({Whole(s), 1, "", 0});
  problem.stock.push_back({Whole(g.capacity), false, 0, {}});
  problem.seconds = 1;
  const ondrel::core::plan::Result result = ondrel::core::plan::Solve(problem);
  if (!result || !result.optimal) return false;
  U128 sum = 0, unit = 1;  // the sum is sum / unit
  for (const ondrel::core::Rational& v : result.duals.part_value) {
    U128 n = 0, d = 0;
    if (!Parse(v.numerator, n) || !Parse(v.denominator, d)) return false;
    const U128 common = unit / Gcd(unit, d) * d;
    if (common > (U128{1} << 80) || n > (U128{1} << 40)) return false;
    sum = sum * (common / unit) + n * (common / d);
    unit = common;
  }
  return sum <= static_cast<U128>(result.boards.size() - 1) * unit;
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
  // A shop's order: 31 to 45 parts in sixteenths from 10" to 90", on boards of 8', 10', 12'
  // and 16' at a price a board that is not in proportion to its length.
  c.push_back({nullptr, [](Random& r, int) {
                 Generated g = UniformSizes(r, static_cast<int>(Uniform(r, 31, 45)), 96 * 16,
                                            10 * 16, 90 * 16);
                 g.capacity_cost = 1250;
                 g.more = {{120 * 16, 1500, -1}, {144 * 16, 1775, -1}, {192 * 16, 2400, -1}};
                 g.costed = true;
                 return g;
               }});
  // The same at a price a foot: the least length bought, in two feet.
  c.push_back({nullptr, [](Random& r, int) {
                 Generated g = UniformSizes(r, static_cast<int>(Uniform(r, 31, 45)), 96 * 16,
                                            10 * 16, 90 * 16);
                 g.capacity_cost = 8;
                 g.more = {{120 * 16, 10, -1}, {144 * 16, 12, -1}, {192 * 16, 16, -1}};
                 g.costed = true;
                 return g;
               }});
  // 31 to 60 parts on 8' boards, with two of 10' and two of 12' on hand, the fewest boards.
  c.push_back({nullptr, [](Random& r, int) {
                 Generated g = UniformSizes(r, static_cast<int>(Uniform(r, 31, 60)), 96 * 16,
                                            10 * 16, 90 * 16);
                 g.more = {{120 * 16, 0, 2}, {144 * 16, 0, 2}};
                 return g;
               }});
  // A list the relaxation's bound misses by a board: a core of parts of capacity 1000 whose
  // bound from the planner's own duals is below its optimum, padded past the complete search's
  // 30 parts with 10 to 30 parts longer than 800, which share a board with no other part. Such
  // cores are one in thousands of random lists; each is drawn near one of three found so, every
  // part moved by up to 8, until it is one.
  c.push_back(
      {nullptr, [](Random& r, int k) {
         const std::vector<long long> cores[] = {
             {360, 349, 219, 251, 327, 406, 498, 355, 500, 342, 224, 304, 491, 319},
             {499, 336, 230, 391, 211, 364, 362, 260, 467, 314, 317, 388, 486, 387, 491, 205, 216},
             {487, 368, 246, 226, 205, 330, 419, 227, 476, 205,
              386, 323, 485, 408, 403, 366, 336, 226, 360, 437}};
         Generated g{1000, {}};
         do {
           g.sizes.clear();
           for (const long long s : cores[k % 3]) g.sizes.push_back(s + Uniform(r, -8, 8));
         } while (!BoundMissed(g));
         for (int p = static_cast<int>(Uniform(r, 10, 30)); p > 0; --p)
           g.sizes.push_back(Uniform(r, 801, 1000));
         std::shuffle(g.sizes.begin(), g.sizes.end(), r);
         return g;
       }});
  const char* names[] = {
      "falkenauer_u120", "falkenauer_u250", "falkenauer_u500", "falkenauer_u1000", "falkenauer_t60",
      "falkenauer_t120", "falkenauer_t249", "falkenauer_t501", "scholl_1",         "scholl_2",
      "scholl_3",        "schwerin_1",      "schwerin_2",      "waescher_shape",   "hard28_shape",
      "shop_costed",     "shop_by_foot",    "shop_on_hand",    "gap_padded"};
  if (std::size(names) != c.size()) std::abort();  // a class without a name
  for (std::size_t k = 0; k < c.size(); ++k) c[k].name = names[k];
  return c;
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
              "mean_s", "gaps (boards or cost - bound)");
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
      problem.stock.push_back({Whole(g.capacity), false, 0, Whole(g.capacity_cost)});
      for (const auto& [length, cost, count] : g.more)
        problem.stock.push_back({Whole(length), count >= 0,
                                 static_cast<std::uint64_t>(std::max(0LL, count)), Whole(cost)});
      problem.costed = g.costed;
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
        const std::string first = problem.costed ? result.cost.numerator.ToDecimal()
                                                 : std::to_string(result.boards.size());
        gaps +=
            " #" + std::to_string(k) + ":" + first + "-" + result.lower_bound.numerator.ToDecimal();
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
