// The formatting rectangle of a memo: its client area less four margins.
#pragma once

#include <cstdint>

namespace ondrel::memoutils {

struct MemoRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const MemoRect&, const MemoRect&) = default;
};

// The margins are measured inward from each edge of a client area of `clientWidth` by
// `clientHeight` (both 0 or more); a negative margin leaves its side on the edge. Margins
// that add up to more than the client area give a rectangle turned inside out, unchecked.
MemoRect MemoRectFor(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t left,
                     std::int32_t top, std::int32_t right, std::int32_t bottom);

}  // namespace ondrel::memoutils
