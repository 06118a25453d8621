#!/usr/bin/env python3
"""End-to-end tests of the game in a real X server: real XTest keys in, the
screen read back as pixels and through OCR.

    vipsor_e2e.py --vipsor build/app/vipsor SCENARIO [--shots DIR]
    vipsor_e2e.py --list

Each scenario starts its own Xvfb and ends it, and whatever else it started,
on every path: pass, fail, error or SIGTERM. With --shots (or
VIPSOR_E2E_SHOTS) the screenshots a scenario looks at are kept as PNG files.
A function marked @scenario is one; ctest learns the list from --list."""

import argparse
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game import Game, is_enemy_blue  # noqa: E402
from xsession import TestFailure, XSession, check  # noqa: E402

GREEN = (0, 128, 0)
RED = (255, 0, 0)
MONEY_GREEN = (192, 220, 192)
MAROON = (128, 0, 0)
WATER = (149, 149, 255)

PLAIN = b"1" * 40
HOLE_IN_CELL_1 = b"0" + b"1" * 39
# The conveyor carries the ball from home into the hole in about a second, so
# a test can see the ball at home before the fall begins.
CONVEYOR_INTO_HOLE = b"20" + b"1" * 38
HOLE_IN_CELL_2 = b"10" + b"1" * 38

# The ball's panel and what is on it: the blue strip covers its top four rows,
# so the disc's colour starts four pixels below the panel's Top.
BALL_AREA = (0, 300, 803, 460)
STRIP_HEIGHT = 4
PAUSE = 2.0

shots_folder = None
SCENARIOS = {}


def scenario(function):
    SCENARIOS[function.__name__] = function
    return function


def keep(view, name):
    if shots_folder:
        view.screen.save_png(os.path.join(shots_folder, name + ".png"))


def ball(view, colour=GREEN):
    """The ball panel's Left and Top, found by the colour of its disc."""
    box = view.find(colour, BALL_AREA)
    check(box is not None, "no ball of colour %s on the screen" % (colour,))
    return box[0], box[1] - STRIP_HEIGHT


def wait_for_ball(game, colour, seconds):
    def seen():
        view = game.shot()
        return view if view.find(colour, BALL_AREA) else None
    return game.session.wait_for(seen, seconds, "the ball never turned %s" % (colour,), step=0)


def wait_for_fall(game, seconds=10):
    """Watches the ball until it turns red after being seen green. Returns
    when the last green screenshot was begun, which is before the fall began,
    and the first red view, taken after it began. A fall already under way
    when watching starts is let go by."""
    last_green = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        view = game.shot()
        if view.find(GREEN, BALL_AREA):
            last_green = view.taken_at
        elif last_green is not None and view.find(RED, BALL_AREA):
            return last_green, view
    raise TestFailure("the ball was never seen to fall")


def wait_for_ball_at(game, place, seconds=2.0):
    def there():
        view = game.shot()
        return view if view.find(GREEN, BALL_AREA) and ball(view) == place else None
    try:
        return game.session.wait_for(there, seconds, "", step=0.03)
    except TestFailure:
        raise TestFailure("the ball is at %s, not at %s" % (ball(game.shot()), place))


def enemy_picture_left(view):
    """The leftmost column of the enemy's blue picture; its box Govno starts
    at Left 780, the picture's first blue column lies up to 3 pixels inside."""
    columns = [x for x in range(40, 803) for y in range(386, 401) if is_enemy_blue(view.pixel(x, y))]
    check(columns, "no enemy on the track")
    return min(columns)


def label_text(game, view, box):
    return game.session.ocr(view.screen, view.box(*box))


def check_start_screen_drawn(view):
    """The whole drawing area shows the starting scene, not just what a tick changed."""
    for place, colour, what in [
        ((400, 250), MONEY_GREEN, "the background"),
        ((10, 300), MONEY_GREEN, "the background at the left"),
        ((790, 40), MONEY_GREEN, "the background at the top right"),
        ((400, 470), WATER, "the water"),
        ((30, 410), MAROON, "the block of cell 2"),
        ((790, 410), MAROON, "the block of cell 40"),
    ]:
        check(view.pixel(*place) == colour, "%s at %s is %s, not %s" % (what, place, view.pixel(*place), colour))


LABEL4 = (533, 466, 660, 495)
LABEL3 = (5, 464, 140, 494)


