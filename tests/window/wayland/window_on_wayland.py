#!/usr/bin/env python3
"""Runs the window natively on a headless Wayland compositor and drives it as a user would.

    window_on_wayland.py PROGRAM SCREEN_READER_PROBE

Starts sway's headless back end on a private D-Bus session, as an unprivileged user when run as
root (wlroots refuses root), and runs PROGRAM on it twice: once letting Qt choose the platform
from WAYLAND_DISPLAY alone and once with QT_QPA_PLATFORM=wayland, never with a DISPLAY. Each time
the compositor's virtual keyboard (wtype) solves one value and opens a message box, a screen
reader (the probe, over AT-SPI) reads the answer, and the program's own protocol trace
(WAYLAND_DEBUG=1) shows that the box's toplevel is given the main window's as its parent. The
window is then closed by the compositor and the program must end well, having printed no failure.
Its scratch folder is under TMPDIR, or under /tmp where TMPDIR is closed to that user.
Everything it starts is stopped and everything it writes is removed when it ends. It skips
(exit 77) unless ONDREL_WAYLAND_TESTS=1, which the Wayland stage sets.
"""
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

MAIN_TITLE = "Ondrel  V3"
TIMEOUT = 30.0
# End and backspaces empty the value box, which holds at most 20 characters here.
CLEAR = ["-k", "End"] + ["-k", "BackSpace"] * 20
FAILURES = re.compile(r"Failed to create wl_display|could not connect|Could not load the Qt "
                      r"platform plugin|cannot show the window|no display|[Ee]rror")
