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
// `quotients.Next(a)` gives x's partial quotients a0, a1, ... in turn (false once x is spent);
// a quotient too large for 64 bits may be given as any value above `order`. Needs 0 <= x < 1
// (so a0 = 0) and 1 <= order < 2^32, which keeps every term and product below 2^64.
template <class Quotients>
constexpr FareyNeighbours FareyNeighboursOf(Quotients& quotients, std::uint64_t order) noexcept {
  std::uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;  // the convergents -2 and -1: 0/1 and 1/0
  bool below = false;                            // whether p1/q1 lies below x
  std::uint64_t a = 0;
  while (quotients.Next(a)) {
    // a > room = (order - q0) / q1 (q0 <= order, so no wrap) is a q1 > order - q0, tested
    // without the division; a <= order < 2^32 and q1 <= order keep the product below 2^64.
    if (q1 != 0 && (a > order || a * q1 > order - q0)) {
      const std::uint64_t room = (order - q0) / q1;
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
