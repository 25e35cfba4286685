/*
 * Solves the cover LP by a primal simplex that keeps the basis inverse as a dense matrix. The
 * constructor sets up a basis of artificials and slacks, AddColumn appends columns outside the
 * basis, and Solve goes on from whatever basis the last call left, which is what makes repeated
 * rounds of column generation cheap. Each step prices columns against Duals, finds the leaving row
 * from Alpha and calls Pivot, which now and then rebuilds the inverse through Refactor. The basis,
 * the positions, the inverse and the basic values describe one state and must change together.
 */
#include "simplex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ondrel::core {
inline namespace v4 {
namespace plan {
namespace {
// Entries of the entering column up to this size are not used as pivots, since dividing by them
// would magnify rounding errors.
constexpr double kPivotTolerance = 1e-9;
// Scaled by 1 + |cost| in Solve: a column of cost 999 must promise a gain of more than 1e-6 to
// enter.
constexpr double kCostTolerance = 1e-9;
constexpr int kRefactorEvery = 64;
// Row i is shifted by this times a factor from 1 to just under 2: row 0 by 1e-6, row 1 by about
// 1.85e-6.
constexpr double kPerturbation = 1e-6;
}  // namespace

// Keeps the column twice: Refactor reads the dense form, while pricing and Alpha walk the nonzero
// entries.
CoverLp::Column CoverLp::Make(double cost, std::vector<double> a) {
  Column c{cost, std::move(a), {}};
  for (std::size_t i = 0; i < c.a.size(); ++i)
    if (c.a[i] != 0) c.nonzero.push_back({i, c.a[i]});
  return c;
}

// Columns are laid out as one surplus for each demand, then one artificial or slack for each row,
// then those added later. With 2 demands and 1 limit, 0 and 1 are surplus, 2 and 3 artificial, 4
// is the slack, and added ones start at 5. The second group forms an identity matrix, so the first
// inverse is the identity and the first values are the right-hand sides, which must not be
// negative.
CoverLp::CoverLp(std::vector<double> demand, std::vector<double> limit, double artificial_cost)
    : rows_(demand.size() + limit.size()), demands_(demand.size()) {
  rhs_ = std::move(demand);
  rhs_.insert(rhs_.end(), limit.begin(), limit.end());
  // Cover problems are highly degenerate (every pattern covers whole demands), and a floating
  // simplex can stall on a degenerate vertex however its pivots are chosen: each right-hand
  // side is moved by its own tiny amount (Charnes' perturbation), which leaves no two bases on
  // one vertex. The duals stay duals of a nearby problem; the exact bound does not rest on them.
  for (std::size_t i = 0; i < rhs_.size(); ++i)
    rhs_[i] += kPerturbation * (1 + static_cast<double>((i * 7919) % 1009) / 1009);
  // With a coefficient of -1 it takes up cover beyond the demand, which turns "at least" into an
  // equation.
  for (std::size_t i = 0; i < demands_; ++i) {  // surplus
    std::vector<double> a(rows_, 0.0);
    a[i] = -1;
    columns_.push_back(Make(0, std::move(a)));
  }
  basis_.resize(rows_);
  for (std::size_t i = 0; i < rows_; ++i) {  // artificial for a demand, slack for a limit
    std::vector<double> a(rows_, 0.0);
    a[i] = 1;
    basis_[i] = columns_.size();
    columns_.push_back(Make(i < demands_ ? artificial_cost : 0.0, std::move(a)));
  }
  first_added_ = columns_.size();
  // The reverse of basis_: the row in which a column is basic, or -1 when it is outside the basis.
  position_.assign(columns_.size(), -1);
  for (std::size_t i = 0; i < rows_; ++i) position_[basis_[i]] = static_cast<long>(i);
  inverse_.assign(rows_ * rows_, 0.0);
  for (std::size_t i = 0; i < rows_; ++i) inverse_[i * rows_ + i] = 1;
  x_ = rhs_;
}

// `cover` has one entry for each demand, and `limit_row` counts from the first limit, negative for
// none. The index returned counts added columns alone, as Value expects. The new column starts
// outside the basis at zero, so the current solution still holds.
std::size_t CoverLp::AddColumn(double cost, const std::vector<double>& cover, int limit_row) {
  std::vector<double> a(rows_, 0.0);
  std::copy(cover.begin(), cover.end(), a.begin());
  if (limit_row >= 0) a[demands_ + static_cast<std::size_t>(limit_row)] = 1;
  columns_.push_back(Make(cost, std::move(a)));
  position_.push_back(-1);
  return added_++;
}

// The inverse times the column: how much each basic value falls for one unit of the entering
// column.
std::vector<double> CoverLp::Alpha(std::size_t column) const {
  std::vector<double> alpha(rows_, 0.0);
  for (const auto& [k, v] : columns_[column].nonzero)
    for (std::size_t i = 0; i < rows_; ++i) alpha[i] += inverse_[i * rows_ + k] * v;
  return alpha;
}

// Applies the row operations that turn alpha into a unit vector to both the inverse and the
// values. With values 4 and 3, alpha 2 and 1, and row 0 leaving, the entering value is 4 / 2 = 2
// and the other becomes 3 - 1 * 2 = 1.
void CoverLp::Pivot(std::size_t row, std::size_t column, const std::vector<double>& alpha) {
  const double p = alpha[row];
  double* pivotRow = &inverse_[row * rows_];
  for (std::size_t j = 0; j < rows_; ++j) pivotRow[j] /= p;
  x_[row] /= p;
  for (std::size_t i = 0; i < rows_; ++i) {
    if (i == row || alpha[i] == 0) continue;
    double* r = &inverse_[i * rows_];
    const double f = alpha[i];
    for (std::size_t j = 0; j < rows_; ++j) r[j] -= f * pivotRow[j];
    x_[i] -= f * x_[row];
    if (x_[i] < 0 && x_[i] > -1e-9) x_[i] = 0;
  }
  position_[basis_[row]] = -1;
  basis_[row] = column;
  position_[column] = static_cast<long>(row);
  // Must come last, as Refactor builds its matrix from the updated basis_.
  if (++since_refactor_ >= kRefactorEvery) Refactor();
}

// Rebuilds the inverse by Gauss-Jordan elimination with row pivoting, then the values from the
// right-hand sides, which sheds the rounding errors gathered over the pivots. It works on copies,
// so giving up on a tiny pivot leaves the old inverse and values intact.
void CoverLp::Refactor() {
  since_refactor_ = 0;
  const std::size_t n = rows_;
  std::vector<double> b(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) b[i * n + j] = columns_[basis_[j]].a[i];
  std::vector<double> inv(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) inv[i * n + i] = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t best = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::abs(b[r * n + c]) > std::abs(b[best * n + c])) best = r;
    if (std::abs(b[best * n + c]) < 1e-12) return;  // keep the product form as it is
    if (best != c) {
      for (std::size_t j = 0; j < n; ++j) {
        std::swap(b[c * n + j], b[best * n + j]);
        std::swap(inv[c * n + j], inv[best * n + j]);
      }
    }
    const double p = b[c * n + c];
    for (std::size_t j = 0; j < n; ++j) {
      b[c * n + j] /= p;
      inv[c * n + j] /= p;
    }
    for (std::size_t r = 0; r < n; ++r) {
      const double f = b[r * n + c];
      if (r == c || f == 0) continue;
      for (std::size_t j = 0; j < n; ++j) {
        b[r * n + j] -= f * b[c * n + j];
        inv[r * n + j] -= f * inv[c * n + j];
      }
    }
  }
  inverse_ = std::move(inv);
  for (std::size_t i = 0; i < n; ++i) {
    double v = 0;
    for (std::size_t k = 0; k < n; ++k) v += inverse_[i * n + k] * rhs_[k];
    x_[i] = std::max(0.0, v);
  }
}

