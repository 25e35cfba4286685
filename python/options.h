// The options of a call, read by ondrel-convert's own option table from the long options the
// Python layer spells them as, so that every rule and every reason is the program's.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "ondrel/core/convert_options.h"

namespace ondrel::python {

// Raises ValueError with the table's reason ("--step takes a whole number from 1 to 2147483647,
// not '0'") for a fault, and for a word that is not an option.
core::ConvertOptions ParseOptions(const std::vector<std::string>& words);

}  // namespace ondrel::python
