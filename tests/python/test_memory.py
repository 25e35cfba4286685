"""A call over a million cells holds their answers and nothing more: no copy of the input."""

import subprocess
import sys
import textwrap

PROBE = textwrap.dedent("""
    import resource, sys
    import ondrel
    cells = [f"{i % 97}' {i % 12}-{i % 7}/8\\"" for i in range(10**6)]
    def peak():
        return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
    # Warm up: the interpreter's and the module's own memory is not the call's.
    ondrel.convert(cells[:100000], step=16)
    before = peak()
    answers = ondrel.convert(cells, step=16).answers
    grown = peak() - before
    # Equal answers may share one object: each object counts once.
    distinct = {id(a): a for a in answers}.values()
    held = sys.getsizeof(answers) + sum(sys.getsizeof(a) for a in distinct)
    text = sum(len(c) for c in cells)
    print(grown, held, text)
""")


def test_a_million_cells_hold_their_answers_alone():
    done = subprocess.run([sys.executable, "-c", PROBE], capture_output=True, text=True,
                          check=True)
    grown, held, text = map(int, done.stdout.split())
    # The call's peak growth is its answers, with the allocator's own slack, and stays well below
    # what a copy of the input's text beside them would need.
    assert grown < held + text // 2, (grown, held, text)