TRACE_LINE = re.compile(r"^\[\s*\d+\.\d+\]")
NEW_TOPLEVEL = re.compile(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
ACK_CONFIGURE = re.compile(r"-> xdg_surface@(\d+)\.ack_configure\(")
SET_TITLE = re.compile(r'-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)')
SET_PARENT = re.compile(r"-> xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)")
DESTROY = re.compile(r"-> xdg_toplevel@(\d+)\.destroy\(\)")


class Failed(Exception):
    pass


def wait_for(what, condition):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise Failed(what + " did not happen within %d s" % TIMEOUT)


def toplevels(trace_path):
    """The toplevels the program made, in order, each with its title, its parent's index and
    whether it is mapped (it has taken the compositor's first configure) and still open.

    Object ids are reused once destroyed, so each new id starts a toplevel of its own."""
    made, live, surfaces = [], {}, {}
    with open(trace_path, errors="replace") as trace:
        for line in trace:
            if m := NEW_TOPLEVEL.search(line):
                live[m.group(2)] = surfaces[m.group(1)] = {
                    "index": len(made), "title": None, "parent": None, "open": True,
                    "mapped": False}
                made.append(live[m.group(2)])
            elif (m := ACK_CONFIGURE.search(line)) and m.group(1) in surfaces:
                surfaces[m.group(1)]["mapped"] = True
            elif (m := SET_TITLE.search(line)) and m.group(1) in live:
                live[m.group(1)]["title"] = m.group(2)
            elif (m := SET_PARENT.search(line)) and m.group(1) in live:
                parent = live.get(m.group(2))
                live[m.group(1)]["parent"] = parent["index"] if parent else None
            elif (m := DESTROY.search(line)) and m.group(1) in live:
                live.pop(m.group(1))["open"] = False
    return made


class Session:
    """A headless sway with a D-Bus session, both run as `user`, in a scratch folder of its own."""

    def __init__(self, scratch, user):
        self.scratch, self.user = scratch, user
        self.runtime = os.path.join(scratch, "runtime")
        self.home = os.path.join(scratch, "home")
        for folder in (self.runtime, self.home, os.path.join(scratch, "tmp")):
            os.makedirs(folder, mode=0o700)
        config = os.path.join(scratch, "sway.conf")
        with open(config, "w") as out:
            out.write("output HEADLESS-1 resolution 1600x1200\nxwayland disable\n")
        if user is not None:
            for root, folders, files in os.walk(scratch):
                for name in [root] + [os.path.join(root, f) for f in folders + files]:
                    os.chown(name, user.pw_uid, user.pw_gid)
        self.environment = {
            "PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
            "TMPDIR": os.path.join(scratch, "tmp"), "LC_ALL": "C.UTF-8",
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
        }
        self.processes = []
        with open(os.path.join(scratch, "bus.log"), "w") as log:
            self.bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                   "--address=unix:path=" + os.path.join(self.runtime, "bus")],
                                  stdout=subprocess.PIPE, stderr=log)
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().decode().strip()
        self.sway_log = os.path.join(scratch, "sway.log")
        with open(self.sway_log, "w") as log:
            self.start(["sway", "-c", config], stdout=log, stderr=subprocess.STDOUT,
                       extra={"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
                              "WLR_RENDERER": "pixman"})

        def sockets():
            names = os.listdir(self.runtime)
            display = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return display and ipc and (display[0], os.path.join(self.runtime, ipc[0]))
        display, ipc = wait_for("the compositor's sockets", sockets)
        self.environment.update(WAYLAND_DISPLAY=display, SWAYSOCK=ipc)

    def command(self, words):
        if self.user is None:
            return words
        return ["setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                "--clear-groups", "--"] + words

    def start(self, words, extra=None, **streams):
        streams.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(self.command(words), env={**self.environment, **(extra or {})},
                                   **streams)
        self.processes.append(process)
        return process

    def run(self, words):
        done = subprocess.run(self.command(words), env=self.environment, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=TIMEOUT)
        if done.returncode != 0:
            raise Failed("%s ended with status %d: %s" % (words[0], done.returncode,
                                                          done.stderr.strip()))

    def keys(self, *words):
        # The virtual keyboard exists only while wtype runs: the first pause lets the compositor
        # give it to the focused window before the first key goes.
        self.run(["wtype", "-s", "300"] + list(words))

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def drive(session, program, probe, platform):
    label = "Qt's choice" if platform is None else "QT_QPA_PLATFORM=" + platform
    print("-- the window on Wayland, " + label, flush=True)
    run = "chosen" if platform is None else platform
    name = os.path.basename(program)  # the name a screen reader knows the program by
    copy = os.path.join(session.scratch, run, name)
    os.makedirs(os.path.dirname(copy), mode=0o755)
    shutil.copy(program, copy)
    os.chmod(copy, 0o755)
    trace_path = os.path.join(session.scratch, run + ".trace")
    extra = {"WAYLAND_DEBUG": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    if platform is not None:
        extra["QT_QPA_PLATFORM"] = platform
    with open(trace_path, "w") as trace:
        window = session.start([copy], extra=extra, stdout=trace, stderr=subprocess.STDOUT)
    probe_log = open(os.path.join(session.scratch, run + ".probe.log"), "w")

    def answer_read():
        """The answer as a screen reader finds it on walking the window now ("" until then).

        A fresh probe each time: a name-change event sent before the registry has told the
        program of the probe's listener is lost, so only what the probe reads counts."""
        listener = session.start(["/usr/bin/python3", probe, name], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=probe_log, text=True)
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(listener.stdout), daemon=True)
        reader.start()
        try:
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and reader.is_alive():
                answers = [line.strip() for line in list(lines) if line.startswith("answer: ")]
                if answers:
                    return answers[0]
                time.sleep(0.05)
            return ""
        finally:
            listener.stdin.close()  # the probe ends when its standard input closes
            listener.wait(timeout=10)

    def reads(text):
        return lambda: alive() and text in answer_read()

    def main_window():
        return next((t for t in toplevels(trace_path) if t["title"] == MAIN_TITLE), None)

    def main_window_mapped():
        main = main_window()
        return main and main["mapped"] and main

    def alive():
        if window.poll() is not None:
            raise Failed("the program ended (status %d)" % window.returncode)
        return True

    # The compositor gives the keyboard to the window once it is mapped.
    wait_for("the main window's toplevel to be mapped", lambda: alive() and main_window_mapped())
    wait_for("the start answer read by the screen reader", reads("answer: Answer 0.142857"))

    # One virtual keyboard for the whole of it: each wtype brings a keyboard with a keymap of its
    # own, and the window may still be reading a key by the one before. The pauses are the box's
    # time to open and to take the keyboard.
    session.keys(*CLEAR, "0.75", "-k", "Return", "-s", "1500", *CLEAR, "1/0", "-k", "Return",
                 "-s", "1500", "-k", "Return")
    wait_for("the typed value's answer", reads("answer: Answer 0.750000"))
    print("typed 0.75 and Enter; a screen reader reads: Answer 0.750000", flush=True)
    made = toplevels(trace_path)
    main = main_window()["index"]
    boxes = [t for t in made if t["index"] != main]
    if len(boxes) != 1:
        raise Failed("typed 1/0 and Enter: %d boxes, not one" % len(boxes))
    box = boxes[0]
    if box["parent"] != main:
        raise Failed("the box %r has parent %s, not the main window's toplevel %d"
                     % (box["title"], box["parent"], main))
    print("typed 1/0 and Enter; the box %r is given the main window as parent" % box["title"],
          flush=True)
    if box["open"]:
        raise Failed("Enter did not close the box")
    alive()

    session.run(["swaymsg", "[title=\"%s\"] kill" % MAIN_TITLE])
    status = wait_for("the program's end", lambda: window.poll() is not None and [window.poll()])
    probe_log.close()
    with open(trace_path, errors="replace") as trace:
        printed = [line.rstrip() for line in trace if not TRACE_LINE.match(line)]
    for line in printed:
        print("   | " + line)
    faults = [line for line in printed if FAILURES.search(line)]
    if faults:
        raise Failed("the program printed a failure: " + faults[0])
    if status[0] != 0:
        raise Failed("closed by the compositor, the program ended with status %d" % status[0])
    if "wl_display" not in open(trace_path, errors="replace").read():
        raise Failed("the program did not speak Wayland")
    print("closed by the compositor, the program ended with status 0", flush=True)


def scratch_parent(user):
    """A folder for the scratch folder that `user` can reach: the temporary folder, unless that
    is private to root (a TMPDIR of mode 700, as CI systems and systemd give), then /tmp.

    The kernel is asked, as that user, so ACLs and mount options count too."""
    def reachable(folder):
        return user is None or subprocess.run(
            ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid,
             "--clear-groups", "--", "test", "-x", folder], stdin=subprocess.DEVNULL).returncode == 0
    for folder in (tempfile.gettempdir(), "/tmp"):
        if reachable(folder):
            return folder
    raise Failed("neither %s nor /tmp is open to the user %s" % (tempfile.gettempdir(),
                                                                 user.pw_name))


