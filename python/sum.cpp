#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calls.h"
#include "cells.h"
#include "ondrel/core/convert.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/total.h"
#include "results.h"

namespace py = pybind11;

namespace ondrel::python {
namespace {

// One cell and its quantity, as a CSV record with --sum and --qty counts them: a blank length adds
// nothing, and is a fault when a quantity stands beside it; a quantity's fault leaves the length
// out, but the length is still read so that a fault of its own is reported too.
void AddCell(core::Total& total, const core::ConvertSettings& settings, std::size_t index,
             const Cell& length, const Cell* quantity, std::vector<CellFault>& found) {
  const bool quantityGiven = quantity && !quantity->missing && !core::IsBlankText(quantity->text);
  if (length.missing || core::IsBlankText(length.text)) {
    if (quantityGiven) found.push_back(FaultOf(index, {core::Errc::QuantityWithoutLength, 1}));
    return;
  }
  std::uint64_t count = 1;
  core::ConvertFault quantityFault;
  if (quantityGiven) quantityFault = core::ReadQuantity(quantity->text, count);
  if (quantityFault) {
    core::Total alone(settings);
    if (const core::ConvertFault fault = alone.Add(length.text))
      found.push_back(FaultOf(index, fault));
    found.push_back(FaultOf(index, quantityFault));
  } else if (const core::ConvertFault fault = total.Add(length.text, count)) {
    found.push_back(FaultOf(index, fault));
  }
}

}  // namespace

py::tuple Sum(const core::ConvertOptions& options, py::handle values, py::handle quantities) {
  const core::ConvertSettings settings = core::SettingsOf(options);
  core::Total total(settings);
  CellChunks chunks(values);
  std::optional<CellChunks> counts;
  if (!quantities.is_none()) counts.emplace(quantities, /*whole_numbers=*/true);
  py::list faults;
  std::vector<CellFault> found;
  bool allAdded = true;
  for (std::span<const Cell> cells = chunks.Next(); !cells.empty(); cells = chunks.Next()) {
    const std::span<const Cell> each = counts ? counts->Next() : std::span<const Cell>();
    if (counts && each.size() != cells.size()) {
      throw py::value_error("qty has fewer cells than values");
    }
    found.clear();
    {
      py::gil_scoped_release unlocked;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        AddCell(total, settings, chunks.First() + i, cells[i], counts ? &each[i] : nullptr, found);
      }
    }
    allAdded = allAdded && found.empty();
    AppendFaults(faults, found);
  }
  if (counts && !counts->Next().empty()) throw py::value_error("qty has more cells than values");
  // A total that leaves a value out is a wrong total: there is none then.
  if (!allAdded) return py::make_tuple(py::none(), faults);
  std::string answer;
  if (const core::ConvertFault fault = total.AppendAnswer(answer)) {
    faults.append(py::make_tuple(py::none(), fault.column, Text(MessageOf(fault))));
    return py::make_tuple(py::none(), faults);
  }
  return py::make_tuple(Text(answer), faults);
}

}  // namespace ondrel::python
