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
These run side by side, each in a child process:

    game_test.py --state STATE --game vipsor.exe --map mapa.txt --without-pictures EXE

One of them, or the start screen, which is run only when asked for: every
pixel as in the frame of a Linux build of the same sources, but in the
labels' boxes, whose sizes under Qt and under Wine it prints:

    game_test.py ... --scenario NAME
    game_test.py ... --label-boxes label_boxes.exe --linux-frames frame_hashes
                     --linux-label-boxes label_boxes --scenario start_screen"""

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
from wine_session import (Screenshot, Terminated, TestFailure, WineSession, check, raise_on_signals,  # noqa: E402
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
        # The ball is in the air for one tick only, which a screenshot of a
        # loaded machine may miss; 32 px on from one key is a jump's alone
        # (a step is 5).
        check(landed == (seen[-1][0] + 32, 370) and all(top and top[1] in (360, 370) for top in tops),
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
        frames = ", ".join("%s ticks: ball at %s in %d frames" % (ticks, at, seen.count((ticks, at)))
                           for ticks, at in sorted(set(seen)))
        check(seen and all(TAKE_OFF.get(ticks) == at for ticks, at in seen),
              "the Up of the pause, by the enemy's ticks since: %s, not %s" % (frames or "no frame", TAKE_OFF))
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


# The start screen's moving parts as the layout places them (left, top,
# width, height), and how far left each tick moves them.
MOVERS = {"Govno": ((780, 386, 15, 15), 4), "Ptica": ((600, 112, 105, 65), 1)}
# The labels the start screen shows, and the captions the ticks and the clock
# of its first second write into them beside the layout's own.
SHOWN_LABELS = {"Label3": ["LIVES: 3"], "Label4": ["Vreme: 99"]}
SKIPPED = 77


class Skipped(Exception):
    pass


def scene_pixels(shot, origin=(0, 0)):
    """The scene's pixels from a screenshot, rows of RGB bytes."""
    x, y = origin[:2]
    return bytearray(b"".join(shot.pixels[3 * ((y + row) * shot.width + x):3 * ((y + row) * shot.width + x + SCENE[0])]
                              for row in range(SCENE[1])))


def move_picture(frame, box, step):
    """Moves a picture's box step pixels left; returns the part it left, as
    (left, top, right, bottom), whose background the frame does not show."""
    left, top, width, height = box
    for y in range(top, top + height):
        row = 3 * y * SCENE[0]
        frame[row + 3 * (left - step):row + 3 * (left - step + width)] = frame[row + 3 * left:row + 3 * (left + width)]
    return (max(left, left + width - step), top, left + width, top + height)


def label_boxes(output):
    """label_boxes' lines as {(label, caption): (font, (left, top, width, height))}."""
    boxes = {}
    for line in output.splitlines():
        name, font, box, caption = line.rstrip("\r").split("\t")
        boxes[name, caption] = (font, tuple(int(n) for n in box.split()))
    return boxes


def run_linux(command, folder):
    result = subprocess.run([os.path.abspath(command[0])] + command[1:], cwd=folder, capture_output=True, timeout=60)
    check(result.returncode == 0, "%s failed (%d): %s" % (command[0], result.returncode,
                                                        result.stderr.decode(errors="replace")))
    return result.stdout


def linux_reference(args, folder):
    """The Linux build's start frame and label boxes, made now."""
    for tool in (args.linux_frames, args.linux_label_boxes):
        check(os.access(tool, os.X_OK), "no %s: build the Linux build first" % tool)
    run_linux([args.linux_frames, "--save", folder], folder)
    ppm = subprocess.run(["convert", os.path.join(folder, "start.png"), "-depth", "8", "ppm:-"], capture_output=True,
                         timeout=30)
    check(ppm.returncode == 0, "convert failed: %s" % ppm.stderr.decode(errors="replace"))
    frame = Screenshot(ppm.stdout, 0)
    check((frame.width, frame.height) == SCENE, "the Linux frame is %dx%d" % (frame.width, frame.height))
    return frame, label_boxes(run_linux([args.linux_label_boxes] + caption_arguments(), folder).decode())


def caption_arguments():
    return [part for name, captions in SHOWN_LABELS.items() for caption in captions for part in (name, caption)]


def text_areas(linux_boxes, wine_boxes):
    """Each shown label's boxes on both systems, for every caption it may
    show, as (label, left, top, right, bottom)."""
    areas = []
    for boxes in (linux_boxes, wine_boxes):
        for (name, _), (_, (left, top, width, height)) in boxes.items():
            if name in SHOWN_LABELS:
                areas.append((name, left, top, left + width, top + height))
    return areas


def text_table(linux_boxes, wine_boxes):
    rows = [("label", "font", "caption", "Linux", "Wine")]
    for key, (font, box) in linux_boxes.items():
        wine = wine_boxes.get(key)
        rows.append((key[0], font, key[1], "%dx%d" % box[2:], "%dx%d" % wine[1][2:] if wine else "-"))
    widths = [max(len(row[column]) for row in rows) for column in range(len(rows[0]))]
    return "\n".join("  " + "  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip()
                     for row in rows)


