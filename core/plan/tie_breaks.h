// Among plans of one cost, the one a person would rather take to the saw: the fewest boards,
// then the longest single offcut worth keeping, then the fewest different patterns (a pattern
// repeated is cut faster), then the longest offcut of any length. None of it is part of the
// proof: no step here raises a plan's cost.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "packing.h"

namespace ondrel::core {
inline namespace v4 {
namespace plan {

struct Preference {
  std::int64_t cost = 0;
  std::size_t boards = 0;
  std::int64_t kept = 0;  // the longest kept offcut, zero when none is kept
  std::size_t patterns = 0;
  std::int64_t longest = 0;  // the longest offcut, kept or not
};

Preference PreferenceOf(const Instance& instance, const Packing& plan);

// Whether a is the better plan by the order above.
bool Preferred(const Preference& a, const Preference& b);

// The offcut a board of `bin` leaves with `load` on it: what is left after the last part and its
// kerf, zero when the parts fill the board.
std::int64_t Offcut(const Instance& instance, std::size_t bin, std::int64_t load);

// The parts of the board with the most room left move, shortest first, onto the boards with
// the least room that take them, for a longer offcut; a board left empty is dropped. The cost
// never rises.
void Gather(const Instance& instance, Packing& plan);

// Moves among the boards of a complete plan, each kept only when the plan is preferred after
// it: two boards cut as one, as one pattern twice, or as a pattern the plan has already and
// the rest; and Gather. Bounded by its own count of steps, so that every face polishes a plan
// alike, and by `deadline`.
void Polish(const Instance& instance, Packing& plan,
            std::chrono::steady_clock::time_point deadline);

}  // namespace plan
}  // namespace v4
}  // namespace ondrel::core
