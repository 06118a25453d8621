#!/usr/bin/env python3
"""End-to-end runs that go wrong leave nothing running: a scenario that
raises, an X session whose window manager check cannot run (no wmctrl), and
the driver ended by SIGTERM, as ctest's time-out does. This test adopts every
orphan below it (a child subreaper), so whatever a run leaves behind is found.

    cleanup_test.py --vipsor build/app/vipsor"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from game import Game  # noqa: E402
from xsession import XSession  # noqa: E402

PR_SET_CHILD_SUBREAPER = 36


def report_started(processes):
    for process in processes:
        print("started", process.pid, os.path.basename(process.args[0]), flush=True)


def raise_in_scenario(vipsor):
    with XSession(window_manager=True) as session, Game(session, vipsor, b"1" * 40) as game:
        game.wait_for_game_window()
        report_started(session.processes + [game.process])
        raise RuntimeError("on purpose")


def no_wmctrl(vipsor):
    # Xvfb and openbox are found, wmctrl is not: the window manager check
    # fails inside the session's start.
    folder = tempfile.mkdtemp(prefix="vipsor-path-")
    for program in ("Xvfb", "openbox"):
        os.symlink(shutil.which(program), os.path.join(folder, program))
    os.environ["PATH"] = folder
    session = XSession(window_manager=True)
    try:
        with session:
            pass
    finally:
        report_started(session.processes)
        shutil.rmtree(folder)


CASES = {f.__name__: f for f in [raise_in_scenario, no_wmctrl]}


def living_descendants():
    """pid: command name of every process below this one that has not ended."""
    parent_of, name_of = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat_file:
                stat = stat_file.read()
        except OSError:
            continue
        # The name is in parentheses and may hold any character.
        fields = stat[stat.rindex(")") + 2:].split()
        if fields[0] != "Z":
            parent_of[int(entry)] = int(fields[1])
            name_of[int(entry)] = stat[stat.index("(") + 1:stat.rindex(")")]
    found, frontier = {}, {os.getpid()}
    while frontier:
        frontier = {pid for pid, parent in parent_of.items() if parent in frontier and pid not in found}
        found.update({pid: name_of[pid] for pid in frontier})
    return found


def reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def left_behind(seconds=3):
    """What still ran below this test once the run had ended, processes
    being stopped given a moment to go; each is then killed, so that the
    next case starts clean."""
    deadline = time.monotonic() + seconds
    while True:
        reap_orphans()
        left = living_descendants()
        if not left or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    reap_orphans()
    return left


def run_case(vipsor, case):
    """Runs one case in a child; returns the names it started and what it left."""
    result = subprocess.run([sys.executable, os.path.abspath(__file__), "--vipsor", vipsor, "--case", case],
                            capture_output=True, text=True, timeout=90)
    started = [line.split()[2] for line in result.stdout.splitlines() if line.startswith("started ")]
    return result, started, left_behind()


def run_terminated(vipsor):
    """Starts the driver on a long scenario, waits for its Xvfb and game, then
    sends it SIGTERM."""
    driver = subprocess.Popen([sys.executable, os.path.join(HERE, "vipsor_e2e.py"), "--vipsor", vipsor,
                               "no_map_lives_out"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    started = set()
    deadline = time.monotonic() + 60
    while not {"Xvfb", "vipsor"} <= started and time.monotonic() < deadline and driver.poll() is None:
        started.update(living_descendants().values())
        time.sleep(0.05)
    time.sleep(1)  # the game's error box is up by now
    driver.send_signal(signal.SIGTERM)
    output, _ = driver.communicate(timeout=30)
    return driver.returncode, output, sorted(started), left_behind()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vipsor", required=True)
    parser.add_argument("--case", choices=sorted(CASES))
    args = parser.parse_args()
    vipsor = os.path.abspath(args.vipsor)
    if args.case:
        CASES[args.case](vipsor)
        return 0

    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")
    failures = []
    for case, expected, error in [
        ("raise_in_scenario", ["Xvfb", "openbox", "vipsor"], "RuntimeError: on purpose"),
        ("no_wmctrl", ["Xvfb", "openbox"], "FileNotFoundError"),
    ]:
        result, started, left = run_case(vipsor, case)
        if result.returncode == 0 or error not in result.stderr:
            failures.append("%s: did not fail as planned (code %s):\n%s" % (case, result.returncode, result.stderr))
        if sorted(started) != sorted(expected):
            failures.append("%s: started %s, not %s" % (case, started, expected))
        if left:
            failures.append("%s: left running: %s" % (case, left))
    code, output, started, left = run_terminated(vipsor)
    if code != 1 or "ended by signal %d" % signal.SIGTERM not in output:
        failures.append("SIGTERM: the driver ended with code %s:\n%s" % (code, output))
    if not {"Xvfb", "vipsor"} <= set(started):
        failures.append("SIGTERM: the driver started %s, not Xvfb and the game" % started)
    if left:
        failures.append("SIGTERM: left running: %s" % left)

    if failures:
        print("FAIL\n" + "\n".join(failures))
        return 1
    print("ok: nothing left after a raise, a missing wmctrl and SIGTERM")
    return 0


if __name__ == "__main__":
    sys.exit(main())
