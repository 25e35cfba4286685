// The best-fraction walk: the two neighbours of a number in the Farey sequence of an order, from
// its continued fraction. The one walk behind the core's limit mode and the window's limit search.
// A pure function: re-entrant, sharing nothing.
#pragma once

#include <cstdint>

namespace ondrel::core {
inline namespace v4 {

struct FareyFraction {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  friend bool operator==(const FareyFraction&, const FareyFraction&) = default;
};

// The largest fraction with denominator at most the order that is not above x, and the smallest
// not below it; the same fraction twice when x is itself one of the sequence.
struct FareyNeighbours {
  FareyFraction below;
  FareyFraction above;
};

// By the best-approximation theorem of continued fractions (Lagrange; Khinchin, "Continued
// Fractions", theorems 15 to 17), x's neighbours are its last convergent p1/q1 with q1 <= order
// and the semiconvergent (p0 + k p1) / (q0 + k q1) with the largest k that keeps the denominator
// within the order, which lies on the other side of x: the two differ by 1 / (q1 q), so no
// fraction between them has a denominator within the order. The walk takes a whole partial
// quotient at a time down the Stern-Brocot tree; convergents of even index lie below x.
//
// `quotients.Next(a)` gives the partial quotients of 1 / x, x's own a1, a2, ... in turn (false
// once x is spent, at once for x = 0): the walk starts at x's convergent 0/1, since x's a0 is 0,
// which spares the division that would only find it. A quotient too large for 64 bits may be
// given as any value above `order`. Needs 0 <= x < 1 and 1 <= order < 2^32, which keeps every
// term and product below 2^64.
template <class Quotients>
constexpr FareyNeighbours FareyNeighboursOfReciprocal(Quotients& quotients,
                                                      std::uint64_t order) noexcept {
  std::uint64_t p0 = 1, q0 = 0, p1 = 0, q1 = 1;  // the convergents -1 and 0: 1/0 and 0/1
  bool below = true;                             // whether p1/q1 lies below x
  std::uint64_t a = 0;
  while (quotients.Next(a)) {
    // a > room = (order - q0) / q1 (q0 <= order, so no wrap) is a q1 > order - q0, tested
    // without the division; a <= order < 2^32 and q1 <= order keep the product below 2^64, and a
    // product that wraps for a larger a does not matter, the first test being true then. One
    // branch for both tests: the walk's end is the one a line's value cannot foretell.
    if ((a > order) | (a * q1 > order - q0)) {
      // Below 2^32 each, so the 32-bit division, the quicker.
      const std::uint64_t room =
          static_cast<std::uint32_t>(order - q0) / static_cast<std::uint32_t>(q1);
      const FareyFraction convergent{p1, q1};
      const FareyFraction semi{p0 + room * p1, q0 + room * q1};  // both terms within order
      return below ? FareyNeighbours{convergent, semi} : FareyNeighbours{semi, convergent};
    }
    const std::uint64_t p2 = p0 + a * p1, q2 = q0 + a * q1;
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    below = !below;
  }
  return {{p1, q1}, {p1, q1}};
}

// The same from all of x's partial quotients, a0 = 0 first.
template <class Quotients>
constexpr FareyNeighbours FareyNeighboursOf(Quotients& quotients, std::uint64_t order) noexcept {
  std::uint64_t a0 = 0;
  quotients.Next(a0);  // 0, as 0 <= x < 1
  return FareyNeighboursOfReciprocal(quotients, order);
}

// Euclid's partial quotients of n / d on unsigned words of one width.
template <class Word>
class BasicEuclidQuotients {
 public:
  constexpr BasicEuclidQuotients(Word n, Word d) noexcept : n_(n), d_(d) {}
  constexpr bool Next(std::uint64_t& a) noexcept {
    if (d_ == 0) return false;
    a = n_ / d_;
    const Word rest = n_ % d_;
    n_ = d_;
    d_ = rest;
    return true;
  }

 private:
  Word n_, d_;
};
using EuclidQuotients = BasicEuclidQuotients<std::uint64_t>;

}  // namespace v4
}  // namespace ondrel::core
