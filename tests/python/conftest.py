"""What the tests of the package ondrel share: the build tree's ondrel-convert, run on the same
cells, and the texts of the core's own table tests and fuzz seeds."""

import os
import re
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("ONDREL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
CONVERT = os.environ.get("ONDREL_CONVERT", "")


@pytest.fixture(scope="session")
def ondrel_convert():
    if not CONVERT:
        pytest.skip("ONDREL_CONVERT names no ondrel-convert (ctest gives the build tree's)")
    return CONVERT


def run_convert(program, args, stdin=None):
    """(stdout, stderr, status) of one ondrel-convert run, in bytes."""
    done = subprocess.run([program, *args], input=stdin, capture_output=True,
                          env={**os.environ, "LC_ALL": "C.UTF-8"}, check=False)
    return done.stdout, done.stderr, done.returncode


_TOKEN = re.compile(rb'//[^\n]*|/\*.*?\*/|R"([^(]*)\((.*?)\)\1"|\'(?:[^\'\\\n]|\\.)*\''
                    rb'|"((?:[^"\\\n]|\\.)*)"', re.S)
_ESCAPE = re.compile(rb'\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)', re.S)
_SIMPLE = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"a": b"\a", b"b": b"\b", b"f": b"\f",
           b"v": b"\v"}


def _unescape(body):
    def one(m):
        e = m.group(1)
        if e[:1] in b"uU":
            return chr(int(e[1:], 16)).encode("utf-8", "surrogatepass")
        if e[:1] == b"x":
            return bytes([int(e[1:], 16) & 0xFF])
        if e[:1].isdigit():
            return bytes([int(e, 8) & 0xFF])
        return _SIMPLE.get(e, e)
    return _ESCAPE.sub(one, body)


def string_literals(path):
    """Every string literal of a C++ file, as the bytes it denotes, comments left out."""
    found = []
    for m in _TOKEN.finditer(Path(path).read_bytes()):
        if m.group(2) is not None:
            found.append(m.group(2))
        elif m.group(3) is not None:
            found.append(_unescape(m.group(3)))
    return found
