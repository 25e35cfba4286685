# The values and expressions the ondrel-convert benchmarks generate, for their Python scripts:
# decimals below 100 of up to 6 places, shop values of four forms (decimals, mixed numbers,
# feet and inches, millimetres) and five-operand sums and differences of either kind.


def decimal(rng):
    places = rng.randint(0, 6)
    return f"{rng.randrange(100 * 10**places) / 10**places:.{places}f}"


def shop(rng):
    form = rng.randrange(4)
    if form == 0:
        return decimal(rng)
    if form == 1:
        d = rng.choice([2, 4, 8, 16, 32, 64])
        return f"{rng.randint(0, 99)} {rng.randrange(1, d, 2)}/{d}"
    if form == 2:
        return f"{rng.randint(0, 9)}' {rng.randint(0, 11)}\""
    return f"{rng.randint(1, 999)} mm"


def expression(rng, operand, terms=5):
    """The operands, first the one a plain line would hold, and the expression joining them."""
    values = [operand(rng) for _ in range(terms)]
    return values, values[0] + "".join(f" {rng.choice('+-')} {t}" for t in values[1:])
