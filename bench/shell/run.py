#!/usr/bin/env python3
"""The game's costs against a bare Qt window that does the game's drawing and
no more (bare_window.cpp), measured side by side on one machine.

    bench/shell/run.py BUILD_DIR [--rounds 5] [--starts 6] [--seconds 20]
                                 [--fullscreen-seconds 10]
                                 [--profile-seconds 12] [--no-profile]

Each round runs both programs, in an order rotated from round to round, each
in an X server of its own (Xvfb, no window manager):
  - --starts starts, each timed by start_watch from exec to the window's
    MapNotify, and to the first scene pixel on the screen, with the CPU all
    the program's threads used by then (/proc/PID/task/*/schedstat);
  - one more start that then idles for --seconds: the CPU of the program and
    of the X server over that time, and the program's peak memory (VmHWM).
When the tests' pad_game is built, each round also idles the game with a
virtual gamepad plugged in (SIGUSR1) for the same time, which gives its
idle CPU and memory with a pad; the game alone has none.
Each round also runs the game twice under fluxbox on a 1920x1080 screen, once
at its normal size and once made fullscreen (the scene at 2x), and times its
idle CPU and the X server's over --fullscreen-seconds of each, from the same
moment of play.
Then both programs run under callgrind. One run counts the instructions
from exec to the end of the window's first paintEvent, the dynamic loader
and every thread included, and ends there. Two more collect while the event
loop runs (the ticks, their painting and the event handling between them):
runs of 4 s and of 4 s + --profile-seconds, each ended by Alt+F4; their
difference, per tick, is the steady cost without start-up and exit.

Prints the median and the spread (the middle half, first to third quartile)
of every figure, the ratio of the medians, and the goals, and exits 1 when
one is missed. --rounds 0 gives the profile alone. The defaults take about
ten minutes.

    bench/shell/run.py BUILD_DIR --gate GOALS_FILE [--profile-seconds 12]

counts instructions alone, both programs at once, and exits 1 when a ratio
of the game to the bare window grows more than 5 % past its goal in
GOALS_FILE (lines "figure goal"; the figures are first_paint and tick)."""

import argparse
import concurrent.futures
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from game import Game  # noqa: E402
from xsession import XSession  # noqa: E402

# Where the scene shows its sky in both programs, and the sky's colour.
SKY_PIXEL = ("400", "300", "c0dcc0")
GOALS = {"pixel": 1.05, "first_cpu": 1.05, "idle_cpu": 0.9, "memory": 1.05, "first_paint": 1.0, "instructions": 0.8,
         "allocations": 0.8}
# How far past its goal a ratio of instruction counts may grow in --gate.
GATE_MARGIN = 1.05
LOOP_FUNCTION = "QEventLoop::processEvents*"
# Each program's handler of the 100 ms tick.
TICK_FUNCTIONS = {"game": "vipsor::TForm1::Timer1Timer()", "bare": "(anonymous namespace)::BareWindow::Tick()"}
# Each program's paintEvent of its window, as callgrind matches a function.
PAINT_FUNCTIONS = {"game": "vipsor::SceneWidget::paintEvent*", "bare": "*BareWindow::paintEvent*"}
# Long enough for the glyphs of every digit to be drawn once and cached. The
# profile ends before the enemy first reaches the ball, about 19 s in.
WARM_UP_SECONDS = 4
# pad_game finds its pad and taps it within 1.6 s of the signal.
PAD_SETTLE_SECONDS = 2.5
FULL_HD = (1920, 1080)
# From the window's map to the timing, in both runs: the fullscreen one is
# resized and drawn anew in that time.
FULLSCREEN_SETTLE_SECONDS = 1.5
ALLOCATORS = ("malloc", "calloc", "realloc", "memalign", "posix_memalign", "aligned_alloc")


def schedstat_ms(pid):
    total = 0.0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as stat:
                total += int(stat.read().split()[0]) / 1e6
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


