// The answers of a call as Python texts, each distinct answer made once: a column's answers
// repeat (a cut list holds the same few lengths many times over), so the cells share their
// objects, which saves the making of each and the memory of all but one.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ondrel::python {

class AnswerTexts {
 public:
  // A new reference to the str of `answer`. Needs the GIL.
  PyObject* Of(std::string_view answer);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  // Enough for every answer of a column of lengths; past it, answers are made one by one, so
  // that a column of all-different values keeps no second copy of them.
  static constexpr std::size_t kKept = 1 << 16;
  std::unordered_map<std::string, pybind11::object, Hash, std::equal_to<>> kept_;
};

// The answers of a call, in order: a list, or for pandas a numpy object array as long as the
// values, which a Series takes as it is, without a copy. Needs the GIL.
class AnswerColumn {
 public:
  // `array`: an array of len(values) cells; values whose length says otherwise are a ValueError
  // at the end.
  AnswerColumn(pybind11::handle values, bool array);
  void Add(PyObject* answer);  // takes over the reference
  pybind11::object Done();

 private:
  pybind11::list list_;
  pybind11::object array_;
  PyObject** slots_ = nullptr;
  std::size_t size_ = 0;
  std::size_t added_ = 0;
};

}  // namespace ondrel::python
