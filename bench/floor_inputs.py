# The million-line inputs of bench/convert_floor.sh beside the one million decimals: a cut list
# (five columns, quoted fields, shop-notation and millimetre lengths), five-operand expressions
# in shop notation and millimetres, and one line accepted (1/2) and one rejected (1/2x) a million
# times. The same lines every run (fixed seeds). python3 bench/floor_inputs.py FOLDER
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shop_values import expression, shop  # noqa: E402

LINES = 1_000_000
work = sys.argv[1]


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
        f.write(expression(rng, shop)[1] + "\n")

for name, line in (("accepted", "1/2\n"), ("rejected", "1/2x\n")):
    with open(f"{work}/{name}.txt", "w") as f:
        f.write(line * LINES)
