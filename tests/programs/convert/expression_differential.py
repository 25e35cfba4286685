#!/usr/bin/env python3
"""ondrel-convert --calc against Python's fractions: random expressions of shop-notation values,
each evaluated here exactly with its kind (length, bare, ratio) by the table of expression.h, and
the exact result written as one value ("n/d" or "n/d\\"") for ondrel-convert without --calc. The
two answers must be the same bytes, for several modes, roundings and units.

    expression_differential.py ONDREL_CONVERT [COUNT [SEED]]
"""
import random
import subprocess
import sys
from fractions import Fraction

PROGRAM = sys.argv[1]
COUNT = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20)

MM = Fraction(5, 127)  # inches in a millimetre: 1 in = 25.4 mm
UNITS = {"in": Fraction(1), "ft": Fraction(12), "mm": MM, "cm": 10 * MM, "m": 1000 * MM}
LIMIT = 10**18  # the reader's numbers have at most 18 digits


class Kind:
    LENGTH, BARE, RATIO = "length", "bare", "ratio"


class Refused(Exception):
    """A combination the kinds do not allow, or a division by zero: drawn again."""


def decimal_text():
    places = rng.randint(0, 3)
    text = f"{rng.randrange(50 * 10**places) / 10**places:.{places}f}"
    return text, Fraction(text)


def fraction_text():
    q = rng.choice([2, 3, 4, 8, 16, 32, 64, 7])
    p = rng.randrange(1, 2 * q)
    return f"{p}/{q}", Fraction(p, q)


def mixed_text():
    q = rng.choice([2, 4, 8, 16])
    p = rng.randrange(1, q)
    w = rng.randrange(1, 40)
    return f"{w}{rng.choice([' ', '-'])}{p}/{q}", w + Fraction(p, q)


def number_text():
    return rng.choice([decimal_text, fraction_text, mixed_text])()


def operand():
    """(text, value, kind): a length's value in inches, a bare number as written."""
    form = rng.randrange(8)
    if form <= 2:
        text, value = number_text()
        return text, value, Kind.BARE
    if form == 3:
        text, value = number_text()
        return text + rng.choice(['"', " in", "\u2033"]), value, Kind.LENGTH
    if form == 4:
        feet = rng.randrange(1, 12)
        inches, value = number_text()
        joiner = rng.choice([" ", "-", ""])
        return f"{feet}'{joiner}{inches}\"", 12 * feet + value, Kind.LENGTH
    if form == 5:
        return f"{rng.randrange(1, 16)} ft", None, Kind.LENGTH
    text, value = decimal_text()
    unit = rng.choice(["mm", "cm", "m"])
    return f"{text} {unit}", value * UNITS[unit], Kind.LENGTH


def leaf():
    text, value, kind = operand()
    if value is None:  # "N ft"
        value = Fraction(12 * int(text.split()[0]))
    if rng.random() < 0.15:
        text, value = "-" + text, -value
    return ("leaf", text, value, kind)


def tree(depth):
    if depth == 0 or rng.random() < 0.3:
        return leaf()
    return ("op", rng.choice("+-x/"), tree(depth - 1), tree(depth - 1))


def combine(op, a, b, bare_unit):
    (x, ka), (y, kb) = a, b
    if op in "+-":
        if ka == kb:
            kind = ka
        elif Kind.RATIO in (ka, kb) and Kind.LENGTH in (ka, kb):
            raise Refused
        elif Kind.LENGTH in (ka, kb):  # the bare one is in --unit
            kind = Kind.LENGTH
            x = x * bare_unit if ka == Kind.BARE else x
            y = y * bare_unit if kb == Kind.BARE else y
        else:
            kind = Kind.RATIO
        return (x + y if op == "+" else x - y), kind
    if op == "x":
        if ka == kb == Kind.LENGTH:
            raise Refused
        if Kind.LENGTH in (ka, kb):
            kind = Kind.LENGTH
        else:
            kind = Kind.BARE if ka == kb == Kind.BARE else Kind.RATIO
        return x * y, kind
    if y == 0:
        raise Refused
    if kb == Kind.LENGTH:
        if ka == Kind.RATIO:
            raise Refused
        if ka == Kind.BARE:
            x *= bare_unit
        return x / y, Kind.RATIO
    if ka == Kind.LENGTH:
        return x / y, Kind.LENGTH
    return x / y, (Kind.BARE if ka == kb == Kind.BARE else Kind.RATIO)


