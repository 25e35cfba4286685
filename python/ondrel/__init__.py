"""Exact shop dimensions for Python: Ondrel's core over whole columns of cells.

Each cell is read in shop notation (feet and inches, mixed numbers, vulgar fractions,
millimetres) as the exact number it denotes, and answered as ``ondrel-convert`` answers it with
the same options: the same text, the same faults in the core's same words (a hint names the
package's keyword where the program names its option). A whole sequence is one call
into C++, which runs without the GIL; a cell that cannot be read is a fault in the result, never
an exception.

    >>> import ondrel
    >>> ondrel.convert(["5' 3-1/2\\"", "785.8 mm", "1/2x"], step=16).answers
    ['63 1/2', '30 15/16', None]
    >>> ondrel.read(["27/64"]).answers
    [Fraction(27, 64)]
    >>> ondrel.total(["2' 7-3/8\\"", "785.8 mm"], qty=[4, 2], step=32).answer
    '187 3/8'

With pandas installed, ``import ondrel`` also gives every Series the accessor ``.ondrel``
(``s.ondrel.fraction(step=16)``, ``s.ondrel.decimal(3)``, ``s.ondrel.inches()``,
``s.ondrel.total(qty=...)``, ``s.ondrel.faults(...)``).
"""

from __future__ import annotations

from fractions import Fraction
from typing import Any, Iterable, List, NamedTuple, Optional

from . import _ondrel

__all__ = ["Fault", "Result", "Total", "convert", "read", "total", "__version__"]
__version__: str = _ondrel.__version__


class Fault(NamedTuple):
    """Why a cell has no answer."""

    index: Optional[int]
    """The cell's place in the sequence, from 0; None for the total itself."""
    column: int
    """The column in the cell's text where the fault stands, from 1, in characters."""
    message: str
    """The core's words, as ``ondrel-convert`` prints them after ``LINE:COLUMN:``; where a keyword
    would read the cell, a hint names it as the program names its option: "unexpected character
    '+' (arithmetic needs calc=True)", 'decimal comma needs decimal_separator=","'."""


class Result(NamedTuple):
    """The answers of `convert` or `read`, cell by cell, and the faults of the cells without one."""

    answers: List[Any]
    faults: List[Fault]


class Total(NamedTuple):
    """The answer of `total`, None when a cell or its quantity has a fault, and the faults."""

    answer: Optional[str]
    faults: List[Fault]


def _options(limit: Any = None, step: Any = None, decimal: Any = None, round: Any = "nearest",
             feet: bool = False, error: bool = False, unit: Any = "in", calc: bool = False,
             decimal_separator: Any = ".", answer_unit: Any = "in") -> Any:
    # Spelled as ondrel-convert's long options and read by its own table, so that each rule and
    # each reason for a refusal is the program's.
    words = []
    for name, value in (("limit", limit), ("step", step), ("decimal", decimal)):
        if value is not None:
            words.append(f"--{name}={value}")
    words += [f"--round={round}", f"--unit={unit}", f"--decimal-separator={decimal_separator}"]
    if answer_unit != "in":
        words.append(f"--answer-unit={answer_unit}")
    words += [f"--{name}" for name, on in (("feet", feet), ("error", error), ("calc", calc)) if on]
    return _ondrel.Options(words)


def _faults(raw: List[Any]) -> List[Fault]:
    return [Fault(*fault) for fault in raw]


def convert(values: Iterable[Any], *, limit: Optional[int] = None, step: Optional[int] = None,
            decimal: Optional[int] = None, round: str = "nearest", feet: bool = False,
            error: bool = False, unit: str = "in", calc: bool = False,
            decimal_separator: str = ".", answer_unit: str = "in") -> Result:
    """Answers each cell as ``ondrel-convert`` answers that value with these options.

    ``values`` is any iterable of cells (a list, a numpy object array, a pandas Series): each a
    str, bytes (read as they are), or None or NaN for a missing cell, which gets no answer and no
    fault. The answers are the very text the program writes for each value, without its line
    end (with ``error``, its tab-separated error fields too); None where a cell is missing or has
    a fault, which `Result.faults` then holds.

    The options are the program's long options, by the same names and with the same defaults:
    ``limit`` (the best fraction with at most that denominator; 100 when no mode is given),
    ``step`` (the nearest 1/step), ``decimal`` (that many places); ``round`` "nearest", "down"
    or "up"; ``feet`` (feet and inches); ``error`` (the answer's error in inches and millimetres);
    ``unit`` of a bare number ("in", "ft", "mm", "cm", "m"); ``calc`` (every cell is arithmetic);
    ``decimal_separator`` "." or ","; ``answer_unit`` of a decimal answer ("in", "mm", "cm",
    "m"; with ``decimal`` only). A bad option raises ValueError with the program's reason,
    before any cell is read.
    """
    options = _options(limit, step, decimal, round, feet, error, unit, calc, decimal_separator,
                       answer_unit)
    answers, faults = _ondrel.convert(options, values)
    return Result(answers, _faults(faults))


def read(values: Iterable[Any], *, unit: str = "in", decimal_separator: str = ".") -> Result:
    """Reads each cell as the exact number of inches it denotes, a `fractions.Fraction`.

    The answers are None for a missing or blank cell and for a cell with a fault, which
    `Result.faults` then holds. ``unit`` is the unit of a bare number; a bad option raises
    ValueError before any cell is read.
    """
    options = _options(unit=unit, decimal_separator=decimal_separator)
    answers, faults = _ondrel.read(options, values)
    return Result(answers, _faults(faults))


def total(values: Iterable[Any], qty: Optional[Iterable[Any]] = None, *,
          limit: Optional[int] = None, step: Optional[int] = None, decimal: Optional[int] = None,
          round: str = "nearest", feet: bool = False, error: bool = False, unit: str = "in",
          calc: bool = False, decimal_separator: str = ".", answer_unit: str = "in") -> Total:
    """The exact total of the cells, answered once as ``ondrel-convert --sum`` answers it.

    Each cell counts as many times as the quantity in the same place of ``qty`` says (a whole
    number from 0, as an int or as text; None, NaN or a blank for once), as ``--qty`` counts a
    CSV column: a blank or missing cell adds nothing, and is a fault when a quantity stands
    beside it. Every value is added exactly; only the total is rounded. The answer is None when
    any cell or quantity has a fault: a total that leaves a value out is a wrong total. The
    options are `convert`'s; ValueError when ``qty`` and ``values`` differ in length.
    """
    options = _options(limit, step, decimal, round, feet, error, unit, calc, decimal_separator,
                       answer_unit)
    answer, faults = _ondrel.total(options, values, qty)
    return Total(answer, _faults(faults))


try:
    import pandas as _pandas  # noqa: F401
except ImportError:
    pass
else:
    from . import _series  # noqa: F401  (registers Series.ondrel)
