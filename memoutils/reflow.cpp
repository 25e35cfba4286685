#include "ondrel/memoutils/reflow.h"

namespace ondrel::memoutils {
namespace {

// Left to right, the search going on behind each inserted text.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos;
       hit = text.find(from, start)) {
    result.append(text.substr(start, hit - start));
    result.append(to);
    start = hit + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

std::string ReflowText(std::string_view text) {
  // Paragraph breaks hide as CR CR while the line breaks become blanks.
  std::string result = ReplaceAll(text, "\r\n\r\n", "\r\r");
  result = ReplaceAll(result, "\r\n", " ");
  return ReplaceAll(result, "\r\r", "\r\n\r\n");
}

}  // namespace ondrel::memoutils