def main():
    if os.environ.get("ONDREL_WAYLAND_TESTS") != "1":
        print("Wayland test: skipped outside the Wayland stage; scripts/wayland-test runs it")
        return 77
    program, probe = (os.path.realpath(p) for p in sys.argv[1:3])
    user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
    try:
        parent = scratch_parent(user)
    except Failed as failure:
        print("FAILED: %s" % failure)
        return 1
    scratch = tempfile.mkdtemp(prefix="ondrel-wayland-", dir=parent)
    os.chmod(scratch, 0o755)
    session = None
    try:
        # A compositor and a bus of its own for each run, so that no window or screen reader
        # entry of the run before is still about.
        for platform in (None, "wayland"):
            session = Session(os.path.join(scratch, platform or "chosen"), user)
            shutil.copy(probe, os.path.join(session.scratch, "probe.py"))
            os.chmod(os.path.join(session.scratch, "probe.py"), 0o644)
            drive(session, program, os.path.join(session.scratch, "probe.py"), platform)
            session.stop()
    except Failed as failure:
        print("FAILED: %s" % failure)
        for path in sorted(os.listdir(session.scratch)) if session else []:
            if path.endswith((".trace", ".log")):
                print("-- the last of %s:" % path)
                with open(os.path.join(session.scratch, path), errors="replace") as log:
                    lines = log.readlines()
                # Of a trace, its toplevels' requests and what the program printed besides.
                if path.endswith(".trace"):
                    lines = [line for line in lines if "xdg_toplevel" in line or "keyboard" in line
                             or not TRACE_LINE.match(line)]
                print("".join(lines[-40:]))
        return 1
    finally:
        if session:
            session.stop()
        shutil.rmtree(scratch, ignore_errors=True)
    print("-- the window runs natively on Wayland and its box is kept over it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
