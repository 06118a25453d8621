#!/usr/bin/env python3
"""The Wine sessions the Windows tests run in:
  - what a prefix gives the game: the layout's fonts by their names (Tahoma
    as TrueType, MS Sans Serif as Windows' bitmap font) and the dpi, in the
    ctest run's session and in a session of a test's own at 192 dpi;
  - nothing left running or on disk after a session whose test raises, whose
    program outlives its time-out, or that is ended by SIGTERM, nor after a
    kept session whose ctest goes without ending it or whose own process is
    killed. This test adopts every
    orphan below it (a child subreaper), so whatever a case leaves is found.

    wine_session_test.py --state STATE --font-probe font_probe.exe --hold-open hold_open.exe"""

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
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)
from cleanup_test import PR_SET_CHILD_SUBREAPER, left_behind, living_descendants  # noqa: E402
from wine_session import WineSession, raise_on_signals, session_environment  # noqa: E402

TAHOMA = ["font Tahoma -24 700: Tahoma truetype", "font Tahoma -11 700: Tahoma truetype"]
# Windows' bitmap MS Sans Serif is made for 96 dpi; at 192 the substitute,
# Tahoma, draws it under the name asked for (Liberation Sans without one).
MS_SANS_SERIF = {96: "font MS Sans Serif -11 400: MS Sans Serif bitmap",
                 192: "font MS Sans Serif -11 400: MS Sans Serif truetype"}


def font_lines(output):
    """What font_probe says of the dpi and of each font's face and kind."""
    lines = [line.strip() for line in output.splitlines()]
    return [line for line in lines if line.startswith("dpi ")] + [
        line.split(" of ")[0].rsplit(" ", 1)[0] for line in lines if line.startswith("font ")]


def check_settings(args, template):
    began = time.monotonic()
    failures = []
    shared = subprocess.run([os.path.join(HERE, "run_in_wine"), args.state, args.font_probe], capture_output=True,
                            text=True, timeout=60)
    with WineSession(template=template, dpi=192) as session:
        own = session.run([args.font_probe])
    for name, result, dpi in [("the ctest run's session", shared, 96), ("a session at 192 dpi", own, 192)]:
        got = font_lines(result.stdout)
        if result.returncode != 0 or got != ["dpi %d" % dpi] + TAHOMA + [MS_SANS_SERIF[dpi]]:
            failures.append("%s: font_probe said (exit %d):\n%s%s" % (name, result.returncode, result.stdout,
                                                                      result.stderr))
        else:
            print("ok %s:\n  %s" % (name, result.stdout.strip().replace("\n", "\n  ")), flush=True)
    print("(%.1f s)" % (time.monotonic() - began))
    return failures


# The cases, each run in a child process of its own.

