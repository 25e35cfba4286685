"""Through ondrel.convert, every text of the core's table tests and of the fuzz seed corpus gets
the very bytes ondrel-convert writes for it, answer and fault alike, under each of ten option
sets: the program given the texts as its VALUE arguments, and their lines on standard input."""

import pytest

import ondrel
from conftest import SOURCE, run_convert, string_literals

# The package's keywords beside the program's words for the same options.
OPTION_SETS = [
    ({}, []),
    ({"step": 16}, ["--step=16"]),
    ({"step": 64, "round": "down"}, ["--step=64", "--round=down"]),
    ({"limit": 64, "round": "up"}, ["--limit=64", "--round=up"]),
    ({"limit": 1000000}, ["--limit=1000000"]),
    ({"decimal": 3}, ["--decimal=3"]),
    ({"decimal": 0, "round": "up", "unit": "ft"}, ["--decimal=0", "--round=up", "--unit=ft"]),
    ({"step": 32, "feet": True}, ["--step=32", "--feet"]),
    ({"limit": 100, "error": True, "unit": "mm"}, ["--limit=100", "--error", "--unit=mm"]),
    ({"step": 16, "calc": True, "decimal_separator": ","},
     ["--step=16", "--calc", "--decimal-separator=,"]),
    ({"decimal": 1, "answer_unit": "mm", "calc": True},
     ["--decimal=1", "--answer-unit=mm", "--calc"]),
]

TABLE_TESTS = [
    "tests/core/reader/notation_test.cpp",
    "tests/core/expression/expression_test.cpp",
    "tests/core/convert/total_test.cpp",
    "tests/core/answer/writers_test.cpp",
    "tests/programs/convert/convert_test.cpp",
]
BOM = b"\xef\xbb\xbf"


def _table_texts():
    texts = []
    for path in TABLE_TESTS:
        texts += string_literals(SOURCE / path)
    return sorted(set(texts))


# The bytes of settings before the text in each fuzz target's input (fuzz/*_fuzz.cpp); the
# fraction_decimal target reads no text, so its seeds are taken whole, as junk to be refused.
CORPUS_HEADERS = {"expression": 3, "shop": 23, "solve": 15, "fraction_decimal": 0}


def _corpus_texts():
    texts = []
    for target, header in CORPUS_HEADERS.items():
        paths = sorted((SOURCE / "fuzz/corpus" / target).iterdir())
        assert paths, target
        texts += [path.read_bytes()[header:] for path in paths]
    return texts


def _lines(texts):
    """Each text's lines as ondrel-convert splits its input."""
    lines = []
    for data in texts:
        if data.startswith(BOM):
            data = data[len(BOM):]
        pieces = data.split(b"\n")
        if pieces[-1] == b"":
            pieces.pop()
        lines += [p[:-1] if p.endswith(b"\r") else p for p in pieces]
    return lines


TEXTS = {"table": _table_texts(), "corpus": _corpus_texts()}


# The package's hint after the core's message beside the program's, naming the same setting.
HINTS = {" (arithmetic needs calc=True)": " (arithmetic needs --calc)",
         ' needs decimal_separator=","': " needs --decimal-separator=,"}


def _in_program_words(message):
    """The core's words of `message` as they are, the package's hint as the program's."""
    for package, program in HINTS.items():
        if message.endswith(package):
            return message[:-len(package)] + program
    return message


def _expected_by_package(cells, kwargs):
    """What the program would write for these cells, one a line, as the package answers them."""
    result = ondrel.convert(cells, **kwargs)
    out = b"".join((a or "").encode("utf-8", "surrogateescape") + b"\n" for a in result.answers)
    err = b"".join(f"{f.index + 1}:{f.column}: {_in_program_words(f.message)}\n"
                   .encode("utf-8", "surrogateescape") for f in result.faults)
    return out, err


@pytest.mark.parametrize("kwargs,words", OPTION_SETS, ids=[" ".join(w) or "defaults"
                                                           for _, w in OPTION_SETS])
@pytest.mark.parametrize("texts", ["table", "corpus"])
def test_as_values(ondrel_convert, texts, kwargs, words):
    # An argument holds no NUL byte.
    cells = [t for t in TEXTS[texts] if b"\0" not in t]
    assert len(cells) > 100
    out, err, _ = run_convert(ondrel_convert, [*words, "--", *cells])
    assert _expected_by_package(cells, kwargs) == (out, err)


@pytest.mark.parametrize("kwargs,words", OPTION_SETS, ids=[" ".join(w) or "defaults"
                                                           for _, w in OPTION_SETS])
@pytest.mark.parametrize("texts", ["table", "corpus"])
def test_as_lines(ondrel_convert, texts, kwargs, words):
    cells = _lines(TEXTS[texts])
    assert len(cells) > 100
    out, err, _ = run_convert(ondrel_convert, words, stdin=b"".join(c + b"\n" for c in cells))
    assert _expected_by_package(cells, kwargs) == (out, err)


def test_str_cells_are_their_utf8(ondrel_convert):
    # As str, each cell that is UTF-8 (or escapes its other bytes, as os.fsdecode does) is the
    # same cell.
    cells = TEXTS["table"]
    as_str = [c.decode("utf-8", "surrogateescape") for c in cells]
    assert ondrel.convert(as_str, step=16) == ondrel.convert(cells, step=16)
