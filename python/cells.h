// The cells of any Python iterable of text (a list, a numpy object array, a pandas Series), taken
// a chunk at a time while the GIL is held, as the bytes the core reads, so that the conversion of
// the chunk can run without it. Only one chunk's cells are ever held: a long column is never
// copied whole.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace ondrel::python {

struct Cell {
  std::string_view text;  // UTF-8; a str's lone surrogates as the bytes they escape
  bool missing = false;   // None or NaN: no value at all, neither an answer nor a fault
};

class CellChunks {
 public:
  // Raises TypeError when `values` is not iterable, or is a str or bytes (one text, not cells).
  // With `whole_numbers`, a cell may also be an integer (a Python or numpy one, or an integral
  // float), read as its decimal digits: the quantities of a total.
  explicit CellChunks(pybind11::handle values, bool whole_numbers = false);

  // The next cells, at most kChunk of them; none at the end. Needs the GIL, and the views stand
  // until the next call. Raises TypeError for a cell that is neither text nor missing.
  std::span<const Cell> Next();
  // The index in the sequence of the last chunk's first cell.
  std::size_t First() const { return first_; }

  static constexpr std::size_t kChunk = 8192;

 private:
  pybind11::object iterator_;
  bool whole_numbers_;
  bool ended_ = false;
  std::vector<pybind11::object> kept_;  // the chunk's items and encodings, which the views read
  std::vector<Cell> cells_;
  std::size_t first_ = 0;
  std::size_t next_ = 0;
};

// Whether `item` is a missing cell: None, or a float (numpy's too) that is NaN.
bool IsMissing(pybind11::handle item);

}  // namespace ondrel::python
