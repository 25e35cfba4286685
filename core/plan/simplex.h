// The planner's linear program, in floating point, on its own: minimise the cost of columns
// that cover each demand row at least its demand, with each limit row (a stock's count) held
// at most its count. A dense revised simplex (the basis inverse kept whole, refactored by
// Gauss-Jordan now and then), started from artificial columns of a large cost, so that it is
// feasible from the first step and columns can be added between solves. Its answers are
// estimates: the bound drawn from its duals is made exact elsewhere.
#pragma once

#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace ondrel::core {
inline namespace v4 {
namespace plan {

class CoverLp {
 public:
  CoverLp(std::vector<double> demand, std::vector<double> limit, double artificial_cost);

  // A column of `cost` covering cover[i] of each demand row, counted once in limit row
  // `limit_row` (or in none, -1). Returns its index among the added columns.
  std::size_t AddColumn(double cost, const std::vector<double>& cover, int limit_row);

  enum class Outcome { Optimal, Infeasible, Stopped };
  // Infeasible: at the optimum an artificial column still covers a demand.
  Outcome Solve(std::chrono::steady_clock::time_point deadline);

  // The duals: one for each demand row (at or above zero), then one for each limit row (at or
  // below zero).
  std::vector<double> Duals() const;
  double Value(std::size_t column) const;  // an added column's value
  double Objective() const;
  std::size_t Columns() const { return added_; }

 private:
  struct Column {
    double cost;
    std::vector<double> a;                                // dense, one entry a row
    std::vector<std::pair<std::size_t, double>> nonzero;  // the same, for pricing
  };
  static Column Make(double cost, std::vector<double> a);
  void Refactor();
  void Pivot(std::size_t row, std::size_t column, const std::vector<double>& alpha);
  std::vector<double> Alpha(std::size_t column) const;

  std::size_t rows_, demands_;
  std::vector<double> rhs_;
  std::vector<Column> columns_;  // surplus, artificial, slack, then the added ones
  std::size_t first_added_ = 0, added_ = 0;
  std::vector<std::size_t> basis_;
  std::vector<long> position_;   // a column's row in the basis, or -1
  std::vector<double> inverse_;  // rows_ x rows_, row-major
  std::vector<double> x_;        // the basic values
  int since_refactor_ = 0;
};

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