class Started:
    """A program started by start_watch, running until the context ends."""

    def __init__(self, session, watch, program, folder):
        self.watcher = subprocess.Popen([watch, *SKY_PIXEL, program], cwd=folder, env=session.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.watcher.stdout.readline().split()
        if len(line) != 4:
            self.watcher.kill()
            raise RuntimeError("%s did not start" % program)
        self.pid = int(line[0])
        self.map_ms, self.pixel_ms, self.first_cpu_ms = map(float, line[1:])

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.watcher.stdin.close()
        self.watcher.wait(20)
        return False


def measure_round(watch, program, folder, starts, seconds, sample, plug_pad=False):
    with XSession() as session:
        for _ in range(starts):
            with Started(session, watch, program, folder) as started:
                for key in ("map_ms", "pixel_ms", "first_cpu_ms"):
                    sample[key].append(getattr(started, key))
        with Started(session, watch, program, folder) as started:
            if plug_pad:
                os.kill(started.pid, signal.SIGUSR1)
                time.sleep(PAD_SETTLE_SECONDS)
            server = session.processes[0].pid
            cpu0, server0, wall0 = schedstat_ms(started.pid), schedstat_ms(server), time.monotonic()
            time.sleep(seconds)
            cpu1, server1, wall1 = schedstat_ms(started.pid), schedstat_ms(server), time.monotonic()
            sample["memory"].append(peak_rss_kib(started.pid))
        wall_ms = 1000 * (wall1 - wall0)
        sample["idle_cpu"].append(100 * (cpu1 - cpu0) / wall_ms)
        sample["server_cpu"].append(100 * (server1 - server0) / wall_ms)


def measure_fullscreen(program, seconds, sample, fullscreen_first):
    with XSession("fluxbox", screen=FULL_HD) as session:
        for fullscreen in (True, False) if fullscreen_first else (False, True):
            with Game(session, program, b"1" * 40) as game:
                window = game.wait_for_game_window()
                if fullscreen:
                    session.run(["wmctrl", "-i", "-r", window, "-b", "add,fullscreen"])
                    session.wait_for(lambda: session.client_origin(window)[2:] == FULL_HD, 10,
                                     "the game did not go fullscreen")
                time.sleep(FULLSCREEN_SETTLE_SECONDS)
                pid, server = game.process.pid, session.processes[0].pid
                cpu0, server0, wall0 = schedstat_ms(pid), schedstat_ms(server), time.monotonic()
                time.sleep(seconds)
                cpu1, server1, wall1 = schedstat_ms(pid), schedstat_ms(server), time.monotonic()
                game.alive()
            wall_ms = 1000 * (wall1 - wall0)
            size = "2x" if fullscreen else "1x"
            sample["idle_cpu_" + size].append(100 * (cpu1 - cpu0) / wall_ms)
            sample["server_cpu_" + size].append(100 * (server1 - server0) / wall_ms)


def read_profile(path, tick_function):
    """Instructions collected, tick calls and allocation calls in a callgrind
    file. The X library's own allocations, for whatever events and replies
    the server happens to send, are left out: they are the same library in
    both programs and only make the count noisy."""
    names, objects, callee, caller_object = {}, {}, None, ""
    instructions, ticks, allocations = 0, 0, 0
    with open(path) as profile:
        for line in profile:
            match = re.match(r"(c?fn|c?ob)=\((\d+)\)(?: (.*))?", line)
            if match:
                kind, number, name = match.groups()
                table = names if kind.endswith("fn") else objects
                if name:
                    table[number] = name.strip()
                if kind == "ob":
                    caller_object = objects.get(number, "")
                elif kind == "cfn":
                    callee = names.get(number, "")
                continue
            if line.startswith("calls=") and callee is not None:
                calls = int(line.split("=")[1].split()[0])
                if callee == tick_function:
                    ticks += calls
                elif callee in ALLOCATORS and "libxcb" not in caller_object:
                    allocations += calls
                callee = None
            elif line.startswith("totals:") or line.startswith("summary:"):
                instructions = int(line.split()[1])
    return instructions, ticks, allocations


def profile_run(program, folder, title, tick_function, seconds):
    out = tempfile.mktemp(prefix="vipsor-callgrind-")
    with XSession() as session:
        process = subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=" + LOOP_FUNCTION,
             program], cwd=folder, env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            session.wait_for(lambda: session.visible_windows(title), 120, "%s showed no window" % program)
            time.sleep(seconds)
            windows = session.visible_windows(title)
            session.run(["xdotool", "windowfocus", str(windows[0]), "key", "alt+F4"])
            process.wait(60)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    try:
        return read_profile(out, tick_function)
    finally:
        os.unlink(out)


def first_paint_instructions(program, folder, paint_function):
    """Instructions from exec to the end of the window's first paintEvent,
    when callgrind writes its first dump; the program is ended then."""
    out = tempfile.mkdtemp(prefix="vipsor-callgrind-")
    dump = os.path.join(out, "start.1")

    def dumped():
        # The totals are the dump's last line.
        try:
            with open(dump, "rb") as profile:
                profile.seek(max(0, os.path.getsize(dump) - 200))
                return b"\ntotals:" in profile.read()
        except FileNotFoundError:
            return False

    try:
        with XSession() as session:
            process = subprocess.Popen(
                ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(out, "start"),
                 "--dump-after=" + paint_function, program], cwd=folder, env=session.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                session.wait_for(lambda: dumped() or process.poll() is not None, 120,
                                 "%s painted nothing" % program)
            finally:
                if process.poll() is None:
                    process.kill()
                process.wait()
        if not dumped():
            raise RuntimeError("%s ended before its first paint" % program)
        return read_profile(dump, None)[0]
    finally:
        shutil.rmtree(out)


