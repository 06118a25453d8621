#!/usr/bin/env python3
"""The Windows game under Wine, each scenario in a Wine session of its own
(Xvfb, openbox, a copy of the ctest run's prefix), the game in a folder of
its own with the sample map:
  - keys: Right and Left move the ball by 5 px, Up jumps;
  - a fall, on a map of its own: drawn before its 2000 ms pause, in which
    the game stands still; an Up pressed during it is handled before the
    first waiting tick, which takes off;
  - no map: the box captioned with the program title, the game going on
    behind it, and the window shown after OK;
  - closing: the close box, and the session's end (wineboot --end-session),
    also behind the box, end the game with code 0; a start without its
    pictures reports the error in the "Application Error" box and ends with 1;
  - 10 ticks a second over 10 s, within 2 %;
  - at 192 dpi the client is 2x the scene, each of its pixels 2 by 2.
These run side by side, each in a child process, or one alone:

    game_test.py --state STATE --game vipsor.exe --map mapa.txt --without-pictures EXE [--scenario NAME]"""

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
sys.path.insert(0, os.path.join(HERE, "..", "wine"))
from wine_session import (Terminated, TestFailure, WineSession, check, raise_on_signals,  # noqa: E402
                          session_environment)

TITLE = "Vipsor!!!"
# The program title, from the exe's name: the error boxes' caption.
ERROR_BOX = "vipsor"
SCENE = (803, 495)
BLUE = (0, 0, 255)   # the bar on the ball
RED = (255, 0, 0)    # the ball after a fall
GROUND = (192, 220, 192)


class Game:
    """The game started in its own folder of the session."""

    def __init__(self, session, exe, map_file=None, name="vipsor.exe"):
        self.session = session
        self.folder = tempfile.mkdtemp(prefix="vipsor-game-", dir=session.folder)
        shutil.copy(exe, os.path.join(self.folder, name))
        if map_file:
            shutil.copy(map_file, os.path.join(self.folder, "mapa.txt"))
        self.process = session.start([name], cwd=self.folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)

    def window(self, name=TITLE, seconds=60):
        def shown():
            check(self.process.poll() is None, "the game ended with code %s" % self.process.returncode)
            return (self.session.visible_windows(name) or [None])[0]
        return self.session.x.wait_for(shown, seconds, "no window %r" % name, step=0.05)

    def client(self, window):
        return self.session.x.client_origin(window)

    def exit_code(self, seconds=30):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise TestFailure("the game did not end within %d s" % seconds)


def ball(shot, client):
    """The ball's Left and Top, by the bar along its top edge."""
    x, y = client[0], client[1]
    found = shot.find(BLUE, (x, y + 250, x + SCENE[0], y + 418))
    return None if found is None else (found[0] - x, found[1] - y)


def enemy(shot, client):
    """The enemy's left edge, by its blues on the track's row."""
    for x in range(SCENE[0]):
        red, green, blue = shot.pixel(client[0] + x, client[1] + 392)
        if blue > 150 and red < 120 and green < 160:
            return x
    return None


def keys(args, template):
    with WineSession(template=template) as session:
        game = Game(session, args.game, args.map)
        client = game.client(game.window())
        time.sleep(0.5)
        seen = [ball(session.screenshot(), client)]
        for key in ["Right", "Right", "Right", "Left"]:
            session.keys(key)
            # Two ticks: the next key is let in by the tick after this one.
            time.sleep(0.3)
            seen.append(ball(session.screenshot(), client))
        check(seen == [(1, 370), (6, 370), (11, 370), (16, 370), (11, 370)], "the ball's steps: %s" % seen)
        session.keys("Up")
        tops = []
        for _ in range(10):
            time.sleep(0.03)
            tops.append(ball(session.screenshot(), client))
        time.sleep(0.5)
        landed = ball(session.screenshot(), client)
        check(any(top and top[1] < 370 for top in tops) and landed and landed[1] == 370 and landed[0] > 11,
              "no jump: %s, then %s" % (tops, landed))
        session.x.run(["wmctrl", "-c", TITLE])
        check(game.exit_code() == 0, "closed: exit code %s" % game.process.returncode)
        return "steps %s, a jump up to %d and back down at %d" % (
            [at[0] for at in seen], min(top[1] for top in tops if top), landed[0])


