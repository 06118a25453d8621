#!/usr/bin/env python3
"""The game's costs against a bare Qt window doing the same drawing, in one
run under Xvfb: CPU over 30 s of idle play, peak memory, and the time from
start to the mapped window.

    bench/shell/run.py BUILD_DIR [--seconds 30] [--starts 5]

Goals: CPU within 1.5x the bare window, memory within 1.3x, start-up within
1.3x. Exits 1 when one is missed."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import XSession  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
GOALS = {"cpu": 1.5, "memory": 1.3, "start": 1.3}


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def start(session, program, title, folder):
    """Starts the program; returns it and the seconds until its window was mapped."""
    started = time.monotonic()
    process = subprocess.Popen([program], cwd=folder, env=session.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while not session.visible_windows(title):
        if process.poll() is not None or time.monotonic() - started > 20:
            raise RuntimeError("%s showed no window" % program)
        time.sleep(0.002)
    return process, time.monotonic() - started


def stop(process):
    process.terminate()
    process.wait()


def measure(session, program, title, seconds, starts):
    folder = tempfile.mkdtemp(prefix="vipsor-bench-")
    with open(os.path.join(folder, "mapa.txt"), "wb") as track_map:
        track_map.write(b"1" * 40)
    start_times = []
    for _ in range(starts):
        process, took = start(session, program, title, folder)
        start_times.append(took)
        stop(process)
    process, _ = start(session, program, title, folder)
    xvfb = session.processes[0].pid
    cpu0, server0, wall0 = cpu_seconds(process.pid), cpu_seconds(xvfb), time.monotonic()
    time.sleep(seconds)
    cpu1, server1, wall1 = cpu_seconds(process.pid), cpu_seconds(xvfb), time.monotonic()
    memory = peak_rss_kib(process.pid)
    stop(process)
    wall = wall1 - wall0
    return {"cpu": 100 * (cpu1 - cpu0) / wall, "server": 100 * (server1 - server0) / wall, "memory": memory,
            "start": statistics.median(start_times), "starts": start_times}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--starts", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    programs = [("game", os.path.join(build, "app", "vipsor"), "Vipsor!!!"),
                ("bare window", os.path.join(build, "bench", "shell", "bare_window"), "Bare window")]
    results = {}
    for name, program, title in programs:
        with XSession() as session:
            results[name] = measure(session, program, title, args.seconds, args.starts)

    print("%-12s %9s %11s %13s %15s" % ("", "CPU %", "Xvfb CPU %", "peak RSS KiB", "start-up ms"))
    for name, r in results.items():
        print("%-12s %9.2f %11.2f %13d %15.1f   (starts: %s)" % (
            name, r["cpu"], r["server"], r["memory"], 1000 * r["start"],
            ", ".join("%.0f" % (1000 * s) for s in r["starts"])))
    game, bare = results["game"], results["bare window"]
    missed = False
    for key, label in [("cpu", "CPU"), ("memory", "memory"), ("start", "start-up")]:
        ratio = game[key] / bare[key] if bare[key] else float("inf")
        ok = ratio <= GOALS[key]
        missed |= not ok
        print("%-9s %.2fx the bare window (goal %.1fx): %s" % (label, ratio, GOALS[key], "met" if ok else "MISSED"))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
