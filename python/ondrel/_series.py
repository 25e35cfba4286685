"""The accessor ``Series.ondrel``: a column of shop dimensions, answered cell by cell."""

from __future__ import annotations

from typing import Any, Optional

import pandas as pd
from pandas.api.types import is_float_dtype, is_integer_dtype, is_object_dtype

import ondrel
from ondrel import _ondrel


def _convert(cells: Any, **options: Any) -> Any:
    """`ondrel.convert`'s answers, as a numpy object array."""
    return _ondrel.convert(ondrel._options(**options), cells, array=True)[0]

def _cells(s: pd.Series) -> Any:
    # Object columns (text as read_csv gives it, NaN where a cell is empty) go to the core as
    # they stand, uncopied.
    if is_object_dtype(s.dtype):
        return s.to_numpy(copy=False)
    if is_float_dtype(s.dtype):
        raise TypeError(
            f"the Series holds {s.dtype} numbers, which are not the values that were written; "
            "read the column as text (dtype=str) to keep them exact")
    if is_integer_dtype(s.dtype):
        return s.astype("string").to_numpy(dtype=object, na_value=None)
    # pandas' own text columns, whose missing cells are pd.NA.
    return s.to_numpy(dtype=object, na_value=None)


@pd.api.extensions.register_series_accessor("ondrel")
class OndrelAccessor:
    """Ondrel's exact answers for a Series of shop dimensions, keeping its index.

    A cell that cannot be read is missing (None) in the answer; `faults` lists why.
    """

    def __init__(self, series: pd.Series) -> None:
        self._s = series

    def _answers(self, answers: Any) -> pd.Series:
        # A numpy object array, which the Series holds as it is.
        return pd.Series(answers, index=self._s.index, name=self._s.name, copy=False)

    def fraction(self, step: Optional[int] = None, *, limit: Optional[int] = None,
                 round: str = "nearest", feet: bool = False, error: bool = False,
                 unit: str = "in", calc: bool = False, decimal_separator: str = ".") -> pd.Series:
        """Each cell as a fraction: the nearest 1/``step``, or the best with at most ``limit`` as
        its denominator (``limit=100`` when neither is given), as `ondrel.convert` writes it."""
        return self._answers(_convert(
            _cells(self._s), step=step, limit=limit, round=round, feet=feet, error=error,
            unit=unit, calc=calc, decimal_separator=decimal_separator))

    def decimal(self, places: int = 3, *, round: str = "nearest", feet: bool = False,
                error: bool = False, unit: str = "in", calc: bool = False,
                decimal_separator: str = ".", answer_unit: str = "in") -> pd.Series:
        """Each cell as a decimal with ``places`` places, of inches or of ``answer_unit`` ("mm",
        "cm", "m"), as `ondrel.convert` writes it."""
        return self._answers(_convert(
            _cells(self._s), decimal=places, round=round, feet=feet, error=error, unit=unit,
            calc=calc, decimal_separator=decimal_separator, answer_unit=answer_unit))

    def inches(self, *, unit: str = "in", decimal_separator: str = ".") -> pd.Series:
        """Each cell's exact value in inches, a `fractions.Fraction` (None when it has none)."""
        options = ondrel._options(unit=unit, decimal_separator=decimal_separator)
        return self._answers(_ondrel.read(options, _cells(self._s), array=True)[0])

    def total(self, qty: Any = None, **options: Any) -> Optional[str]:
        """The exact total, each cell counted ``qty`` times (a Series, aligned on the index, or
        any sequence as long as this one), as `ondrel.total` answers it: None when a cell or its
        quantity has a fault. ``options`` are `ondrel.convert`'s."""
        return ondrel.total(_cells(self._s), self._quantities(qty), **options).answer

    def faults(self, qty: Any = None, *, sum: bool = False, inches: bool = False,
               **options: Any) -> pd.DataFrame:
        """Why cells have no answer, one row a fault, indexed by the cells' labels, with the
        ``column`` in the cell's text and the core's ``message``.

        Given the options of the call that left them missing: `fraction`'s and `decimal`'s as
        `ondrel.convert` takes them (``step=16``, ``decimal=3``), `inches`' with ``inches=True``,
        and `total`'s with ``qty`` or ``sum=True``. A fault of the total itself has no label.
        """
        cells = _cells(self._s)
        if qty is not None or sum:
            found = ondrel.total(cells, self._quantities(qty), **options).faults
        elif inches:
            found = ondrel.read(cells, **options).faults
        else:
            found = ondrel.convert(cells, **options).faults
        labels = [None if f.index is None else self._s.index[f.index] for f in found]
        return pd.DataFrame({"column": [f.column for f in found],
                             "message": [f.message for f in found]},
                            index=pd.Index(labels, dtype=object))

    def _quantities(self, qty: Any) -> Any:
        if qty is None:
            return None
        if isinstance(qty, pd.Series):
            qty = qty.reindex(self._s.index)
            return qty.to_numpy(dtype=object, na_value=None)
        return qty
