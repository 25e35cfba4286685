#include "options.h"

#include <new>
#include <string_view>
#include <utility>

namespace py = pybind11;

namespace ondrel::python {

core::ConvertOptions ParseOptions(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  core::ConvertOptionsResult parsed = core::ParseConvertOptions(views);
  if (parsed.ec == core::Errc::OutOfMemory) throw std::bad_alloc();
  if (!parsed) throw py::value_error(parsed.reason);
  // The cells come as values of their own, never as words: a word that is not an option (or asks
  // for the help or the version) is the caller's fault.
  if (!parsed.options.values.empty() || parsed.options.help || parsed.options.version) {
    throw py::value_error("not an option: " + (words.empty() ? std::string() : words.back()));
  }
  return std::move(parsed.options);
}

}  // namespace ondrel::python
