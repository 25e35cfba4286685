#include "ondrel/memoutils/memo_rect.h"

namespace ondrel::memoutils {

MemoRect MemoRectFor(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t left,
                     std::int32_t top, std::int32_t right, std::int32_t bottom) {
  MemoRect rect{0, 0, clientWidth, clientHeight};
  if (left >= 0) rect.Left = left;
  if (top >= 0) rect.Top = top;
  // A client size and a margin that are both 0 or more cannot overflow here.
  if (right >= 0) rect.Right = clientWidth - right;
  if (bottom >= 0) rect.Bottom = clientHeight - bottom;
  return rect;
}

}  // namespace ondrel::memoutils
