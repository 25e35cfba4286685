"""Series.ondrel.fraction(step=16) over a million mixed shop-notation cells, side by side with
ondrel-convert --step=16 on the same cells one a line (a whole process, its start included), and
with Series.apply of a pure-Python parser on fractions.Fraction. Prints the best of the rounds of
each and the two ratios with their goals: at most 1.5 times ondrel-convert, and at least 20 times
quicker than the apply.

    bench/python_series_bench.sh   (builds what it needs; ONDREL_BENCH_RUNS rounds, default 5)
"""

import os
import random
import re
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pandas as pd  # noqa: E402

import ondrel  # noqa: E402
from shop_values import shop  # noqa: E402

CELLS = 10**6
RUNS = int(os.environ.get("ONDREL_BENCH_RUNS", "5"))
PROGRAM = sys.argv[1]

# The four forms shop_values writes, read exactly.
_FORMS = [
    (re.compile(r"(\d+)' (\d+)\"$"), lambda m: Fraction(12 * int(m[1]) + int(m[2]))),
    (re.compile(r"(\d+) mm$"), lambda m: Fraction(int(m[1]) * 10, 254)),
    (re.compile(r"(\d+) (\d+)/(\d+)$"), lambda m: int(m[1]) + Fraction(int(m[2]), int(m[3]))),
    (re.compile(r"\d+(\.\d*)?$"), lambda m: Fraction(m[0])),
]


def python_sixteenths(text):
    """The nearest 1/16 of a shop value, halves away from zero, as ondrel-convert writes it."""
    for pattern, value in _FORMS:
        m = pattern.match(text)
        if m:
            break
    else:
        return None
    inches = value(m)
    sixteenths = int(inches * 16 + Fraction(1, 2))  # not negative here
    whole, part = divmod(sixteenths, 16)
    if part == 0:
        return str(whole)
    f = Fraction(part, 16)
    fraction = f"{f.numerator}/{f.denominator}"
    return f"{whole} {fraction}" if whole else fraction


def best(run, rounds):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    rng = random.Random(27)
    cells = pd.Series([shop(rng) for _ in range(CELLS)], dtype=object)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as lines:
        lines.write("\n".join(cells) + "\n")
    try:
        def program():
            with open(lines.name, "rb") as stdin:
                subprocess.run([PROGRAM, "--step=16"], stdin=stdin, stdout=subprocess.DEVNULL,
                               check=True)

        ours = theirs = float("inf")
        for _ in range(RUNS):  # in turns, so that a slow spell of the machine slows both
            ours = min(ours, best(lambda: cells.ondrel.fraction(step=16), 1))
            theirs = min(theirs, best(program, 1))
    finally:
        os.unlink(lines.name)
    answers = cells.ondrel.fraction(step=16)
    sample = cells.iloc[:10000]
    assert sample.apply(python_sixteenths).tolist() == answers.iloc[:10000].tolist()
    applied = best(lambda: cells.apply(python_sixteenths), 1)

    print(f"{CELLS} mixed shop-notation cells, best of {RUNS} rounds (the apply: one)")
    print(f"  Series.ondrel.fraction(step=16)      {ours:8.3f} s  {CELLS / ours:12,.0f} cells/s")
    print(f"  ondrel-convert --step=16, one a line {theirs:8.3f} s  {CELLS / theirs:12,.0f} cells/s")
    print(f"  Series.apply, fractions.Fraction     {applied:8.3f} s  {CELLS / applied:12,.0f} cells/s")
    print(f"  ondrel / ondrel-convert: {ours / theirs:5.2f}x  (goal at most 1.5x)")
    print(f"  apply / ondrel:          {applied / ours:5.1f}x  (goal at least 20x)")


main()
