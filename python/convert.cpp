/*
 * Converts a column of cells chunk by chunk, in two passes over each chunk. The first runs without
 * the GIL and so touches only C++ buffers: answers are written end to end into one string, with
 * the offset where each stops, and faults go to a vector. The second holds the GIL again, cuts the
 * string into Python objects and appends the faults.
 */
#include <Python.h>

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "answers.h"
#include "calls.h"
#include "cells.h"
#include "ondrel/core/convert.h"
#include "results.h"

namespace py = pybind11;

namespace ondrel::python {

py::tuple Convert(const core::ConvertOptions& options, py::handle values, bool array) {
  constexpr std::size_t kNoAnswer = std::numeric_limits<std::size_t>::max();
  const core::ConvertSettings settings = core::SettingsOf(options);
  CellChunks chunks(values);
  AnswerColumn answers(values, array);
  py::list faults;
  AnswerTexts texts;
  // One chunk's answers, one after another, and where each ends (kNoAnswer for none).
  std::string bytes;
  std::vector<std::size_t> ends;
  std::vector<CellFault> found;
  for (std::span<const Cell> cells = chunks.Next(); !cells.empty(); cells = chunks.Next()) {
    bytes.clear();
    ends.clear();
    found.clear();
    {
      py::gil_scoped_release unlocked;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].missing) {
          ends.push_back(kNoAnswer);
        } else if (const core::ConvertFault fault =
                       core::ConvertValue(cells[i].text, settings, bytes)) {
          found.push_back(FaultOf(chunks.First() + i, fault));
          ends.push_back(kNoAnswer);
        } else {
          ends.push_back(bytes.size());
        }
      }
    }
    std::size_t start = 0;
    for (const std::size_t end : ends) {
      PyObject* answer = Py_None;
      if (end == kNoAnswer) {
        Py_INCREF(answer);
      } else {
        answer = texts.Of(std::string_view(bytes).substr(start, end - start));
        // Only an answer moves start, so a cell without one takes no bytes: the answers 1/2, none
        // and 3 give the ends 3, kNoAnswer and 4, cut as 0 to 3 and 3 to 4.
        start = end;
      }
      answers.Add(answer);
    }
    AppendFaults(faults, found);
  }
  return py::make_tuple(answers.Done(), faults);
}

}  // namespace ondrel::python
