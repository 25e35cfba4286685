# The types of the package ondrel, for editors and type checkers.
from fractions import Fraction
from typing import Any, Iterable, List, NamedTuple, Optional, Union

__version__: str

Cell = Union[str, bytes, None, float]  # a float only as NaN: a missing cell
Quantity = Union[int, str, None, float]

class Fault(NamedTuple):
    index: Optional[int]
    column: int
    message: str

class Result(NamedTuple):
    answers: List[Any]
    faults: List[Fault]

class Total(NamedTuple):
    answer: Optional[str]
    faults: List[Fault]

def convert(
    values: Iterable[Cell],
    *,
    limit: Optional[int] = ...,
    step: Optional[int] = ...,
    decimal: Optional[int] = ...,
    round: str = ...,
    feet: bool = ...,
    error: bool = ...,
    unit: str = ...,
    calc: bool = ...,
    decimal_separator: str = ...,
    answer_unit: str = ...,
) -> Result:
    """Answers each cell as ondrel-convert answers that value with these options: answers are
    str, or None for a missing cell or a fault (listed in faults)."""

def read(values: Iterable[Cell], *, unit: str = ..., decimal_separator: str = ...) -> Result:
    """Each cell's exact value in inches: answers are Fraction, or None."""

def total(
    values: Iterable[Cell],
    qty: Optional[Iterable[Quantity]] = ...,
    *,
    limit: Optional[int] = ...,
    step: Optional[int] = ...,
    decimal: Optional[int] = ...,
    round: str = ...,
    feet: bool = ...,
    error: bool = ...,
    unit: str = ...,
    calc: bool = ...,
    decimal_separator: str = ...,
    answer_unit: str = ...,
) -> Total:
    """The exact total as ondrel-convert --sum (and --qty) answers it; None on any fault."""
