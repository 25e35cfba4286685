// Gilmore and Gomory's column generation for the linear relaxation of a residual problem: the
// cover LP over the patterns found so far, each round priced by the exact bounded knapsack of
// every bin, until no pattern is worth more than its cost. The patterns are kept in a pool
// that later solves start from.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "instance.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

using Clock = std::chrono::steady_clock;

struct PoolColumn {
  std::size_t bin = 0;
  std::vector<std::int64_t> counts;  // one for each item
};

struct ColumnPool {
  std::vector<PoolColumn> columns;
  std::map<std::pair<std::size_t, std::vector<std::int64_t>>, std::size_t> seen;
  bool Add(PoolColumn column);  // false when it is there already
};

struct Relaxation {
  enum class Outcome { Optimal, Infeasible, Stopped } outcome = Outcome::Stopped;
  double value = 0;           // the LP's cost
  double bound = 0;           // the floating Lagrangian bound of the last round
  std::vector<double> duals;  // one for each item
  std::vector<std::pair<std::size_t, double>> solution;  // pool column, value (above zero)
};

// The relaxation over `demand` of each item and `count` of each limited bin. It stops early,
// as Optimal, once its floating Lagrangian bound reaches `enough` (the caller checks it
// exactly).
Relaxation Relax(const Instance& instance, const std::vector<std::int64_t>& demand,
                 const std::vector<std::int64_t>& count, ColumnPool& pool, double enough,
                 Clock::time_point deadline);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