def evaluate(node, bare_unit):
    if node[0] == "leaf":
        return node[2], node[3]
    _, op, left, right = node
    return combine(op, evaluate(left, bare_unit), evaluate(right, bare_unit), bare_unit)


PRECEDENCE = {"+": 1, "-": 1, "x": 2, "/": 2}
MINUS = ["-", "\u2013", "\u2212"]
TIMES = ["x", "*", "\u00d7"]
DIVIDE = ["/", "\u00f7"]


def render(node, parent=None, right=False):
    """The text, with the parentheses the order needs and now and then one more."""
    if node[0] == "leaf":
        return node[1]
    _, op, left, right_node = node
    spelled = {"+": ["+"], "-": MINUS, "x": TIMES, "/": DIVIDE}[op]
    blanks = " " * rng.randint(1, 2), " " * rng.randint(1, 2)
    text = (render(left, op, False) + blanks[0] + rng.choice(spelled) + blanks[1] +
            render(right_node, op, True))
    needed = parent is not None and (PRECEDENCE[parent] > PRECEDENCE[op] or
                                     (right and PRECEDENCE[parent] == PRECEDENCE[op]))
    if needed or rng.random() < 0.1:
        inside = rng.choice(["", " "])
        text = "(" + inside + text + inside + ")"
    return text


def one_value(value, kind):
    text = f"{value.numerator}/{value.denominator}"
    return text + '"' if kind == Kind.LENGTH else text


def run(arguments, lines):
    done = subprocess.run([PROGRAM, *arguments], input="".join(l + "\n" for l in lines).encode(),
                          capture_output=True, check=False)
    return done.stdout.decode().split("\n")[:-1], done.stderr.decode()


OPTION_SETS = [
    [],
    ["--step=64"],
    ["--decimal=3", "--round=up"],
    ["--limit=16", "--round=down", "--feet"],
    ["--unit=mm", "--step=32"],
    ["--unit=ft", "--feet", "--decimal=2"],
    ["--unit=cm", "--limit=1000", "--round=down"],
]

failures = 0
for options in OPTION_SETS:
    unit = next((o.split("=")[1] for o in options if o.startswith("--unit=")), "in")
    expressions, values, kinds = [], [], []
    while len(expressions) < COUNT // len(OPTION_SETS):
        node = tree(rng.randint(1, 4))
        try:
            value, kind = evaluate(node, UNITS[unit])
        except Refused:
            continue
        if abs(value.numerator) >= LIMIT or value.denominator >= LIMIT:
            continue
        expressions.append(render(node))
        values.append(one_value(value, kind))
        kinds.append(kind)
    got, got_errors = run(["--calc", *options], expressions)
    want, want_errors = run(options, values)
    # A ratio is a number: answered without a unit and without --feet.
    as_number = [o for o in options if not o.startswith("--unit=") and o != "--feet"]
    want_number, _ = run(as_number, values)
    if got_errors or want_errors:
        print(f"{options}: unexpected faults:\n{got_errors}{want_errors}")
        failures += 1
    for i, expression in enumerate(expressions):
        expected = want_number[i] if kinds[i] == Kind.RATIO else want[i]
        if got[i] != expected:
            failures += 1
            if failures <= 20:
                print(f"{options}: {expression!r} ({kinds[i]} {values[i]}): "
                      f"got {got[i]!r}, expected {expected!r}")
print(f"{COUNT // len(OPTION_SETS) * len(OPTION_SETS)} expressions, {failures} differences")
sys.exit(1 if failures else 0)
