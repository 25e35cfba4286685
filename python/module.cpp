// The module ondrel._ondrel: the core's option table, and its value, reading and total calls over
// whole sequences of cells. The package ondrel (ondrel/__init__.py) gives them their Python
// signatures; only the public core is used, as by every other face.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "calls.h"
#include "ondrel/core/convert_options.h"
#include "options.h"

namespace core = ondrel::core;
namespace py = pybind11;

PYBIND11_MODULE(_ondrel, m) {
  m.doc() = "The exact core of Ondrel; use the package ondrel, which wraps it.";
  m.attr("__version__") = ONDREL_VERSION;
  py::class_<core::ConvertOptions>(m, "Options", "ondrel-convert's options, read from long options")
      .def(py::init(&ondrel::python::ParseOptions), py::arg("words"));
  m.def("convert", &ondrel::python::Convert, py::arg("options"), py::arg("values"),
        py::arg("array") = false);
  m.def("read", &ondrel::python::Read, py::arg("options"), py::arg("values"),
        py::arg("array") = false);
  m.def("total", &ondrel::python::Sum, py::arg("options"), py::arg("values"), py::arg("qty"));
}
