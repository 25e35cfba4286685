// The Python objects a call gives back: texts from the core's bytes, and its faults as
// (index, column, message) tuples: the core's words, and where a keyword of the package would
// read the cell, a hint naming it ("unexpected character '+' (arithmetic needs calc=True)").
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ondrel/core/convert.h"

namespace ondrel::python {

// A fault of the cell at `index` (0-based, in the whole sequence), found without the GIL.
struct CellFault {
  std::size_t index;
  std::int64_t column;
  std::string message;
};

// The core's message for `fault` and the package's hint.
std::string MessageOf(const core::ConvertFault& fault);

inline CellFault FaultOf(std::size_t index, const core::ConvertFault& fault) {
  return {index, fault.column, MessageOf(fault)};
}

// `text` as a str; a byte that is not UTF-8 (a cell's own, echoed in a message) as a lone
// surrogate, so that nothing is lost.
pybind11::str Text(std::string_view text);

// Each fault, in order, appended to `faults` as an (index, column, message) tuple.
void AppendFaults(pybind11::list& faults, const std::vector<CellFault>& found);

}  // namespace ondrel::python
