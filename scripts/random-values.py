#!/usr/bin/env python3
# Random values for scripts/same-bytes: usage random-values.py SEED plain|calc COUNT
import random, sys
r = random.Random(int(sys.argv[1]) if len(sys.argv) > 1 else 1)
def num():
    k = r.random()
    if k < 0.3: return str(r.randint(0, 10**r.randint(1, 18)))
    if k < 0.55:
        w = str(r.randint(0, 10**r.randint(0, 9))); f = str(r.randint(0, 10**r.randint(1, 12))).zfill(r.randint(1, 14))
        return (w if r.random() < 0.8 else '') + '.' + f[:18]
    if k < 0.7: return '%d/%d' % (r.randint(0, 10**r.randint(1, 9)), r.randint(0, 10**r.randint(1, 9)))
    if k < 0.8: return '%d %d/%d' % (r.randint(0, 999), r.randint(1, 63), r.choice([2,4,8,16,32,64,100,3,7]))
    if k < 0.9: return "%d' %s\"" % (r.randint(0, 99), r.choice(['3', '3 1/2', '0.25', '11 15/16', '7-1/8']))
    return r.choice(['12.7 mm', '1 m', '3.5 cm', '0.001 mm', '999999999999999999 m', '.000000000000000001', '1/3', '2/3 mm', '-1/2', '-0.5', '+3', '½', '1 ¾', '0', '-0', '1e5', 'x', '', '  5  ', '5\t', '3 7/2'])
def value(calc):
    if calc and r.random() < 0.6:
        parts = [num() for _ in range(r.randint(2, 5))]
        out = parts[0]
        for p in parts[1:]:
            if r.random() < 0.15:  # the operators that may stand without blanks, and a slip
                out += r.choice(['+', '*', '\u00d7', '\u00f7', '-', '/']) + p
            else:
                out += ' ' + r.choice(['+', '-', '*', '/', 'x', '\u2212', '\u00d7']) + ' ' + p
        k = r.random()
        if k < 0.1: out = '(' + out + ') * 3'
        elif k < 0.15: out = r.choice(['-', '+', '']) + '(' + out + ')' + r.choice(['*2', '+1', '/4', ')', ''])
        elif k < 0.2: out = '((' + parts[0] + ' + 1)*(' + out + '))'
        elif k < 0.22: out = '(' + out
        return out
    s = num()
    if r.random() < 0.1: s = '-' + s
    return s
calc = len(sys.argv) > 2 and sys.argv[2] == 'calc'
for _ in range(int(sys.argv[3]) if len(sys.argv) > 3 else 50000): print(value(calc))