# Where the ball is seen after a fall's pause with Up pressed in it, by how
# many ticks the enemy has stepped since: the key is handled before the first
# waiting tick, which takes off, and the next lands. A key taken after that
# tick would put each of these a tick later.
TAKE_OFF = {1: (17, 360), 2: (33, 370)}


# A hole in the second cell, two steps from the start.
FALL_MAP = "10" + "1" * 38


def fall(args, template):
    with WineSession(template=template) as session:
        track = os.path.join(session.folder, "mapa.txt")
        with open(track, "w") as out:
            out.write(FALL_MAP)
        game = Game(session, args.game, track)
        client = game.client(game.window())
        time.sleep(0.5)
        # Each step is watched for the fall it may lead to, at the next tick,
        # before the next is taken: no key of the walk may come in the pause.
        for _ in range(4):
            session.keys("Right")
            pressed = time.monotonic()
            shot = None
            while shot is None and time.monotonic() - pressed < 0.35:
                shot = session.screenshot()
                if not shot.find(RED, (client[0], client[1] + 420, client[0] + SCENE[0], client[1] + 452)):
                    shot = None
            if shot:
                break
        else:
            raise TestFailure("the ball never fell")
        began = shot.taken_at
        still = enemy(shot, client)
        time.sleep(0.4)
        session.keys("Up")
        # The pause began before the fall was seen: the game stands still
        # until at most 2000 ms after it (and a screenshot's time), then goes on.
        frozen = None
        seen = []
        while time.monotonic() - began < 3.5:
            shot = session.screenshot()
            stepped = still - enemy(shot, client)
            if stepped and frozen is None:
                frozen = shot.taken_at - began
            if stepped > 4 * max(TAKE_OFF):
                break
            if stepped:
                seen.append((stepped // 4 if stepped % 4 == 0 else stepped / 4, ball(shot, client)))
        check(frozen is not None and 1.3 < frozen <= 2.3, "the pause: the enemy moved again after %s s" % frozen)
        check(seen and all(TAKE_OFF.get(ticks) == at for ticks, at in seen),
              "the Up of the pause: the ball, by the enemy's ticks since, at %s, not %s" % (seen, TAKE_OFF))
        frames = ", ".join("%s ticks: ball at %s in %d frames" % (ticks, at, seen.count((ticks, at)))
                           for ticks, at in sorted(set(seen)))
        return "the enemy stood %.2f s after the fall was seen; the Up of the pause, by the enemy's ticks since: " \
               "%s" % (frozen, frames)


def missing_map(args, template):
    with WineSession(template=template) as session:
        game = Game(session, args.game)
        box = game.window(ERROR_BOX)
        check(not session.visible_windows(TITLE), "the game window came before the box")
        opened = time.monotonic()
        time.sleep(3)
        session.x.run(["xdotool", "windowactivate", "--sync", box])
        session.keys("Return")
        client = game.client(game.window())
        open_for = time.monotonic() - opened
        time.sleep(0.2)
        where = enemy(session.screenshot(), client)
        # 4 px a tick from 780: the ticks went on behind the box.
        check(where is not None and where <= 780 - 4 * 10 * (open_for - 0.5),
              "the enemy at %s after %.1f s behind the box" % (where, open_for))
        session.x.run(["wmctrl", "-c", TITLE])
        check(game.exit_code() == 0, "closed: exit code %s" % game.process.returncode)
        return "box %r; after %.1f s behind it the enemy was at %d" % (ERROR_BOX, open_for, where)


def endings(args, template):
    results = []
    with WineSession(template=template) as session:
        game = Game(session, args.game, args.map)
        game.window()
        time.sleep(0.5)
        session.run(["wineboot", "--end-session"], timeout=60)
        results.append("end of session: %d" % game.exit_code())
        check(game.process.returncode == 0, results[-1])
    with WineSession(template=template) as session:
        game = Game(session, args.game)
        game.window(ERROR_BOX)
        session.run(["wineboot", "--end-session"], timeout=60)
        results.append("end of session behind the box: %d" % game.exit_code())
        check(game.process.returncode == 0, results[-1])
    with WineSession(template=template) as session:
        game = Game(session, args.without_pictures)
        box = game.window("Application Error")
        check(not session.visible_windows(TITLE), "a game window beside the fatal report")
        session.x.run(["xdotool", "windowactivate", "--sync", box])
        session.keys("Return")
        results.append("no pictures: %d" % game.exit_code())
        check(game.process.returncode == 1, results[-1])
    return ", ".join(results)


def ticks(args, template):
    with WineSession(template=template) as session:
        game = Game(session, args.game, args.map)
        client = game.client(game.window())
        time.sleep(0.5)
        first = session.screenshot()
        time.sleep(10 - (time.monotonic() - first.taken_at))
        last = session.screenshot()
        rate = (enemy(first, client) - enemy(last, client)) / 4 / (last.taken_at - first.taken_at)
        check(abs(rate - 10) <= 0.2, "%.2f ticks a second" % rate)
        return "%.2f ticks a second" % rate


def high_dpi(args, template):
    with WineSession(template=template, dpi=192, screen=(2560, 1600)) as session:
        game = Game(session, args.game, args.map)
        client = game.client(game.window())
        check(tuple(client[2:]) == (2 * SCENE[0], 2 * SCENE[1]), "the client at 192 dpi: %s" % (client[2:],))
        time.sleep(0.5)
        shot = session.screenshot()
        # Shapes and pictures: every scene pixel 2 by 2; the text, drawn at
        # 2x in a font of twice the height, lies below.
        split = 0
        for y in range(0, 2 * 440, 2):
            for x in range(0, 2 * SCENE[0], 2):
                corner = shot.pixel(client[0] + x, client[1] + y)
                if any(shot.pixel(client[0] + x + dx, client[1] + y + dy) != corner
                       for dx, dy in ((1, 0), (0, 1), (1, 1))):
                    split += 1
        check(split == 0, "%d scene pixels not drawn 2 by 2" % split)
        check(shot.pixel(client[0] + 1400, client[1] + 600) == GROUND, "no scene on the client")
        return "client %dx%d, every pixel 2 by 2" % tuple(client[2:])


SCENARIOS = [keys, fall, missing_map, endings, ticks, high_dpi]
BY_NAME = {scenario.__name__: scenario for scenario in SCENARIOS}
PR_SET_PDEATHSIG = 1


def run_one(name, args, template):
    began = time.monotonic()
    try:
        print("ok %s: %s (%.1f s)" % (name, BY_NAME[name](args, template), time.monotonic() - began), flush=True)
        return 0
    except TestFailure as failure:
        print("FAIL %s: %s" % (name, failure), flush=True)
        return 1


def end_with_parent():
    """In a child: SIGTERM, which ends its sessions, once its parent has gone."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def run_all(names, arguments, at_once):
    """Each scenario in a child process of its own, at_once of them at a time;
    their outputs in the order they end."""
    waiting = list(names)
    running = []
    failures = 0
    try:
        while waiting or running:
            while waiting and len(running) < at_once:
                name = waiting.pop(0)
                output = tempfile.TemporaryFile()
                child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--scenario", name] + arguments,
                                         stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                         preexec_fn=end_with_parent)
                running.append((child, output))
            for child, output in list(running):
                if child.poll() is None:
                    continue
                running.remove((child, output))
                output.seek(0)
                sys.stdout.write(output.read().decode(errors="replace"))
                sys.stdout.flush()
                output.close()
                failures += child.returncode != 0
            time.sleep(0.1)
    except Terminated:
        print("FAIL ended by a signal", flush=True)
        for child, _ in running:
            child.terminate()
        for child, _ in running:
            child.wait()
        return 1
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--map", required=True)
    parser.add_argument("--without-pictures")
    parser.add_argument("--scenario", choices=sorted(BY_NAME), help="this one only; by default all")
    parser.add_argument("--at-once", type=int, default=max(1, (os.cpu_count() or 1) // 2),
                        help="how many scenarios run at a time, each in its own session (half the CPUs)")
    args = parser.parse_args()
    raise_on_signals()
    template = session_environment(args.state).get("VIPSOR_WINE_TEMPLATE")
    if not template:
        print("FAIL no Wine session in %s; the test wine_session makes it" % args.state)
        return 1
    if args.scenario:
        try:
            return run_one(args.scenario, args, template)
        except Terminated:
            print("FAIL %s: ended by a signal" % args.scenario)
            return 1
    if not args.without_pictures:
        parser.error("--without-pictures is needed for the scenario endings")
    arguments = [part for name, value in vars(args).items() if value is not None and name not in ("scenario", "at_once")
                 for part in ("--" + name.replace("_", "-"), str(value))]
    return run_all([scenario.__name__ for scenario in SCENARIOS], arguments, args.at_once)


if __name__ == "__main__":
    sys.exit(main())
