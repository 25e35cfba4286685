// The planner's problem on integers: every length over the least common denominator of them
// all, each part grown by one kerf and each board by one kerf less its trim (a board holds parts
// whose lengths plus one kerf each fit its length plus one kerf), parts of one length merged
// into one item with a demand, and costs over the common denominator of the costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ondrel/core/plan/plan.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

// Scaled lengths stay below this, so that a sum over every part (kMaxParts of them) of lengths
// and a product of a length by a count fit in 64 bits, and each is exact as a double.
inline constexpr std::int64_t kMaxScaled = std::int64_t{1} << 40;
static_assert(static_cast<double>(kMaxScaled) * static_cast<double>(kMaxParts) <
              9.2e18);  // below 2^63

struct Item {
  std::int64_t weight = 0;  // the part's length plus one kerf
  std::int64_t demand = 0;
  std::vector<std::size_t> parts;  // Problem::parts of this length, in their order
};

struct Bin {
  std::int64_t capacity = 0;  // the board's length plus one kerf, less the trim and its kerf
  std::int64_t cost = 1;      // over Instance::cost_scale
  bool limited = false;
  std::int64_t count = 0;
};

struct Instance {
  std::vector<Item> items;                // by weight, longest first
  std::vector<Bin> bins;                  // as Problem::stock
  std::vector<std::int64_t> part_weight;  // for each of Problem::parts
  Rational length_scale;                  // one scaled unit of length, in inches
  std::int64_t kerf = 0;
  std::int64_t keep = 0;  // the shortest offcut kept, rounded up to the scale; zero keeps none
  BigNatural cost_scale;  // the scaled costs are the costs times this
};

// The integer problem for `problem`, or why there is none (NotPositive, TooLarge,
// TooManyParts, NoParts, NoStock; a part too long is the caller's to find).
Fault Scale(const Problem& problem, Instance& instance);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
