/*
 * Walks a Python iterable and gives its cells as string views, a chunk at a time. Next fills the
 * cells and, beside them, the objects that own their bytes; the following call clears both, so a
 * chunk must be used up before the next is asked for. Running the iterator needs the GIL.
 */
#include "cells.h"

#include <Python.h>

#include <cmath>
#include <string>

namespace py = pybind11;

namespace ondrel::python {

bool IsMissing(py::handle item) {
  return item.is_none() || (PyFloat_Check(item.ptr()) && std::isnan(PyFloat_AS_DOUBLE(item.ptr())));
}

namespace {

// An integer's decimal digits (an ASCII str), or nothing when `item` is not an integer. A float
// counts only when it is a whole number: a pandas column of counts with a gap in it is float.
py::object DigitsOf(py::handle item) {
  PyObject* p = item.ptr();
  py::object whole;
  if (PyFloat_Check(p)) {
    const double v = PyFloat_AS_DOUBLE(p);
    // 3.0 passes and becomes "3"; 2.5, NaN and the infinities give no digits.
    if (!std::isfinite(v) || v != std::floor(v)) return py::object();
    whole = py::reinterpret_steal<py::object>(PyLong_FromDouble(v));
  } else if (PyIndex_Check(p)) {
    whole = py::reinterpret_steal<py::object>(PyNumber_Index(p));
  } else {
    return py::object();
  }
  if (!whole) throw py::error_already_set();
  return py::str(whole);
}

}  // namespace

CellChunks::CellChunks(py::handle values, bool whole_numbers) : whole_numbers_(whole_numbers) {
  // A str or bytes is itself iterable and would otherwise be split into characters or byte values.
  if (PyUnicode_Check(values.ptr()) || PyBytes_Check(values.ptr())) {
    throw py::type_error("values must be an iterable of texts, not one text");
  }
  iterator_ = py::iter(values);
  // A cell keeps at most two objects, its item and its encoded or digit text, so a chunk never
  // outgrows this.
  kept_.reserve(2 * kChunk);
  cells_.reserve(kChunk);
}

std::span<const Cell> CellChunks::Next() {
  kept_.clear();
  cells_.clear();
  first_ = next_;
  while (!ended_ && cells_.size() < kChunk) {
    py::object item = py::reinterpret_steal<py::object>(PyIter_Next(iterator_.ptr()));
    if (!item) {
      // PyIter_Next returns NULL both at the end and on an error; only an error leaves an
      // exception set.
      if (PyErr_Occurred()) throw py::error_already_set();
      ended_ = true;
      break;
    }
    PyObject* const p = item.ptr();
    Cell cell;
    if (PyUnicode_Check(p)) {
      // An ASCII str holds one byte per character, which is already UTF-8, so it is viewed in
      // place.
      if (PyUnicode_IS_ASCII(p)) {
        cell.text = std::string_view(static_cast<const char*>(PyUnicode_DATA(p)),
                                     static_cast<std::size_t>(PyUnicode_GET_LENGTH(p)));
      } else {
        // Encoded for this chunk alone: PyUnicode_AsUTF8 would keep a copy in every str.
        py::object bytes = py::reinterpret_steal<py::object>(
            PyUnicode_AsEncodedString(p, "utf-8", "surrogateescape"));
        // Surrogates that surrogateescape cannot turn back into bytes still raise here.
        if (!bytes) throw py::error_already_set();
        cell.text = std::string_view(PyBytes_AS_STRING(bytes.ptr()),
                                     static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr())));
        kept_.push_back(std::move(bytes));
      }
    } else if (PyBytes_Check(p)) {
      cell.text =
          std::string_view(PyBytes_AS_STRING(p), static_cast<std::size_t>(PyBytes_GET_SIZE(p)));
    } else if (IsMissing(item)) {
      cell.missing = true;
    } else if (py::object digits = whole_numbers_ ? DigitsOf(item) : py::object(); digits) {
      cell.text = std::string_view(static_cast<const char*>(PyUnicode_DATA(digits.ptr())),
                                   static_cast<std::size_t>(PyUnicode_GET_LENGTH(digits.ptr())));
      kept_.push_back(std::move(digits));
    } else {
      throw py::type_error("cell " + std::to_string(next_) + " is of type " +
                           std::string(Py_TYPE(p)->tp_name) + ", not str, bytes or None");
    }
    // Views of ASCII and bytes cells point into the item, which an iterator may have made just for
    // this step.
    kept_.push_back(std::move(item));
    cells_.push_back(cell);
    ++next_;
  }
  // An empty span means the iterable is used up.
  return cells_;
}

}  // namespace ondrel::python
