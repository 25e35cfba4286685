// The module's calls, each over a whole sequence of cells in one call: the core works on a chunk
// of cells at a time without the GIL, and only the answers are kept.
#pragma once

#include <pybind11/pybind11.h>

#include "ondrel/core/convert_options.h"

namespace ondrel::python {

// (answers, faults): each cell's answer as ondrel-convert writes it for that value (None for a
// missing cell or a fault), and the faults as (index, column, message). The answers are a list,
// or with `array` a numpy object array (see AnswerColumn).
pybind11::tuple Convert(const core::ConvertOptions& options, pybind11::handle values, bool array);

// (inches, faults): each cell's exact value in inches as a fractions.Fraction (None for a
// missing or blank cell, or a fault).
pybind11::tuple Read(const core::ConvertOptions& options, pybind11::handle values, bool array);

// (total, faults): the answer --sum writes for the cells, each counted as often as the same
// place of `quantities` says (None for all once), or None when a cell or quantity has a fault.
pybind11::tuple Sum(const core::ConvertOptions& options, pybind11::handle values,
                    pybind11::handle quantities);

}  // namespace ondrel::python
