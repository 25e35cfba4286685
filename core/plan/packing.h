// A plan on the integer instance: boards, each a bin and how many of each item it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "instance.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct Pattern {
  std::size_t bin = 0;
  std::vector<std::pair<std::size_t, std::int64_t>> items;  // item, copies; longest first
};

struct Packing {
  std::vector<Pattern> boards;
  std::int64_t cost = 0;
  std::vector<std::int64_t> left;  // of each item, what found no board
  bool Complete() const {
    for (const std::int64_t n : left)
      if (n != 0) return false;
    return true;
  }
};

// The weight of a pattern's items.
std::int64_t Load(const Instance& instance, const Pattern& pattern);

// First-fit and best-fit decreasing, over `demand` of each item and `count` boards of each
// limited bin, each board then moved to the cheapest bin on hand that holds it; the cheaper of
// the variants, parts that fit nowhere left over.
Packing FirstPlan(const Instance& instance, const std::vector<std::int64_t>& demand,
                  const std::vector<std::int64_t>& count);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
