// A natural number of at most 384 bits, the exact terms of the core's rationals: a value type
// that reads out as decimal digits or, when it is small enough, as a 64-bit word. No call here
// throws (but AppendDecimal's std::bad_alloc); the arithmetic on it is the core's own business. Its
// limbs are 32-bit words, the lowest first, whatever the machine's byte order; a little-endian
// machine moves the low two as one word. Like every value type of the core it is shared between
// threads only to be read.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>

namespace ondrel::core {
inline namespace v4 {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "the core knows little-endian and big-endian machines only");

struct BigNaturalArithmetic;

class BigNatural {
 public:
  static constexpr int kLimbs = 12;  // 384 bits: the widest value the reader builds times 10^18
  static constexpr int kBits = 32 * kLimbs;

  constexpr BigNatural() noexcept = default;
  BigNatural(std::uint64_t v) noexcept {  // NOLINT: a natural number is a BigNatural
    if constexpr (std::endian::native == std::endian::little) {
      // One 64-bit store for both low limbs, so that a copy reading them back in one load is not
      // stalled by two narrower stores.
      std::memcpy(limb_.data(), &v, sizeof v);
    } else {
      limb_[0] = static_cast<std::uint32_t>(v);
      limb_[1] = static_cast<std::uint32_t>(v >> 32);
    }
    size_ = v >> 32 != 0 ? 2 : v != 0 ? 1 : 0;
  }

  bool IsZero() const noexcept { return size_ == 0; }
  // Whether this is no number but the mark of a result too wide for 384 bits, which only the
  // core's own arithmetic makes; it is neither zero nor fits 64 bits.
  bool Overflowed() const noexcept { return size_ > kLimbs; }
  bool FitsU64() const noexcept { return size_ <= 2; }
  std::uint64_t ToU64() const noexcept {  // the low 64 bits: the value when FitsU64()
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t v;
      std::memcpy(&v, limb_.data(), sizeof v);
      return v;
    } else {
      return std::uint64_t{limb_[1]} << 32 | limb_[0];
    }
  }

  friend std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b) noexcept;
  friend bool operator==(const BigNatural& a, const BigNatural& b) noexcept;

  // The decimal digits, without sign or leading zeros ("0" for zero), appended to `out`.
  void AppendDecimal(std::string& out) const;
  std::string ToDecimal() const;

 private:
  friend struct BigNaturalArithmetic;
  void Trim() noexcept {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }
  std::array<std::uint32_t, kLimbs> limb_{};
  int size_ = 0;  // limbs in use; limb_[size_ - 1] != 0; kLimbs + 1 for an overflow
};

// The decimal digits of v, without leading zeros ("0" for zero), appended to `out`.
void AppendDecimal(std::string& out, std::uint64_t v);

}  // namespace v4
}  // namespace ondrel::core
