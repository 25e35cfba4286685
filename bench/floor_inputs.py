# The million-line inputs of bench/convert_floor.sh beside the one million decimals: a cut list
# (five columns, quoted fields, shop-notation and millimetre lengths), five-operand expressions
# in shop notation and millimetres, and one line accepted (1/2) and one rejected (1/2x) a million
# times. The same lines every run (fixed seeds). python3 bench/floor_inputs.py FOLDER
import random
import sys

LINES = 1_000_000
work = sys.argv[1]


def shop(rng):
    form = rng.randrange(4)
    if form == 0:
        places = rng.randint(0, 3)
        return f"{rng.randrange(100 * 10**places) / 10**places:.{places}f}"
    if form == 1:
        d = rng.choice([2, 4, 8, 16, 32, 64])
        return f"{rng.randint(0, 99)} {rng.randrange(1, d, 2)}/{d}"
    if form == 2:
        return f"{rng.randint(0, 9)}' {rng.randint(0, 11)}\""
    return f"{rng.randint(1, 2400)}.{rng.randint(0, 9)} mm"


def csv_field(text):
    return '"' + text.replace('"', '""') + '"' if any(c in text for c in ',"') else text


rng = random.Random(28)
with open(f"{work}/cut-list.csv", "w") as f:
    for i in range(LINES):
        part = rng.choice(["rail", "stile", "shelf", "top, front", "back \"A\"", "leg"])
        fields = [csv_field(part), csv_field(shop(rng)), str(rng.randint(1, 8)),
                  rng.choice(["oak", "maple", "birch ply"]), f"#{i}"]
        f.write(",".join(fields) + "\n")

rng = random.Random(20)
with open(f"{work}/shop-expressions.txt", "w") as f:
    for _ in range(LINES):
        terms = [shop(rng) for _ in range(5)]
        f.write(terms[0] + "".join(f" {rng.choice('+-')} {t}" for t in terms[1:]) + "\n")

for name, line in (("accepted", "1/2\n"), ("rejected", "1/2x\n")):
    with open(f"{work}/{name}.txt", "w") as f:
        f.write(line * LINES)