def profile(program, folder, title, tick_function, seconds):
    short = profile_run(program, folder, title, tick_function, WARM_UP_SECONDS)
    long = profile_run(program, folder, title, tick_function, WARM_UP_SECONDS + seconds)
    ticks = long[1] - short[1]
    if ticks <= 0:
        raise RuntimeError("%s ticked no more in the longer run" % program)
    # A profile without its totals would read as no cost at all, and meet the goal.
    if long[0] <= short[0]:
        raise RuntimeError("%s: the longer run's profile holds no more instructions" % program)
    return {"instructions": (long[0] - short[0]) / ticks, "allocations": (long[2] - short[2]) / ticks,
            "ticks": ticks}


def counts(name, program, folder, title, seconds):
    """Every figure callgrind gives of one program."""
    costs = profile(program, folder, title, TICK_FUNCTIONS[name], seconds)
    costs["first_paint"] = first_paint_instructions(program, folder, PAINT_FUNCTIONS[name])
    return costs


def count_both(programs, folder, seconds, at_once):
    """The counts of each program, the two side by side when at_once."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=2 if at_once else 1) as pool:
        futures = {name: pool.submit(counts, name, program, folder, title, seconds)
                   for name, program, title in programs}
        return {name: future.result() for name, future in futures.items()}


FIGURES = [("map", "exec -> window mapped, ms", "map_ms"), ("pixel", "exec -> first scene pixel, ms", "pixel_ms"),
           ("first_cpu", "CPU before the first pixel, ms", "first_cpu_ms"),
           ("idle_cpu", "CPU over idle play, %", "idle_cpu"), ("server", "X server CPU, %", "server_cpu"),
           ("memory", "peak memory (VmHWM), KiB", "memory")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=5, help="interleaved rounds (default 5)")
    parser.add_argument("--starts", type=int, default=6, help="timed starts per program and round (default 6)")
    parser.add_argument("--seconds", type=float, default=20, help="idle play timed per round (default 20)")
    parser.add_argument("--fullscreen-seconds", type=float, default=10,
                        help="idle play timed at each size, fullscreen against normal; 0 leaves it out (default 10)")
    parser.add_argument("--profile-seconds", type=float, default=12,
                        help="steady play profiled under callgrind, at most 14 (default 12)")
    parser.add_argument("--no-profile", action="store_true", help="leave out the callgrind runs")
    parser.add_argument("--gate", metavar="GOALS_FILE",
                        help="count instructions alone and hold the ratios to the goals in this file")
    args = parser.parse_args()
    if args.profile_seconds > 14:
        parser.error("--profile-seconds: the enemy reaches the ball after about 19 s of play")
    build = os.path.abspath(args.build)
    watch = os.path.join(build, "bench", "shell", "start_watch")
    programs = [("game", os.path.join(build, "app", "vipsor"), "Vipsor!!!"),
                ("bare", os.path.join(build, "bench", "shell", "bare_window"), "Bare window")]
    folder = tempfile.mkdtemp(prefix="vipsor-bench-")
    with open(os.path.join(folder, "mapa.txt"), "wb") as track_map:
        track_map.write(b"1" * 40)

    if args.gate:
        return gate(programs, folder, args.profile_seconds, read_goals(args.gate))

    pad_game = os.path.join(build, "tests", "pad_game")
    runs = [(name, program, args.starts) for name, program, _ in programs]
    if os.access(pad_game, os.X_OK):
        runs.append(("pad", pad_game, 0))
    samples = {name: {key: [] for key in ("map_ms", "pixel_ms", "first_cpu_ms", "idle_cpu", "server_cpu",
                                          "memory")} for name, _, _ in runs}
    fullscreen = {key: [] for key in ("idle_cpu_1x", "idle_cpu_2x", "server_cpu_1x", "server_cpu_2x")}
    for round_number in range(args.rounds):
        turn = round_number % len(runs)
        for name, program, starts in runs[turn:] + runs[:turn]:
            measure_round(watch, program, folder, starts, args.seconds, samples[name], plug_pad=name == "pad")
        if args.fullscreen_seconds > 0:
            measure_fullscreen(programs[0][1], args.fullscreen_seconds, fullscreen, round_number % 2 == 1)
        print("round %d of %d done" % (round_number + 1, args.rounds), file=sys.stderr)

    missed = False
    if args.rounds > 0:
        missed |= report_rounds(samples, args)
        if args.fullscreen_seconds > 0:
            report_fullscreen(fullscreen, args)
    if not args.no_profile:
        missed |= report_profiles(programs, folder, args.profile_seconds)
    return 1 if missed else 0


def report_rounds(samples, args):
    missed = False
    print("%-32s %24s %24s %7s %6s" % ("figure", "game: median [q1-q3]", "bare: median [q1-q3]", "ratio",
                                        "goal"))
    for goal_key, label, key in FIGURES:
        game, bare = samples["game"][key], samples["bare"][key]
        ratio = statistics.median(game) / statistics.median(bare)
        goal = GOALS.get(goal_key)
        verdict = ""
        if goal is not None:
            verdict = "<=%.3gx %s" % (goal, "met" if ratio <= goal else "MISSED")
            missed |= ratio > goal
        print("%-32s %24s %24s %6.2fx %s" % (label, spread(game), spread(bare), ratio, verdict))
    if samples.get("pad", {}).get("idle_cpu"):
        # Reported, with no goal: a pad is polled once a frame while it is plugged in.
        for label, key in [("CPU over idle play, one pad, %", "idle_cpu"),
                           ("X server CPU, one pad, %", "server_cpu"), ("peak memory, one pad, KiB", "memory")]:
            pad, bare = samples["pad"][key], samples["bare"][key]
            print("%-32s %24s %24s %6.2fx" % (label, spread(pad), spread(bare),
                                             statistics.median(pad) / statistics.median(bare)))
    print("(%d rounds; %d starts and %g s of idle play per program and round)" % (
        args.rounds, args.starts + 1, args.seconds))
    return missed


def report_fullscreen(samples, args):
    # Reported, with no goal: the scene is drawn at four times the pixels.
    print("%-32s %24s %24s %7s" % ("fullscreen under fluxbox", "game 2x: median [q1-q3]", "game 1x: median [q1-q3]",
                                    "ratio"))
    for label, key in [("CPU over idle play, %", "idle_cpu"), ("X server CPU, %", "server_cpu")]:
        scaled, normal = samples[key + "_2x"], samples[key + "_1x"]
        print("%-32s %24s %24s %6.2fx" % (label, spread(scaled), spread(normal),
                                         statistics.median(scaled) / statistics.median(normal)))
    print("(%d rounds; %g s of idle play at each size)" % (args.rounds, args.fullscreen_seconds))


INSTRUCTION_FIGURES = [("first_paint", "instructions exec -> first paint", "%.0f"),
                       ("instructions", "instructions per tick", "%.1f"), ("allocations", "allocations per tick", "%.1f")]


def report_profiles(programs, folder, seconds):
    costs = count_both(programs, folder, seconds, at_once=False)
    game, bare = costs["game"], costs["bare"]
    missed = False
    for key, label, form in INSTRUCTION_FIGURES:
        ratio = game[key] / bare[key]
        missed |= ratio > GOALS[key]
        print("%-32s %24s %24s %6.2fx <=%.3gx %s" % (label, form % game[key], form % bare[key], ratio, GOALS[key],
                                                    "met" if ratio <= GOALS[key] else "MISSED"))
    print("(callgrind, %d and %d ticks)" % (game["ticks"], bare["ticks"]))
    return missed


def read_goals(path):
    goals = {}
    with open(path) as lines:
        for line in lines:
            words = line.split("#")[0].split()
            if words:
                name, goal = words
                goals[name] = float(goal)
    if sorted(goals) != ["first_paint", "tick"]:
        raise SystemExit("%s: the goals are first_paint and tick, not %s" % (path, ", ".join(sorted(goals))))
    return goals


def gate(programs, folder, seconds, goals):
    """Holds the instruction ratios within GATE_MARGIN of their goals."""
    costs = count_both(programs, folder, seconds, at_once=True)
    game, bare = costs["game"], costs["bare"]
    failed = False
    for name, key, label in [("first_paint", "first_paint", "instructions exec -> first paint"),
                             ("tick", "instructions", "instructions per tick")]:
        ratio = game[key] / bare[key]
        limit = goals[name] * GATE_MARGIN
        verdict = "held" if ratio <= limit else "FAILED"
        failed |= ratio > limit
        print("%-34s %14.0f %14.0f %6.3fx  goal %.3fx, at most %.3fx: %s" % (
            label, game[key], bare[key], ratio, goals[name], limit, verdict))
    print("(callgrind, %d and %d ticks)" % (game["ticks"], bare["ticks"]))
    return 1 if failed else 0


def spread(values):
    """The median and, as the spread, the middle half of the values (all of
    them when there are fewer than four)."""
    low, high = min(values), max(values)
    if len(values) >= 4:
        low, _, high = statistics.quantiles(values, n=4)
    return "%s [%s-%s]" % tuple(map(figure, (statistics.median(values), low, high)))


def figure(value):
    return "%.0f" % value if abs(value) >= 1000 else "%.4g" % value


if __name__ == "__main__":
    sys.exit(main())