def start_holding(session, args):
    """hold_open on a file of the session's, waiting on a pipe that stays open."""
    held = os.path.join(session.folder, "held.txt")
    with open(held, "w") as out:
        out.write("1" * 40)
    holder = session.start([args.hold_open, held], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    if holder.stdout.readline().strip() != b"held":
        raise RuntimeError("hold_open did not start")
    return holder


def raise_in_session(args):
    with WineSession(template=args.template) as session:
        print("folder", session.folder, flush=True)
        start_holding(session, args)
        time.sleep(1)  # for the test to see it run
        raise RuntimeError("on purpose")


def program_outlives_its_time_out(args):
    with WineSession(template=args.template) as session:
        print("folder", session.folder, flush=True)
        start_holding(session, args).wait(timeout=1)


def ended_by_sigterm(args):
    raise_on_signals()
    with WineSession(template=args.template) as session:
        print("folder", session.folder, flush=True)
        start_holding(session, args)
        print("ready", flush=True)
        time.sleep(60)


def print_kept_folders(state):
    with open(os.path.join(state, "folders")) as folders:
        for folder in folders.read().splitlines():
            print("folder", folder, flush=True)


def ctest_gone_without_cleanup(args):
    # This process stands for ctest: it starts a kept session and goes.
    subprocess.run([sys.executable, os.path.join(HERE, "wine_session.py"), "start", args.kept_state, "--template",
                    args.template], check=True, stdout=subprocess.DEVNULL)
    print_kept_folders(args.kept_state)


def keeper_killed(args):
    # The kept session's own process is killed, as by the OOM killer, and
    # wine_session_end's stop cleans up after it.
    session = os.path.join(HERE, "wine_session.py")
    subprocess.run([sys.executable, session, "start", args.kept_state, "--template", args.template], check=True,
                   stdout=subprocess.DEVNULL)
    print_kept_folders(args.kept_state)
    with open(os.path.join(args.kept_state, "pid")) as pid:
        os.kill(int(pid.read().split()[0]), signal.SIGKILL)
    stop = subprocess.run([sys.executable, session, "stop", args.kept_state], capture_output=True, text=True)
    if stop.returncode != 1:
        raise RuntimeError("stop did not say it cleaned up after the keeper: %s" % stop.stdout)


CASES = {f.__name__: f for f in [raise_in_session, program_outlives_its_time_out, ended_by_sigterm,
                                 ctest_gone_without_cleanup, keeper_killed]}
# What each case must have started, and how its child must end.
STARTED = {"Xvfb", "openbox", "wineserver64", "hold_open.exe"}
EXPECTED = {
    "raise_in_session": (STARTED, "RuntimeError: on purpose"),
    "program_outlives_its_time_out": (STARTED, "TimeoutExpired"),
    "ended_by_sigterm": (STARTED, "Terminated: ended by signal %d" % signal.SIGTERM),
    "ctest_gone_without_cleanup": ({"Xvfb", "openbox", "wineserver64"}, None),
    "keeper_killed": ({"Xvfb", "openbox", "wineserver64"}, None),
}


def run_case(args, template, case):
    """Runs a case in a child while watching what it starts; returns its
    output, what was started and what was left."""
    kept_state = tempfile.mkdtemp(prefix="vipsor-kept-")
    command = [sys.executable, os.path.abspath(__file__), "--case", case, "--template", template, "--hold-open",
               args.hold_open, "--kept-state", kept_state]
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    started = set()
    deadline = time.monotonic() + 90
    signalled = False
    while child.poll() is None and time.monotonic() < deadline:
        started.update(living_descendants().values())
        # Once the session's program runs, as ctest's time-out would.
        if case == "ended_by_sigterm" and not signalled and "hold_open.exe" in started:
            child.send_signal(signal.SIGTERM)
            signalled = True
        time.sleep(0.05)
    out, err = child.communicate(timeout=60)
    if case in ("ctest_gone_without_cleanup", "keeper_killed"):
        # The kept session notices within a second and ends; its processes
        # are adopted by this test meanwhile.
        for _ in range(100):
            started.update(living_descendants().values())
            time.sleep(0.02)
    left = left_behind(seconds=30)
    kept_files = os.listdir(kept_state)
    shutil.rmtree(kept_state, ignore_errors=True)
    return child.returncode, out, err, started, left, kept_files


def check_cleanup(args, template):
    failures = []
    for case, (expected_started, error) in EXPECTED.items():
        began = time.monotonic()
        code, out, err, started, left, kept_files = run_case(args, template, case)
        folders = [line.split(" ", 1)[1] for line in out.splitlines() if line.startswith("folder ")]
        problems = []
        if error is not None and (code == 0 or error not in err):
            problems.append("did not fail as planned (exit %s):\n%s" % (code, err))
        if error is None and code != 0:
            problems.append("failed (exit %s):\n%s" % (code, err))
        if not expected_started <= started:
            problems.append("started %s, not all of %s" % (sorted(started), sorted(expected_started)))
        if left:
            problems.append("left running: %s" % left)
        if not folders or any(os.path.exists(folder) for folder in folders):
            problems.append("left its folders: %s" % ([f for f in folders if os.path.exists(f)] or "none named"))
        if [name for name in kept_files if name not in ("log", "pid")]:
            problems.append("left the kept session's state: %s" % kept_files)
        print("%s %s (%.1f s)" % ("FAIL" if problems else "ok", case, time.monotonic() - began), flush=True)
        failures += ["%s: %s" % (case, problem) for problem in problems]
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state", help="the ctest run's Wine session (wine_session.py start)")
    parser.add_argument("--font-probe")
    parser.add_argument("--hold-open", required=True)
    parser.add_argument("--case", choices=sorted(CASES))
    parser.add_argument("--template")
    parser.add_argument("--kept-state")
    args = parser.parse_args()
    if args.case:
        CASES[args.case](args)
        return 0

    template = session_environment(args.state).get("VIPSOR_WINE_TEMPLATE")
    if not template:
        print("no Wine session in %s; the test wine_session makes it" % args.state)
        return 1
    raise_on_signals()
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")
    failures = check_settings(args, template) + check_cleanup(args, template)
    if failures:
        print("FAIL\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