@scenario
def start_screen(vipsor):
    """The window opens where the layout puts it, in its starting state."""
    with XSession() as session, Game(session, vipsor, PLAIN) as game:
        game.wait_for_game_window()
        view = game.shot()
        keep(view, "start")
        check(game.origin == (307, 159, 803, 495), "the drawing area is at %s, not 307,159 803x495" % (game.origin,))
        check_start_screen_drawn(view)
        check(ball(view) == (1, 370), "the ball starts at %s, not at home (1, 370)" % (ball(view),))
        # A tick or two may pass before the screenshot is taken.
        check(780 - 4 * 10 <= enemy_picture_left(view) <= 783, "the enemy is not at its start place")
        text = label_text(game, view, LABEL4)
        check(re.search(r"Po.?etak", text), "the clock label reads %r before the first countdown tick" % text)


@scenario
def moves(vipsor):
    """Right, Left and Up move the ball by their steps; at most one action per tick."""
    with XSession() as session, Game(session, vipsor, PLAIN) as game:
        game.wait_for_game_window()
        wait_for_ball_at(game, (1, 370))
        for keys, place in [
            (["Left"], (1, 370)),  # at the left edge already
            (["Right"], (6, 370)),
            (["Right"], (11, 370)),
            (["Left"], (6, 370)),
            (["Tab"], (6, 370)),  # takes nothing from the window
            (["a", "5", "space", "Return", "Escape", "Down"], (6, 370)),
            (["Right"], (11, 370)),  # the keys above left the focus where it was
            (["Up"], (43, 370)),  # a jump: two 16-pixel hops
        ]:
            session.keys(*keys, delay_ms=150)
            wait_for_ball_at(game, place)
            time.sleep(0.15)  # the next tick opens the latch again

        before = ball(game.shot())[0]
        started = time.monotonic()
        session.keys(*["Right"] * 20, delay_ms=5)
        took = time.monotonic() - started
        time.sleep(0.3)
        steps = (ball(game.shot())[0] - before) / 5
        ticks = took / 0.1 + 2
        check(1 <= steps <= ticks, "20 quick presses over %.2f s made %s steps; allowed 1 to %d" % (took, steps, ticks))

        before = ball(game.shot())[0]
        session.run(["xdotool", "keydown", "Right"])
        time.sleep(1.5)
        session.run(["xdotool", "keyup", "Right"])
        time.sleep(0.2)
        steps = (ball(game.shot())[0] - before) / 5
        check(3 <= steps <= 17, "holding Right for 1.5 s made %s steps; its repeats should make a few" % steps)


@scenario
def fall(vipsor):
    """A fall shows the red ball in the water with its splash for the pause, then the ball is home."""
    with XSession() as session, Game(session, vipsor, HOLE_IN_CELL_2) as game:
        game.wait_for_game_window()
        wait_for_ball_at(game, (1, 370))
        session.keys("Right", "Right", delay_ms=250)
        view = wait_for_ball(game, RED, 3)
        keep(view, "pause")
        check(ball(view, RED) == (11, 420), "the fallen ball is at %s, not at (11, 420)" % (ball(view, RED),))
        check(view.pixel(13, 395) == MONEY_GREEN, "the ball's old place is not redrawn during the pause")
        splash = (11, 450, 45, 463)
        check(view.count_dark(splash) > 15, "no splash text under the fallen ball")
        time.sleep(0.8)
        check(ball(game.shot(), RED) == (11, 420), "the ball did not stay in the water for the pause")
        view = wait_for_ball(game, GREEN, PAUSE + 1)
        view = wait_for_ball_at(game, (1, 370), 0.5)
        check(view.count_dark(splash) == 0, "the splash text stayed after the pause")
        text = label_text(game, view, LABEL3)
        check("LIVES: 2" in text.replace("$", "S"), "the lives label reads %r after a fall" % text)
        keep(view, "after_fall")
        game.alive()


