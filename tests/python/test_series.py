"""The accessor Series.ondrel, with Debian's pandas: the index kept, missing cells, faults."""

from fractions import Fraction

import pytest

import ondrel

pd = pytest.importorskip("pandas")

CUT = pd.Series(["5' 3-1/2\"", "785.8 mm", "1/2x", None, "27/64"],
                index=["shelf", "side", "door", "back", "shim"], name="length")


def test_fraction_keeps_the_index_and_name():
    answers = CUT.ondrel.fraction(step=16, round="down")
    assert answers.index.equals(CUT.index) and answers.name == "length"
    assert answers.tolist() == ["63 1/2", "30 7/8", None, None, "3/8"]
    assert answers.isna().tolist() == [False, False, True, True, False]


def test_decimal_and_inches():
    assert CUT.ondrel.decimal(3).tolist() == ["63.500", "30.937", None, None, "0.422"]
    assert CUT.ondrel.decimal(1, answer_unit="mm").tolist() == ["1612.9", "785.8", None, None,
                                                                "10.7"]
    assert CUT.ondrel.inches().tolist() == [Fraction(127, 2), Fraction(3929, 127), None, None,
                                            Fraction(27, 64)]


def test_faults_name_the_labels():
    faults = CUT.ondrel.faults(step=16)
    assert faults.index.tolist() == ["door"]
    assert faults.loc["door"].tolist() == [4, "unexpected character 'x'"]
    assert CUT.ondrel.faults(inches=True).index.tolist() == ["door"]
    assert CUT.iloc[[0, 1]].ondrel.faults().empty


def test_total_with_a_quantity_column_aligned_on_the_index():
    df = pd.DataFrame({"length": ["2' 7-3/8\"", "785.8 mm", None], "qty": [4, 2, None]},
                      index=[10, 20, 30])
    assert df["length"].ondrel.total(qty=df["qty"], step=32) == "187 3/8"
    # The same quantities in another order are still each row's own.
    shuffled = df["qty"].iloc[::-1]
    assert df["length"].ondrel.total(qty=shuffled, step=32) == "187 3/8"
    df.loc[30, "qty"] = 1
    assert df["length"].ondrel.total(qty=df["qty"], step=32) is None
    faults = df["length"].ondrel.faults(qty=df["qty"], step=32)
    assert faults.index.tolist() == [30] and faults["message"].tolist() == [
        "quantity without a length"]


def test_a_non_default_index_of_repeated_labels():
    s = pd.Series(["1/2", "x", "1/4"], index=[7, 7, 3])
    assert s.ondrel.fraction().index.tolist() == [7, 7, 3]
    assert s.ondrel.faults().index.tolist() == [7]


def test_columns_of_other_kinds():
    text = pd.Series(["1/2", pd.NA, "3"], dtype="string")
    assert text.ondrel.fraction().tolist() == ["1/2", None, "3"]
    whole = pd.Series([1, 2, 3])
    assert whole.ondrel.decimal(1).tolist() == ["1.0", "2.0", "3.0"]
    with pytest.raises(TypeError):
        pd.Series([0.1, 0.2]).ondrel.fraction()


def test_a_million_rows():
    kinds = ["5' 3-1/2\"", "785.8 mm", "27/64", "3.063829787", "45 3/16", "1/2x", None, "2-7/8"]
    s = pd.Series(kinds * 125000, index=pd.RangeIndex(10**6, 0, -1))
    answers = s.ondrel.fraction(step=16)
    assert len(answers) == 10**6 and answers.index.equals(s.index)
    once = ondrel.convert(kinds, step=16).answers
    assert answers.iloc[:8].tolist() == once
    assert answers.iloc[-8:].tolist() == once
    assert answers.isna().sum() == 2 * 125000
    assert (answers.value_counts()[once[0]]) == 125000
    faults = s.ondrel.faults(step=16)
    assert len(faults) == 125000 and faults.index[0] == 10**6 - 5


def test_a_series_is_an_iterable_of_cells_too():
    assert ondrel.convert(CUT, step=16).answers == ["63 1/2", "30 15/16", None, None, "7/16"]
