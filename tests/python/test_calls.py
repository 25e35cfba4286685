"""ondrel.convert, read and total: what a sequence of cells gives, and what is refused."""

from fractions import Fraction

import pytest

import ondrel


def test_the_first_answer():
    assert ondrel.convert(["5' 3-1/2\""], step=16).answers == ["63 1/2"]


@pytest.mark.parametrize("values", [
    ["5' 3-1/2\"", "785.8 mm", "1/2x"],
    ("5' 3-1/2\"", "785.8 mm", "1/2x"),
    iter(["5' 3-1/2\"", "785.8 mm", "1/2x"]),
    [b"5' 3-1/2\"", "785.8 mm".encode(), b"1/2x"],
])
def test_any_iterable_of_texts(values):
    assert ondrel.convert(values, step=16) == (
        ["63 1/2", "30 15/16", None], [(2, 4, "unexpected character 'x'")])


def test_numpy_object_array():
    numpy = pytest.importorskip("numpy")
    cells = numpy.array(["27/64", None, "3 1"], dtype=object)
    result = ondrel.convert(cells, limit=64)
    assert result.answers == ["27/64", None, None]
    assert result.faults == [(2, 4, "missing '/' after numerator")]


def test_missing_cells_have_no_answer_and_no_fault():
    result = ondrel.convert([None, float("nan"), "", "1/2"], step=2)
    # A blank value is answered as the program answers it: with nothing.
    assert result == ([None, None, "", "1/2"], [])


def test_faults_name_the_cell_and_its_column():
    result = ondrel.convert(["1", "2 3/0", "x", "\u00bd"] * 2)
    assert [f.index for f in result.faults] == [1, 2, 5, 6]
    assert result.faults[0].message == ondrel.convert(["2 3/0"]).faults[0].message
    assert result.faults[1] == ondrel.Fault(2, 1, "unexpected character 'x'")


def test_a_long_sequence_crosses_chunks_in_order():
    cells = [f"{i}/64" if i % 7 else "bad" for i in range(30000)]
    result = ondrel.convert(cells, limit=64)
    assert result.answers[64] == "1" and result.answers[65] == "1 1/64"
    assert [f.index for f in result.faults] == [i for i in range(30000) if i % 7 == 0]
    assert all(a is None for a in result.answers[::7])


@pytest.mark.parametrize("kwargs,reason", [
    ({"step": 0}, "--step takes a whole number from 1 to 2147483647, not '0'"),
    ({"limit": 3, "step": 4}, "give only one of --limit, --step and --decimal"),
    ({"round": "sideways"}, "--round takes nearest, down or up, not 'sideways'"),
    ({"unit": "yd"}, "--unit takes mm, cm, m, in or ft, not 'yd'"),
    ({"decimal_separator": ";"}, "--decimal-separator takes . or , not ';'"),
    ({"decimal": 19}, None),
    ({"answer_unit": "mm"}, "--answer-unit needs --decimal"),
    ({"decimal": 1, "answer_unit": "ft"}, "--answer-unit takes mm, cm, m or in, not 'ft'"),
])
def test_a_bad_option_is_refused_before_any_cell_is_read(kwargs, reason):
    read = []

    def cells():
        read.append(True)
        yield "1/2"

    with pytest.raises(ValueError) as refused:
        ondrel.convert(cells(), **kwargs)
    assert read == []
    if reason:
        assert str(refused.value) == reason
    else:
        assert "--decimal" in str(refused.value)


def test_an_option_cannot_carry_another():
    with pytest.raises(ValueError):
        ondrel.convert(["1"], unit="in --feet")


@pytest.mark.parametrize("values", ["1/2", b"1/2", 12, [1], [1.5], [object()]])
def test_cells_that_are_not_text_are_refused(values):
    with pytest.raises(TypeError):
        ondrel.convert(values)


def test_read_gives_exact_inches():
    result = ondrel.read(["0.1", "-1' 6\"", "12.7mm", "", None, "1/3 in", "x"])
    assert result.answers == [Fraction(1, 10), Fraction(-18), Fraction(1, 2), None, None,
                              Fraction(1, 3), None]
    assert result.faults == [(6, 1, "unexpected character 'x'")]
    assert ondrel.read(["25.4"], unit="mm").answers == [1]
    assert ondrel.read(["0,5"], decimal_separator=",").answers == [Fraction(1, 2)]


@pytest.mark.parametrize("call", [ondrel.convert, ondrel.read, ondrel.total])
def test_faults_name_the_keyword_that_reads_the_cell(call):
    faults = call(["1,5", "2 + 1", "3x"]).faults
    messages = [f.message for f in faults]
    assert messages[0] == 'decimal comma needs decimal_separator=","'
    assert messages[-1] == "unexpected character 'x'"
    # Only an expression reads an operator; `read` takes none.
    assert messages[1] == ("unexpected character '+'" if call is ondrel.read
                           else "unexpected character '+' (arithmetic needs calc=True)")
    assert not any("--" in m for m in messages)


def test_read_keeps_every_digit():
    wide = "123456789012345678/987654321098765432"
    assert ondrel.read([wide]).answers == [Fraction(123456789012345678, 987654321098765432)]


def test_total_as_the_program_sums():
    lengths = ["2' 7-3/8\"", "785.8 mm"]
    assert ondrel.total(lengths, qty=[4, 2], step=32) == ("187 3/8", [])
    assert ondrel.total(lengths, qty=["4", " 2 "], step=32).answer == "187 3/8"
    assert ondrel.total(lengths, step=32).answer == "62 5/16"
    # A blank cell adds nothing; a missing quantity counts once.
    assert ondrel.total(["1", "", None, "2"], qty=[None, None, float("nan"), 3.0]).answer == "7"
    assert ondrel.total([], step=16).answer == "0"


def test_a_total_with_a_fault_is_none():
    result = ondrel.total(["1", "x", "", "2"], qty=[1, 2, 3, "-1"])
    assert result.answer is None
    assert result.faults == [(1, 1, "unexpected character 'x'"),
                             (2, 1, "quantity without a length"),
                             (3, 1, "quantity is not a whole number")]


def test_quantities_as_long_as_the_values():
    with pytest.raises(ValueError):
        ondrel.total(["1", "2"], qty=[1])
    with pytest.raises(ValueError):
        ondrel.total(["1"], qty=[1, 2])


def test_version_is_the_program_s(ondrel_convert):
    from conftest import run_convert
    out, _, _ = run_convert(ondrel_convert, ["--version"])
    assert out.decode().split() == ["ondrel-convert", ondrel.__version__]


def test_the_package_s_own_examples():
    import doctest
    assert doctest.testmod(ondrel).failed == 0