@scenario
def three_falls(vipsor):
    """A hole in cell 1: the first tick drops the ball on a fully drawn window. Three falls take the three
    lives; the tick that then asks for the close still drops the ball with a fourth pause, then the game ends."""
    with XSession() as session, Game(session, vipsor, HOLE_IN_CELL_1) as game:
        game.wait_for_game_window()
        view = wait_for_ball(game, RED, 2)
        paused_at = view.taken_at
        keep(view, "first_pause")
        check_start_screen_drawn(view)
        check(ball(view, RED) == (1, 420), "the fallen ball is at %s, not at (1, 420)" % (ball(view, RED),))
        check(776 <= enemy_picture_left(view) <= 779, "the enemy made other than one step before the first fall")
        text = label_text(game, view, LABEL4)
        check(re.search(r"Po.?etak", text), "the clock label reads %r during the first pause" % text)
        last = view
        while game.process.poll() is None:
            view = game.shot()
            if game.process.poll() is None:
                last = view
            time.sleep(0.05)
        keep(last, "game_over")
        code = game.wait_for_exit(1)
        check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))
        # The first fall comes with the first tick, after the start and before it was seen.
        since_start, since_seen = game.ended_at - game.started_at, game.ended_at - paused_at
        check(since_start >= 4 * PAUSE - 0.1, "the game ended %.1f s after its start" % since_start)
        check(since_seen <= 4 * PAUSE + 1.5, "the game ended %.1f s after the first pause was seen" % since_seen)


@scenario
def key_during_pause(vipsor):
    """Up pressed during the pause of a fall in cell 1 starts a jump before the next tick, which escapes the hole."""
    with XSession() as session, Game(session, vipsor, HOLE_IN_CELL_1) as game:
        game.wait_for_game_window()
        paused_at = wait_for_ball(game, RED, 2).taken_at
        session.keys("Up")
        time.sleep(PAUSE + 1.0 - (time.monotonic() - paused_at))
        view = game.shot()
        keep(view, "after_pause_jump")
        check(view.find(RED, BALL_AREA) is None, "the ball fell again: the tick after the pause came before the key")
        check(ball(view) == (33, 370), "the ball is at %s after its jump, not at (33, 370)" % (ball(view),))
        time.sleep(PAUSE * 2)
        game.alive()


def close_during_pause(vipsor, close, window_manager):
    with XSession(window_manager) as session, Game(session, vipsor, CONVEYOR_INTO_HOLE) as game:
        game.wait_for_game_window()
        before_fall, fallen = wait_for_fall(game)
        close(session, game)
        time.sleep(0.3)
        close(session, game)  # a second request changes nothing
        time.sleep(0.6)
        check(session.visible_windows("Vipsor!!!"), "the window went away during the pause")
        check(ball(game.shot(), RED) is not None, "the pause did not hold after the close request")
        code = game.wait_for_exit(PAUSE + 2)
        check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))
        # The pause began between the last green and the first red screenshot,
        # however late a busy machine took them.
        since_before, since_fallen = game.ended_at - before_fall, game.ended_at - fallen.taken_at
        check(since_before >= PAUSE - 0.1, "the program ended %.2f s after the ball was last at home" % since_before)
        check(since_fallen <= 2 * PAUSE - 0.3, "the program ended %.2f s after the fall was seen" % since_fallen)


def wm_close(session, game):
    session.run(["wmctrl", "-c", "Vipsor!!!"])


def alt_f4(session, game):
    session.keys("alt+F4")


@scenario
def close_button(vipsor):
    """The window manager's close (WM_DELETE_WINDOW) during a pause ends the program after the pause."""
    close_during_pause(vipsor, wm_close, window_manager=True)


@scenario
def close_alt_f4(vipsor):
    """Alt+F4 during a pause ends the program after the pause."""
    close_during_pause(vipsor, alt_f4, window_manager=False)


@scenario
def window_frame(vipsor):
    """Under a window manager: the frame at 307,159, fixed size, no maximise."""
    with XSession(window_manager=True) as session, Game(session, vipsor, PLAIN) as game:
        window = game.wait_for_game_window()
        time.sleep(0.5)
        corner = session.frame_corner(window)
        check(corner == (307, 159), "the frame's corner is at %s, not at 307,159" % (corner,))
        origin = session.client_origin(window)
        check(origin[2:] == (803, 495), "the drawing area is %dx%d" % origin[2:])
        hints = session.run(["xprop", "-id", window, "WM_NORMAL_HINTS", "_NET_WM_ALLOWED_ACTIONS"]).stdout
        check("program specified minimum size: 803 by 495" in hints and
              "program specified maximum size: 803 by 495" in hints, "the size is not fixed:\n" + hints)
        for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            check(action not in hints, "the window manager allows %s:\n%s" % (action, hints))
        check("_NET_WM_ACTION_CLOSE" in hints, "the window cannot be closed:\n" + hints)
        session.run(["xdotool", "windowsize", window, "1000", "700"])
        time.sleep(0.5)
        check(session.client_origin(window)[2:] == (803, 495), "the window could be resized")


