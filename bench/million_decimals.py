# The one million decimals every ondrel-convert benchmark reads: below 100, up to 6 places, the
# same lines every run (a fixed seed). python3 bench/million_decimals.py OUTPUT
import random
import sys

random.seed(12)
with open(sys.argv[1], "w") as f:
    for _ in range(1_000_000):
        places = random.randint(0, 6)
        f.write(f"{random.randrange(100 * 10**places) / 10**places:.{places}f}\n")
