# The types of the accessor Series.ondrel.
from typing import Any, Optional

import pandas as pd

class OndrelAccessor:
    def __init__(self, series: pd.Series) -> None: ...
    def fraction(
        self,
        step: Optional[int] = ...,
        *,
        limit: Optional[int] = ...,
        round: str = ...,
        feet: bool = ...,
        error: bool = ...,
        unit: str = ...,
        calc: bool = ...,
        decimal_separator: str = ...,
    ) -> pd.Series: ...
    def decimal(
        self,
        places: int = ...,
        *,
        round: str = ...,
        feet: bool = ...,
        error: bool = ...,
        unit: str = ...,
        calc: bool = ...,
        decimal_separator: str = ...,
        answer_unit: str = ...,
    ) -> pd.Series: ...
    def inches(self, *, unit: str = ..., decimal_separator: str = ...) -> pd.Series: ...
    def total(self, qty: Any = ..., **options: Any) -> Optional[str]: ...
    def faults(
        self, qty: Any = ..., *, sum: bool = ..., inches: bool = ..., **options: Any
    ) -> pd.DataFrame: ...
