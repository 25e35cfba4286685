/*
 * Reads a column of cells into exact Python Fractions of inches, chunk by chunk. Each chunk is
 * first read without the GIL into optional rationals, then turned into Fraction or None with the
 * GIL held again. A missing, blank or faulty cell still takes an empty entry, which keeps the
 * column in step with the input.
 */
#include <Python.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "answers.h"
#include "calls.h"
#include "cells.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/rational.h"
#include "results.h"

namespace py = pybind11;

namespace ondrel::python {
namespace {

// A number within 64 bits becomes an int directly, a wider one by way of its decimal digits.
// Either call returns a new reference, which is stolen here, or null with a Python error set.
py::object IntOf(const core::BigNatural& n) {
  PyObject* const i = n.FitsU64() ? PyLong_FromUnsignedLongLong(n.ToU64())
                                  : PyLong_FromString(n.ToDecimal().c_str(), nullptr, 10);
  if (!i) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(i);
}

}  // namespace

py::tuple Read(const core::ConvertOptions& options, py::handle values, bool array) {
  const py::object fraction = py::module_::import("fractions").attr("Fraction");
  CellChunks chunks(values);
  AnswerColumn inches(values, array);
  py::list faults;
  std::vector<std::optional<core::Rational>> read;
  std::vector<CellFault> found;
  for (std::span<const Cell> cells = chunks.Next(); !cells.empty(); cells = chunks.Next()) {
    read.clear();
    found.clear();
    {
      py::gil_scoped_release unlocked;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // A blank cell, as a blank line of ondrel-convert, is no value rather than a fault.
        if (cells[i].missing || core::IsBlankText(cells[i].text)) {
          read.emplace_back();
          continue;
        }
        core::ReadResult r = core::Read(cells[i].text, options.read);
        if (r) {
          read.emplace_back(std::move(r.inches));
        } else {
          found.push_back(FaultOf(chunks.First() + i, {r.ec, r.column, r.character}));
          read.emplace_back();
        }
      }
    }
    for (const std::optional<core::Rational>& value : read) {
      if (!value) {
        inches.Add(py::none().release().ptr());
        continue;
      }
      py::object numerator = IntOf(value->numerator);
      // The sign is stored apart from the numerator, which is a natural number, so it is put back
      // on the int.
      if (value->negative) {
        numerator = py::reinterpret_steal<py::object>(PyNumber_Negative(numerator.ptr()));
        if (!numerator) throw py::error_already_set();
      }
      inches.Add(fraction(numerator, IntOf(value->denominator)).release().ptr());
    }
    AppendFaults(faults, found);
  }
  return py::make_tuple(inches.Done(), faults);
}

}  // namespace ondrel::python