def read_clock(game, view):
    text = label_text(game, view, LABEL4)
    match = re.search(r"Vreme:?\s*(\d+)", text)
    check(match, "the clock label reads %r" % text)
    return int(match.group(1))


@scenario
def no_map(vipsor):
    """No map: the error box, titled with the program title, comes before the window; the clock runs behind it."""
    with XSession() as session, Game(session, vipsor, None, executable_name="MY.GAME.EXE") as game:
        box = game.wait_for_window("My")
        opened_at = time.monotonic()
        check(not session.visible_windows("Vipsor!!!"), "the game window is shown with the error box")
        time.sleep(0.5)
        view = session.screenshot()
        if shots_folder:
            view.save_png(os.path.join(shots_folder, "error_box.png"))
        x, y, width, height = session.client_origin(box)
        text = session.ocr(view, (x, y, x + width, y + height), 2)
        check("File not found." in text, "the error box reads %r" % text)
        time.sleep(4.5 - (time.monotonic() - opened_at))
        check(not session.visible_windows("Vipsor!!!"), "the game window appeared behind the error box")
        session.run(["xdotool", "windowfocus", "--sync", box])
        session.keys("Return")
        game.wait_for_game_window(3)
        view = game.shot()
        keep(view, "after_error_box")
        clock = read_clock(game, view)
        check(93 <= clock <= 97, "after 4.5 s behind the box the clock shows %d" % clock)
        check(enemy_picture_left(view) < 780 - 4 * 30, "the enemy did not run behind the box")
        check(view.find(MAROON, (0, 400, 803, 420)) is None, "track blocks exist although the map was missing")


@scenario
def no_map_lives_out(vipsor):
    """Lives lost behind the error box: the window closes at the first tick after OK, with code 0."""
    with XSession() as session, Game(session, vipsor, None) as game:
        box = game.wait_for_window("vipsor")
        # The enemy reaches the ball about every 21 s; the third hit is at about 64 s.
        time.sleep(70)
        game.alive()
        check(not session.visible_windows("Vipsor!!!"), "the game window appeared behind the error box")
        session.run(["xdotool", "windowfocus", "--sync", box])
        session.keys("Return")
        code = game.wait_for_exit(2)
        check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))


@scenario
def no_display(vipsor):
    """Without a display: exit code 1 and a report on stderr, no crash."""
    import subprocess
    import tempfile
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
    for label, env in [("no DISPLAY", base), ("a display nobody serves", dict(base, DISPLAY=":987"))]:
        with tempfile.TemporaryDirectory() as folder:
            result = subprocess.run([vipsor], cwd=folder, env=env, capture_output=True, text=True, timeout=20)
            check(result.returncode == 1, "%s: exit code %s" % (label, result.returncode))
            check(re.search(r"Exception \S+ in module vipsor at [0-9A-F]+\.", result.stderr),
                  "%s: stderr reads %r" % (label, result.stderr))
            check(not os.listdir(folder), "%s: left %s behind" % (label, os.listdir(folder)))


class Terminated(Exception):
    pass


def end_on_signal(number, frame):
    # Raised once, so that the finally blocks and __exit__ methods that end
    # Xvfb, the window manager and the game run; a second signal waits.
    for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(each, signal.SIG_IGN)
    raise Terminated("ended by signal %d" % number)


def main():
    global shots_folder
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true", help="print the scenarios' names, one a line")
    parser.add_argument("--vipsor")
    parser.add_argument("--shots", default=os.environ.get("VIPSOR_E2E_SHOTS"))
    parser.add_argument("scenario", nargs="?", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    if args.list:
        print("\n".join(SCENARIOS))
        return 0
    if not args.vipsor or not args.scenario:
        parser.error("--vipsor and a scenario are needed")
    for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(each, end_on_signal)
    shots_folder = args.shots
    if shots_folder:
        shots_folder = os.path.join(shots_folder, args.scenario)
        os.makedirs(shots_folder, exist_ok=True)
    started = time.monotonic()
    try:
        SCENARIOS[args.scenario](os.path.abspath(args.vipsor))
    except (TestFailure, Terminated) as failure:
        print("FAIL %s: %s" % (args.scenario, failure))
        return 1
    print("ok %s (%.1f s)" % (args.scenario, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
