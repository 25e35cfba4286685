#!/usr/bin/env python3
"""Listens over AT-SPI, as a screen reader does, to the application named on the command line.

Prints "controls: NAME|NAME|..." with the accessible names of its window's controls once it has
found the answer (the label whose name begins with "Answer"), then "answer: NAME" for each change
of that label's accessible name that an event announces. Ends when its standard input closes.
"""
import sys

import pyatspi
from gi.repository import GLib


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(application_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == application_name:
            return app
    return None


def main():
    application_name = sys.argv[1]
    found = {}

    def on_name_change(event):
        answer = found.get("answer")
        if answer is not None and event.source == answer:
            print("answer: " + event.source.name, flush=True)

    def look():
        app = find(application_name)
        if app is None:
            return True
        nodes = list(walk(app))
        answers = [n for n in nodes
                   if n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Answer")]
        if not answers:
            return True
        found["answer"] = answers[0]
        names = [n.name for n in nodes
                 if n.name and n.getRole() not in (pyatspi.ROLE_APPLICATION, pyatspi.ROLE_FRAME)]
        print("controls: " + "|".join(names), flush=True)
        print("answer: " + answers[0].name, flush=True)
        return False

    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")
    GLib.timeout_add(100, look)
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_HUP | GLib.IO_IN,
                      lambda *args: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
