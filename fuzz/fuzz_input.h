// The byte layouts of the fuzz inputs, shared by the fuzz targets and the corpus builder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ondrel::fuzz {

// A fixed-size header read from the front of the input; a short input reads as zeros beyond its
// end, so every byte string is a valid input.
template <std::size_t N>
class Header {
 public:
  Header(const std::uint8_t* data, std::size_t size) {
    std::memcpy(bytes_.data(), data, size < N ? size : N);
  }
  std::uint8_t Byte(std::size_t at) const { return bytes_[at]; }
  std::uint32_t Uint(std::size_t at, std::size_t count) const {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < count; ++i) v |= std::uint32_t{bytes_[at + i]} << (8 * i);
    return v;
  }
  std::int32_t Int32(std::size_t at) const { return static_cast<std::int32_t>(Uint(at, 4)); }
  std::uint64_t Uint64(std::size_t at) const {
    return std::uint64_t{Uint(at, 4)} | std::uint64_t{Uint(at + 4, 4)} << 32;
  }

 private:
  std::array<std::uint8_t, N> bytes_{};
};

template <std::size_t N>
std::string_view Rest(const std::uint8_t* data, std::size_t size) {
  if (size <= N) return {};
  return {reinterpret_cast<const char*>(data) + N, size - N};
}

}  // namespace ondrel::fuzz
