// Eight bytes of text as one word, the first byte the lowest whatever the machine's byte order:
// the load that every scan eight bytes at a time makes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace ondrel::core {
inline namespace v4 {

inline std::uint64_t LittleEndianWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace v4
}  // namespace ondrel::core
