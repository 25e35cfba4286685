// Branch and price for the lists too long for the complete search over single parts: at each
// node the board that holds the longest part left is chosen among the patterns that hold it
// and take every part left that still fits (moving such a part onto that board never costs
// more), each pattern a child, depth first, the patterns of the node's relaxation first. A node
// is cut off when the exact bound of what is left, from its relaxation's duals, leaves no room
// for a cheaper plan. When every node is cut off or done, no plan is cheaper than the best.
// Where the bins' costs differ, the tree is grown for each vector of how many boards of each bin
// a cheaper plan may take, those whose own relaxation leaves no room cut off first.
#pragma once

#include <functional>

#include "packing.h"
#include "relaxation.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

// Improves `best`, which must be complete, calling `improved` after each better plan; whether
// the tree was searched to its end, which proves `best` optimal.
bool BranchAndPrice(const Instance& instance, ColumnPool& pool, Packing& best,
                    Clock::time_point deadline, const std::function<void()>& improved);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
