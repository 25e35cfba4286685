/*
 * Builds fault messages and turns them into Python tuples. MessageOf works on C++ text alone, so
 * it can run without the GIL; Text and AppendFaults make Python objects and need it.
 */
#include "results.h"

#include <Python.h>

namespace py = pybind11;

namespace ondrel::python {
namespace {

constexpr core::FaultHints kHints{
    .calc = " (arithmetic needs calc=True)",
    .decimal_comma = " needs decimal_separator=\",\"",
};

}  // namespace

std::string MessageOf(const core::ConvertFault& fault) {
  std::string message = core::Message(fault);
  message += core::Hint(fault, kHints);
  return message;
}

// With surrogateescape a stray byte such as 0xFF becomes U+DCFF instead of raising.
py::str Text(std::string_view text) {
  PyObject* const s =
      PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
  if (!s) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(s);
}

void AppendFaults(py::list& faults, const std::vector<CellFault>& found) {
  for (const CellFault& f : found)
    faults.append(py::make_tuple(f.index, f.column, Text(f.message)));
}

}  // namespace ondrel::python
