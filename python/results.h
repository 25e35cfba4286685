// The Python objects a call gives back: texts from the core's bytes, and its faults as
// (index, column, message) tuples in the core's words.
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

inline CellFault FaultOf(std::size_t index, const core::ConvertFault& fault) {
  return {index, fault.column, core::Message(fault)};
}

// `text` as a str; a byte that is not UTF-8 (a cell's own, echoed in a message) as a lone
// surrogate, so that nothing is lost.
pybind11::str Text(std::string_view text);

// Each fault, in order, appended to `faults` as an (index, column, message) tuple.
void AppendFaults(pybind11::list& faults, const std::vector<CellFault>& found);

}  // namespace ondrel::python