// One phase is enough because the artificials carry their high cost in the objective and are
// driven out by it. The clock is first read at step 63, so a short solve finishes even when the
// deadline has passed.
CoverLp::Outcome CoverLp::Solve(std::chrono::steady_clock::time_point deadline) {
  int degenerate = 0;
  for (long step = 0;; ++step) {
    if ((step & 63) == 63 && std::chrono::steady_clock::now() > deadline) return Outcome::Stopped;
    const std::vector<double> y = Duals();
    // Dantzig's rule, and Bland's (the first improving column, the first row of a tie) after a
    // run of degenerate pivots, which cannot cycle.
    const bool bland = degenerate > 50;
    // The column count stands for "none found"; if it is still there after pricing, no column can
    // lower the cost and the loop ends.
    std::size_t entering = columns_.size();
    double most = 0;
    for (std::size_t j = 0; j < columns_.size(); ++j) {
      if (position_[j] >= 0) continue;
      const Column& c = columns_[j];
      double d = c.cost;
      for (const auto& [i, v] : c.nonzero) d -= y[i] * v;
      if (d < -kCostTolerance * (1 + std::abs(c.cost)) && d < most) {
        most = d;
        entering = j;
        if (bland) break;
      }
    }
    if (entering == columns_.size()) break;
    const std::vector<double> alpha = Alpha(entering);
    // The first basic value to reach zero sets the step: values 4 and 3 with alpha 2 and 1 give
    // ratios 2 and 3, so row 0 leaves. A tie goes to the larger alpha, the steadier pivot, or
    // under Bland's rule to the lowest basic column index.
    std::size_t leaving = rows_;
    double ratio = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < rows_; ++i) {
      if (alpha[i] <= kPivotTolerance) continue;
      const double t = x_[i] / alpha[i];
      if (t < ratio - 1e-12 ||
          (t <= ratio + 1e-12 && leaving < rows_ &&
           (bland ? basis_[i] < basis_[leaving] : alpha[i] > alpha[leaving]))) {
        ratio = t;
        leaving = i;
      }
    }
    if (leaving == rows_) return Outcome::Stopped;  // unbounded: cannot happen with costs >= 0
    // A step of real length resets the count, which also brings Dantzig's rule back.
    degenerate = ratio < 1e-12 ? degenerate + 1 : 0;
    Pivot(leaving, entering, alpha);
  }
  for (std::size_t i = 0; i < rows_; ++i) {
    const std::size_t j = basis_[i];
    // These indices are the artificials; one still above the tolerance means the columns so far
    // leave some demand uncovered.
    if (j >= demands_ && j < demands_ + demands_ && x_[i] > 1e-7) return Outcome::Infeasible;
  }
  return Outcome::Optimal;
}

// The basic costs times the inverse, with demand rows first and limit rows after. At an optimum a
// limit's dual is at most zero up to tolerance, since its slack costs nothing; Relax negates it
// for that reason.
std::vector<double> CoverLp::Duals() const {
  std::vector<double> y(rows_, 0.0);
  for (std::size_t i = 0; i < rows_; ++i) {
    const double cb = columns_[basis_[i]].cost;
    if (cb == 0) continue;
    const double* r = &inverse_[i * rows_];
    for (std::size_t j = 0; j < rows_; ++j) y[j] += cb * r[j];
  }
  return y;
}

double CoverLp::Value(std::size_t column) const {
  const long p = position_[first_added_ + column];
  return p < 0 ? 0.0 : x_[static_cast<std::size_t>(p)];
}

// Includes artificials still in the basis, so the value is very large while a demand is uncovered,
// and it is measured at the slightly shifted right-hand sides.
double CoverLp::Objective() const {
  double v = 0;
  for (std::size_t i = 0; i < rows_; ++i) v += columns_[basis_[i]].cost * x_[i];
  return v;
}

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
