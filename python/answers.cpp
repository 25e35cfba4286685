/*
 * Makes Python strings of answers and gathers them in a list or a numpy object array. Of returns
 * an owned reference, which Add takes over even when it throws; Done comes last, since an array
 * must be full by then.
 */
#include "answers.h"

#include <Python.h>

#include <pybind11/numpy.h>

#include <utility>
#include <vector>

#include "results.h"

namespace py = pybind11;

namespace ondrel::python {

PyObject* AnswerTexts::Of(std::string_view answer) {
  if (const auto found = kept_.find(answer); found != kept_.end()) {
    return found->second.inc_ref().ptr();
  }
  py::str text = Text(answer);
  if (kept_.size() < kKept) kept_.emplace(std::string(answer), text);
  return text.release().ptr();
}

AnswerColumn::AnswerColumn(py::handle values, bool array) {
  if (!array) return;
  size_ = py::len(values);
  // Object cells start as NULL, which numpy reads as None.
  py::array cells(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(size_)});
  slots_ = static_cast<PyObject**>(cells.mutable_data());
  array_ = std::move(cells);
}

void AnswerColumn::Add(PyObject* answer) {
  if (!array_) {
    // PyList_Append takes a reference of its own, so the one handed in is dropped whether or not
    // it worked.
    const int added = PyList_Append(list_.ptr(), answer);
    Py_DECREF(answer);
    if (added != 0) throw py::error_already_set();
    return;
  }
  if (added_ == size_) {
    Py_DECREF(answer);
    throw py::value_error("values gave more cells than their length");
  }
  // The array's cell becomes the owner, so no count changes.
  slots_[added_++] = answer;
}

py::object AnswerColumn::Done() {
  if (!array_) return list_;
  if (added_ != size_) throw py::value_error("values gave fewer cells than their length");
  return array_;
}

}  // namespace ondrel::python