def differences(expected, shown, areas, vacated):
    """The pixels that differ: how many in each text area, and the others as
    (x, y, expected, shown); the vacated boxes are not compared."""
    in_text = {name: 0 for name, *_ in areas}
    elsewhere = []
    inside = lambda x, y, box: box[0] <= x < box[2] and box[1] <= y < box[3]
    for y in range(SCENE[1]):
        row = slice(3 * y * SCENE[0], 3 * (y + 1) * SCENE[0])
        if expected[row] == shown[row]:
            continue
        for x in range(SCENE[0]):
            at = 3 * (y * SCENE[0] + x)
            if expected[at:at + 3] == shown[at:at + 3] or any(inside(x, y, box) for box in vacated):
                continue
            area = next((name for name, *box in areas if inside(x, y, box)), None)
            if area:
                in_text[area] += 1
            else:
                elsewhere.append((x, y, tuple(expected[at:at + 3]), tuple(shown[at:at + 3])))
    return in_text, elsewhere


def save_frames(frames):
    """Scene frames as PNGs in the working folder, for a failure's message."""
    paths = []
    for name, pixels in frames.items():
        paths.append(os.path.abspath("start_screen-%s.png" % name))
        Screenshot(b"P6 %d %d 255\n" % SCENE + bytes(pixels), 0).save_png(paths[-1])
    return paths


def drawn(shot, client):
    """The screenshot once the window shows the scene: it is mapped first."""
    return shot if enemy(shot, client) is not None else None


def start_screen(args, template):
    """The start screen against the Linux build's frame of the same sources:
    every pixel the same but in the shown labels' boxes, once the enemy and
    the bird are moved by the ticks that have passed."""
    if not args.linux_frames:
        raise Skipped("no Linux frame to compare with: configure the Windows build with "
                      "-DVIPSOR_LINUX_BUILD=<a built Linux build of these sources>, as tools/test does")
    with WineSession(template=template) as session:
        linux, linux_boxes = linux_reference(args, tempfile.mkdtemp(prefix="linux-", dir=session.folder))
        boxes = session.run([args.label_boxes] + caption_arguments())
        check(boxes.returncode == 0, "label_boxes failed (%d): %s" % (boxes.returncode, boxes.stderr))
        wine_boxes = label_boxes(boxes.stdout)
        check(wine_boxes.keys() == linux_boxes.keys(), "label_boxes: Wine's labels %s, Linux's %s" % (
            sorted(wine_boxes), sorted(linux_boxes)))
        game = Game(session, args.game, args.map)
        client = game.client(game.window())
        shot = session.x.wait_for(lambda: drawn(session.screenshot(), client), 10, "the scene was never drawn")
    stepped = enemy(linux, (0, 0)) - enemy(shot, client)
    passed = stepped // 4
    # Further on, the enemy would run over other ground than at its start.
    check(stepped % 4 == 0 and 0 <= passed < 20, "the enemy %d px from its start" % stepped)
    expected = scene_pixels(linux)
    vacated = [move_picture(expected, box, passed * step) for box, step in MOVERS.values()]
    shown = scene_pixels(shot, client)
    in_text, elsewhere = differences(expected, shown, text_areas(linux_boxes, wine_boxes), vacated)
    print("the labels' boxes, Linux (Qt) and Wine (GDI):\n" + text_table(linux_boxes, wine_boxes), flush=True)
    text = ", ".join("%s %d" % item for item in in_text.items())
    if elsewhere:
        saved = save_frames({"expected": expected, "wine": shown})
        xs, ys = [d[0] for d in elsewhere], [d[1] for d in elsewhere]
        raise TestFailure("%d pixels differ outside the text, within %d,%d-%d,%d (x, y, Linux, Wine): %s; in the "
                          "text: %s" % (len(elsewhere), min(xs), min(ys), max(xs), max(ys),
                                        " ".join("%d,%d %s %s" % d for d in elsewhere[:8]), text) +
                          "; the frames: %s" % " ".join(saved))
    unseen = sum((right - left) * (bottom - top) for left, top, right, bottom in vacated)
    return "%d ticks in (%d px the pictures left not compared); every other pixel as on Linux but in the " \
           "labels' boxes, where %s differ" % (passed, unseen, text)


SCENARIOS = [keys, fall, missing_map, endings, ticks, high_dpi]
# Asked for by name only, with the Linux build's tools.
BY_NAME = {scenario.__name__: scenario for scenario in SCENARIOS + [start_screen]}
PR_SET_PDEATHSIG = 1


def run_one(name, args, template):
    began = time.monotonic()
    try:
        print("ok %s: %s (%.1f s)" % (name, BY_NAME[name](args, template), time.monotonic() - began), flush=True)
        return 0
    except Skipped as reason:
        print("skip %s: %s" % (name, reason), flush=True)
        return SKIPPED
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
                failures += child.returncode not in (0, SKIPPED)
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
    parser.add_argument("--label-boxes", help="the Windows build's label_boxes.exe")
    parser.add_argument("--linux-frames", help="a Linux build's frame_hashes, of the same sources")
    parser.add_argument("--linux-label-boxes", help="that build's label_boxes")
    parser.add_argument("--scenario", choices=sorted(BY_NAME), help="this one only; by default all but start_screen")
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
