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
from game import ClientView, Game, is_enemy_blue  # noqa: E402
from xsession import TestFailure, XSession, check  # noqa: E402

GREEN = (0, 128, 0)
RED = (255, 0, 0)
MONEY_GREEN = (192, 220, 192)
BLACK = (0, 0, 0)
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
        check(session.run_ok(["xdotool", "windowsize", window, "1000", "700"]), "xdotool could not ask for a new size")
        time.sleep(0.5)
        check(session.client_origin(window)[2:] == (803, 495), "the window could be resized")


@scenario
def small_screen(vipsor):
    """On a screen too small for the window at 307,159, it opens moved just
    enough to fit, to 0,0 at the least: its title bar and close box on the
    screen."""
    with XSession(window_manager=True, screen=(800, 600)) as session, Game(session, vipsor, PLAIN) as game:
        window = game.wait_for_game_window()
        time.sleep(0.5)
        left, top = session.frame_corner(window)
        origin = session.client_origin(window)
        bottom = origin[1] + origin[3]
        check(left == 0, "the frame's left edge is at %d, not at 0" % left)
        check(top >= 0 and bottom <= 600, "the window reaches from %d to %d on a screen 600 high" % (top, bottom))
        check(top > 0 and 600 - bottom < 20, "the window was moved up more than it needed: %d to %d" % (top, bottom))


SCENE = (803, 495)
FULL_HD = (1920, 1080)


def scene_place(size):
    """The scale and corner at which the scene should lie in a drawing area
    of the given size larger than the scene."""
    scale = min(size[0] // SCENE[0], size[1] // SCENE[1])
    return scale, ((size[0] - SCENE[0] * scale) // 2, (size[1] - SCENE[1] * scale) // 2)


def resize_to(session, game, change, wanted, what):
    """Asks the window manager to change the window's state and waits until
    the drawing area has a size that pleases `wanted`."""
    session.run(["wmctrl", "-i", "-r", game.window, "-b", change])
    try:
        game.origin = session.wait_for(lambda: (lambda o: o if wanted(o[2:]) else None)(
            session.client_origin(game.window)), 10, "")
    except TestFailure:
        raise TestFailure("%s: the drawing area is %dx%d" % ((what,) + session.client_origin(game.window)[2:]))
    return game.origin[2:]


def not_black(view, box):
    """The first pixel in a box of the drawing area that is not black, or None."""
    screen = view.screen
    left, top, right, bottom = view.box(*box)
    for y in range(top, bottom):
        row = screen.pixels[3 * (y * screen.width + left):3 * (y * screen.width + right)]
        if row.count(0) != len(row):
            at = next(i for i, byte in enumerate(row) if byte) // 3
            return (left + at - view.x, y - view.y)
    return None


def scaled_ball(view, scale, corner):
    """The ball's Left and Top on the scene, found at the scale."""
    left, top, right, bottom = BALL_AREA
    box = view.find(GREEN, (corner[0] + left * scale, corner[1] + top * scale, corner[0] + right * scale,
                            corner[1] + bottom * scale))
    check(box is not None, "no ball on the scaled scene")
    return (box[0] - corner[0]) / scale, (box[1] - corner[1]) / scale - STRIP_HEIGHT


def scene_problem(view, size, normal):
    """What is wrong with the scene at a larger size, or None: it must lie
    whole and centred at a whole-number scale, black all around it, and its
    track rows must be the normal ones with every pixel made scale by scale."""
    scale, (x0, y0) = scene_place(size)
    right, bottom = x0 + SCENE[0] * scale, y0 + SCENE[1] * scale
    for box in [(0, 0, size[0], y0), (0, bottom, size[0], size[1]), (0, y0, x0, bottom), (right, y0, size[0], bottom)]:
        spot = not_black(view, box)
        if spot:
            return "%s around the scene's box %s is %s, not black" % (spot, (x0, y0, right, bottom), view.pixel(*spot))
    # The water reaches past the scene's right edge and is cut there.
    for x, y in [(0, 0), (SCENE[0] - 1, 300), (SCENE[0] - 1, SCENE[1] - 1), (0, SCENE[1] - 1)] + [
            (x, y) for y in range(401, 418, 4) for x in range(0, SCENE[0], 3)]:
        for dx in range(scale):
            for dy in range(scale):
                seen = view.pixel(x0 + x * scale + dx, y0 + y * scale + dy)
                if seen != normal.pixel(x, y):
                    return "scene pixel %s shows %s at %dx, not %s" % ((x, y), seen, scale, normal.pixel(x, y))
    return None


def wait_for_scene(game, size, normal, name):
    problems = []

    def right():
        view = game.shot()
        problems[:] = [scene_problem(view, size, normal)]
        return view if problems[0] is None else None
    try:
        view = game.session.wait_for(right, 5, "", step=0.1)
    except TestFailure:
        keep(game.shot(), name)
        raise TestFailure("%s at %dx%d: %s" % (name, size[0], size[1], problems[0]))
    keep(view, name)
    return view


# Rows of the drawing area that hold nothing that moves on its own: the
# track's blocks, the water, and the lives label.
STILL_ROWS = [(0, 401, 803, 464), (0, 464, 300, 495)]


def first_difference(view, other, box):
    """The first pixel of a box of the drawing area where two views differ,
    with both colours, or None."""
    left, top, right, bottom = box
    for y in range(top, bottom):
        for x in range(left, right):
            if view.pixel(x, y) != other.pixel(x, y):
                return (x, y), view.pixel(x, y), other.pixel(x, y)
    return None


@scenario
def forced_sizes(vipsor):
    """Under fluxbox, fullscreen and maximise show the scene whole at 2x,
    keys move the ball on it by the scaled step, and back at the normal size
    it is exactly as before."""
    with XSession("fluxbox", screen=FULL_HD) as session, Game(session, vipsor, PLAIN) as game:
        game.wait_for_game_window()
        # The first ticks write the lives label.
        time.sleep(0.5)
        normal = wait_for_ball_at(game, (1, 370))
        keep(normal, "normal")
        check(game.origin[2:] == SCENE, "the drawing area is %dx%d at start" % game.origin[2:])

        size = resize_to(session, game, "add,fullscreen", lambda size: size == FULL_HD, "fullscreen")
        view = wait_for_scene(game, size, normal, "fullscreen")
        scale, corner = scene_place(size)
        check(scale == 2, "fullscreen on 1920x1080 gives the scale %d" % scale)
        check(scaled_ball(view, scale, corner) == (1, 370), "the ball is not at home on the fullscreen scene")
        # On the screen, in screen pixels.
        disc_left = lambda v: v.find(GREEN, (0, 0) + size)[0]
        before = disc_left(view)
        session.keys("Right")
        moved = session.wait_for(lambda: (lambda v: v if disc_left(v) != before else None)(game.shot()), 2,
                                 "Right did not move the ball on the fullscreen scene")
        keep(moved, "fullscreen-right")
        check(disc_left(moved) - before == 5 * scale,
              "Right moved the ball %d screen pixels at %dx, not %d" % (disc_left(moved) - before, scale, 5 * scale))

        resize_to(session, game, "remove,fullscreen", lambda size: size == SCENE, "out of fullscreen")
        # fluxbox leaves room for its tool bar.
        size = resize_to(session, game, "add,maximized_vert,maximized_horz",
                         lambda size: size[0] >= 2 * SCENE[0] and size[1] >= 2 * SCENE[1], "maximised")
        view = wait_for_scene(game, size, normal, "maximised")
        scale, corner = scene_place(size)
        check(scaled_ball(view, scale, corner) == (6, 370), "the ball is not one step on on the maximised scene")

        resize_to(session, game, "remove,maximized_vert,maximized_horz", lambda size: size == SCENE, "restored")
        session.keys("Left")
        back = wait_for_ball_at(game, (1, 370))
        keep(back, "back")
        # The same moment without the detour: the ball at home, the track as it was.
        rows = STILL_ROWS + [(0, 366, 60, 401)]
        differences = []

        def same():
            view = game.shot()
            differences[:] = [first_difference(view, normal, box) for box in rows]
            return view if not any(differences) else None
        try:
            session.wait_for(same, 2, "", step=0.1)
        except TestFailure:
            keep(game.shot(), "back-differs")
            raise TestFailure("back at the normal size, the track and the ball are not as before: %s" % [
                d for d in differences if d])
        hints = session.run(["xprop", "-id", game.window, "WM_NORMAL_HINTS"]).stdout
        check("program specified maximum size: 803 by 495" in hints, "the size is no longer fixed:\n" + hints)
        game.alive()
        check(game.errors() == "", "the game wrote: %s" % game.errors())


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
        time.sleep(max(0, 4.5 - (time.monotonic() - opened_at)))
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
    for label, env, message in [
        ("no DISPLAY", base, "No display to show the game window on (DISPLAY is not set)"),
        ("a display nobody serves", dict(base, DISPLAY=":987"), "Cannot connect to the display :987"),
    ]:
        with tempfile.TemporaryDirectory() as folder:
            result = subprocess.run([vipsor], cwd=folder, env=env, capture_output=True, text=True, timeout=20)
            check(result.returncode == 1, "%s: exit code %s" % (label, result.returncode))
            check(re.fullmatch(r"Exception EOSError in module vipsor at [0-9A-F]{16}\.\n%s\.\n" % re.escape(message),
                               result.stderr), "%s: stderr reads %r" % (label, result.stderr))
            check(not os.listdir(folder), "%s: left %s behind" % (label, os.listdir(folder)))


@scenario
def end_of_session(vipsor):
    """Each signal by which the session ends, sent twice during a pause, ends the program after the pause,
    with code 0."""
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        # A signal ignored here, as in a job started in the background, would stay ignored in the game.
        if signal.getsignal(number) == signal.SIG_IGN:
            signal.signal(number, signal.default_int_handler if number == signal.SIGINT else signal.SIG_DFL)
        try:
            close_during_pause(vipsor, lambda session, game: game.process.send_signal(number), window_manager=False)
        except TestFailure as failure:
            raise TestFailure("%s: %s" % (number.name, failure))


def signal_caught(pid, number=signal.SIGTERM):
    """Whether the process has a handler of its own for the signal yet."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("SigCgt:"):
                return bool(int(line.split()[1], 16) & (1 << (number - 1)))
    return False


class PipeFile:
    """A named pipe that stands in for a file the game reads while it starts. Each time the game opens it, the game
    waits to read until `on_open` (given the number of the open, from 1) has run; then it reads `content` and the end of
    the file."""

    def __init__(self, folder, name, content, on_open):
        import threading
        self.path = os.path.join(folder, name)
        os.mkfifo(self.path)
        self.content, self.on_open, self.opens = content, on_open, 0
        self.reader = None
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self._serve, daemon=True)

    def start(self, reader):
        self.reader = reader
        self.thread.start()

    def _held_open(self):
        try:
            return any(os.readlink("/proc/%d/fd/%s" % (self.reader.pid, fd)) == self.path
                       for fd in os.listdir("/proc/%d/fd" % self.reader.pid))
        except OSError:
            return False

    def _serve(self):
        while not self.stopped.is_set() and self.reader.poll() is None:
            try:
                # Opens only while a reader has it open, which the game's open then completes.
                fd = os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
            except OSError:
                time.sleep(0.001)
                continue
            self.opens += 1
            self.on_open(self.opens)
            time.sleep(0.02)  # the game waits in read() meanwhile
            try:
                os.write(fd, self.content)
            except OSError:
                pass  # the game has gone
            os.close(fd)
            while self._held_open() and not self.stopped.is_set():
                time.sleep(0.001)

    def stop(self):
        self.stopped.set()
        if self.thread.is_alive():
            self.thread.join(5)


def check_ends_with_code_0(game, moment):
    code = game.wait_for_exit(10)
    check(code == 0, "SIGTERM %s: the game ended with code %s: %s" % (moment, code, game.errors()))


@scenario
def signal_in_start_up(vipsor):
    """SIGTERM at any moment of the start-up ends the game with code 0, as soon as its loop can end: while the
    display is checked, before Qt starts; while Qt connects to the display, before the window exists; while the window
    is made; behind the set-up's error box; just after the window is shown; and 15 to 80 ms after exec, three times
    each. The game is held at the first three moments by files it reads then, named pipes here."""
    import tempfile
    with XSession() as session, tempfile.TemporaryDirectory(prefix="vipsor-pipes-") as folder:
        plain_env = session.env
        # The display's authority file, read by the game's own check of the display and again by Qt; and
        # fontconfig's configuration, read first when the window registers its fonts.
        font_config = b'<?xml version="1.0"?><fontconfig><include>/etc/fonts/fonts.conf</include></fontconfig>'
        for moment, variable, content, at_open in [
            ("before Qt starts", "XAUTHORITY", b"", 1),
            ("while Qt connects to the display", "XAUTHORITY", b"", 2),
            ("while the window is made", "FONTCONFIG_FILE", font_config, 1),
        ]:
            sent = []

            def on_open(number):
                if number == at_open:
                    game.process.send_signal(signal.SIGTERM)
                    sent.append(number)
            pipe = PipeFile(folder, "%s-%d" % (variable.lower(), at_open), content, on_open)
            session.env = dict(plain_env, **{variable: pipe.path})
            try:
                with Game(session, vipsor, PLAIN) as game:
                    pipe.start(game.process)
                    check_ends_with_code_0(game, moment)
                    check(sent, "SIGTERM %s: the game read %s only %d times" % (moment, variable, pipe.opens))
            finally:
                pipe.stop()
                session.env = plain_env

        with Game(session, vipsor, None) as game:
            game.wait_for_window("vipsor")
            game.process.send_signal(signal.SIGTERM)
            check_ends_with_code_0(game, "behind the error box")
        with Game(session, vipsor, PLAIN) as game:
            game.wait_for_game_window()
            game.process.send_signal(signal.SIGTERM)
            check_ends_with_code_0(game, "just after the window is shown")

        for delay_ms in (15, 20, 30, 40, 50, 60, 80):
            for _ in range(3):
                with Game(session, vipsor, PLAIN) as game:
                    time.sleep(max(0.0, game.started_at + delay_ms / 1000 - time.monotonic()))
                    # The dynamic loader's time before main is the system's: on a busy machine it may last longer.
                    session.wait_for(lambda: game.alive() and signal_caught(game.process.pid), 5,
                                     "the game never caught SIGTERM", step=0.001)
                    game.process.send_signal(signal.SIGTERM)
                    check_ends_with_code_0(game, "%d ms after exec" % delay_ms)


@scenario
def x_connection_lost(vipsor):
    """The X server goes away: the program ends at once with code 1 and says why on stderr."""
    with XSession() as session, Game(session, vipsor, PLAIN) as game:
        game.wait_for_game_window()
        xvfb = session.processes[0]
        os.killpg(xvfb.pid, signal.SIGKILL)
        xvfb.wait()
        code = game.wait_for_exit(5)
        check(code == 1, "the game ended with code %s: %s" % (code, game.errors()))
        check("X11 connection broke" in game.errors(), "stderr reads %r" % game.errors())


def wayland_window(shot):
    """Where the game's drawing area lies on a Wayland output, found by its water along the bottom."""
    water = shot.find(WATER, (0, 0, shot.width, shot.height))
    if water is None or (water[2] - water[0] + 1, water[3] - water[1] + 1) != (803, 495 - 418):
        return None
    return water[0], water[1] - 418, 803, 495


@scenario
def wayland_smoke(vipsor):
    """Under a headless Wayland compositor the game draws its window, stays up, and ends on SIGTERM with code 0."""
    from wayland_session import WaylandSession
    with WaylandSession() as session, Game(session, vipsor, PLAIN) as game:
        def drawn():
            shot = session.screenshot()
            game.alive()
            return (shot, wayland_window(shot)) if wayland_window(shot) else None
        shot, game.origin = session.wait_for(drawn, 30, "the game window never showed on the Wayland output")
        check_start_screen_drawn(ClientView(shot, game.origin))
        time.sleep(2)
        shot = session.screenshot()
        check(wayland_window(shot) == game.origin, "the game window moved or went away")
        view = ClientView(shot, game.origin)
        keep(view, "wayland")
        x, y = game.origin[:2]
        if shots_folder:
            shot.save_png(os.path.join(shots_folder, "title_bar.png"), (x - 10, max(y - 40, 0), x + 813, y + 5), 2)
        check(read_clock(game, view) <= 99, "the clock did not run")
        game.process.send_signal(signal.SIGTERM)
        code = game.wait_for_exit(5)
        check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))


@scenario
def wayland_with_x(vipsor):
    """A Wayland session that runs an X server too: the game takes X, where the window opens at its place."""
    from wayland_session import WaylandSession
    with WaylandSession() as wayland, XSession() as session:
        session.env = dict(session.env, WAYLAND_DISPLAY=wayland.env["WAYLAND_DISPLAY"],
                           XDG_RUNTIME_DIR=wayland.env["XDG_RUNTIME_DIR"], XDG_SESSION_TYPE="wayland")
        with Game(session, vipsor, PLAIN) as game:
            game.wait_for_game_window(10)
            check(game.origin == (307, 159, 803, 495), "the drawing area is at %s, not 307,159 803x495" % (game.origin,))


def title_bar_buttons(shot, rows, right):
    """The boxes (left, top, right, bottom) of the buttons that Qt draws at
    the right end of its own title bar, left to right: the runs of dark
    columns in the 120 columns left of right, on the rows among rows that are
    mostly light there, as the bar is (the compositor's panel and the
    background are not)."""
    columns = range(right - 120, right)
    bar = [row for row in rows if sum(min(shot.pixel(column, row)) > 150 for column in columns) > 0.6 * len(columns)]
    dark = [column for column in columns if any(max(shot.pixel(column, row)) < 100 for row in bar)]
    buttons = []
    for column in dark:
        if buttons and column - buttons[-1][2] <= 2:
            buttons[-1][2] = column
        else:
            buttons.append([column, 0, column, 0])
    for button in buttons:
        ink = [row for row in bar if any(max(shot.pixel(c, row)) < 100 for c in range(button[0], button[2] + 1))]
        button[1], button[3] = ink[0], ink[-1]
    return [tuple(button) for button in buttons]


def middle_button(shot, rows, right):
    """The middle one of the three title-bar buttons, maximise or restore, as the point to click."""
    buttons = title_bar_buttons(shot, rows, right)
    check(len(buttons) == 3, "not three title-bar buttons but %s" % (buttons,))
    left, top, right, bottom = buttons[1]
    return str((left + right) // 2), str((top + bottom) // 2)


def scene_shown(shot):
    """Whether the maximised window shows its scene whole at twice its size:
    the background 2 x 803 pixels wide, black on both sides of it, and the
    ball, the track and the water on the screen."""
    screen = (0, 0, shot.width, shot.height)
    background = shot.find(MONEY_GREEN, screen)
    if background is None or background[2] - background[0] + 1 != 2 * 803:
        return False
    middle = (background[1] + background[3]) // 2
    if shot.pixel(background[0] - 1, middle) != BLACK or shot.pixel(background[2] + 1, middle) != BLACK:
        return False
    return all(shot.find(colour, screen) for colour in (GREEN, MAROON, WATER))


@scenario
def wayland_maximise(vipsor):
    """Natively on a Wayland compositor that leaves the title bar to the client, a click on the maximise button
    Qt draws there: the game goes on, shows its scene over the larger window, and ends on SIGTERM with code 0."""
    from wayland_session import WaylandSession
    # Taller than weston's window, so that the pointer can leave it and come back.
    with XSession(screen=(1920, 1200)) as x_session, \
            WaylandSession(x_session, weston_size=(1920, 1080)) as session, Game(session, vipsor, PLAIN) as game:
        def drawn():
            shot = session.screenshot()
            game.alive()
            return (shot, wayland_window(shot)) if wayland_window(shot) else None
        _, area = session.wait_for(drawn, 30, "the game window never showed on the Wayland output")
        # weston sees the pointer only once it has come into its window. Its cursor is then put beside the game's
        # window, where it covers nothing the test looks at.
        beside = 20 if area[0] > 100 else 1900
        x_session.run(["xdotool", "mousemove", "10", "1150", "sleep", "0.2", "mousemove", str(beside), "600", "sleep",
                       "0.2"])
        first, area = session.wait_for(drawn, 10, "the game window went away")
        x_session.run(["xdotool", "mousemove", *middle_button(first, range(area[1] - 30, area[1]), area[0] + area[2]),
                       "sleep", "0.2", "click", "1"])
        def maximised():
            shot = session.screenshot()
            game.alive()
            return shot if scene_shown(shot) else None
        shot = session.wait_for(maximised, 10, "the scene never filled the maximised window")
        keep(ClientView(shot, (0, 0)), "wayland_maximised")
        time.sleep(1)
        game.alive()
        shot = session.screenshot()
        check(scene_shown(shot), "the maximised scene went away")
        # Restored, the window is as it was: its size, and its track to the pixel.
        x_session.run(["xdotool", "mousemove", *middle_button(shot, range(0, 150), shot.width), "sleep", "0.2",
                       "click", "1"])
        shot, restored = session.wait_for(drawn, 10, "the window never came back to its size")
        check(restored[2:] == area[2:], "restored, the drawing area is %s, not %s" % (restored, area))
        before, after = ClientView(first, area), ClientView(shot, restored)
        # A row of the blocks that the enemy's picture does not reach.
        track = [(x, 415) for x in range(803)]
        changed = [(p[0], before.pixel(*p), after.pixel(*p)) for p in track if after.pixel(*p) != before.pixel(*p)]
        check(not changed, "restored, the track row differs at %d places, first %s" % (len(changed), changed[:1]))
        game.alive()
        game.process.send_signal(signal.SIGTERM)
        code = game.wait_for_exit(5)
        check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))
        check(not game.errors(), "stderr reads %r" % game.errors())


@scenario
def wayland_app_id(vipsor):
    """On Wayland the app id is the name of the desktop entry, by which the desktop finds its icon and menu entry."""
    from wayland_session import WaylandSession
    here = os.path.dirname(os.path.abspath(__file__))
    entries = [name for name in os.listdir(os.path.join(here, "..", "..", "assets", "desktop"))
               if name.endswith(".desktop.in")]
    check(len(entries) == 1, "not one desktop entry but %s" % entries)
    wanted = entries[0][:-len(".desktop.in")]
    with WaylandSession() as session:
        # The client's own log of its requests tells the app id.
        session.env = dict(session.env, WAYLAND_DEBUG="1")
        with Game(session, vipsor, PLAIN) as game:
            said = session.wait_for(lambda: game.alive() and re.search(r'set_app_id\("([^"]*)"\)', game.errors()),
                                    30, "the game set no app id")
            check(said.group(1) == wanted, "the app id is %r, not %r" % (said.group(1), wanted))


# The rows the ball can stand in, below the hit label that stands 30 pixels
# above it.
BALL_ROWS = (0, 355, 803, 460)
YELLOW = (255, 255, 0)


def shot_until_done(game):
    """A screenshot that also knows when it was done: what it shows was on
    the screen at some moment between taken_at and done_at."""
    view = game.shot()
    view.done_at = time.monotonic()
    return view


def ball_colour(view):
    for colour in (GREEN, RED, YELLOW):
        if view.find(colour, BALL_ROWS):
            return colour
    return None


def wait_for_change(game, before, after, seconds, last_before=None):
    """Screenshots until the ball, seen in colour before, is seen in colour
    after. Returns the last view of before and the first view of after."""
    seen = set()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        view = shot_until_done(game)
        colour = ball_colour(view)
        seen.add(colour)
        if colour == before:
            last_before = view
        elif colour == after and last_before is not None:
            return last_before, view
    raise TestFailure("the ball never turned from %s to %s; seen: %s" % (before, after, seen))


def check_hit_label(view, ball_top):
    """"Mrtav sam!!!" in red, at the ball's Left 1 and 30 pixels above its Top;
    its letters begin 3 rows below the label's Top."""
    ink = view.find(RED, (0, ball_top - 45, 200, ball_top - 5))
    check(ink is not None, "no hit label above the ball")
    check(1 <= ink[0] <= 3 and ink[1] == ball_top - 30 + 3 and ink[2] < 75 and ink[3] <= ball_top - 30 + 12,
          "the hit label's letters stand at %s, not in the label at (1, %d)" % (ink, ball_top - 30))


@scenario
def close_while_mapping(vipsor):
    """A close that comes while the window is still waiting to be mapped ends the program with code 0."""
    import subprocess
    helper = os.environ.get("VIPSOR_CLOSE_ON_MAP", "")
    check(os.access(helper, os.X_OK), "VIPSOR_CLOSE_ON_MAP names no stand-in window manager: %r" % helper)
    with XSession() as session:
        manager = subprocess.Popen([helper], env=session.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   text=True, start_new_session=True)
        session.processes.append(manager)  # ended with the session
        check(manager.stdout.readline().strip() == "ready", "the stand-in window manager did not start")
        with Game(session, vipsor, PLAIN) as game:
            code = game.wait_for_exit(30)
            check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))


def clock_shown(game, seconds=5):
    """A screenshot in which the clock label reads "Vreme: N", and N."""
    def read():
        view = shot_until_done(game)
        match = re.search(r"Vreme:?\s*(\d+)", label_text(game, view, LABEL4))
        return (view, int(match.group(1))) if match else None
    return game.session.wait_for(read, seconds, "the clock label never read \"Vreme: N\"", step=0)


@scenario
def minimised(vipsor):
    """A minimised window keeps running: the clock has moved on when it is shown again."""
    with XSession(window_manager=True) as session, Game(session, vipsor, PLAIN) as game:
        window = game.wait_for_game_window()
        time.sleep(0.5)  # the frame in its place
        game.origin = session.client_origin(window)
        before, clock_before = clock_shown(game)
        session.run(["xdotool", "windowminimize", "--sync", window])
        check(not session.visible_windows("Vipsor!!!"), "the window was not minimised")
        time.sleep(4)
        session.run(["xdotool", "windowactivate", "--sync", window])
        # The window manager brings it back from its icon in a few steps.
        session.wait_for(lambda: session.visible_windows("Vipsor!!!") and session.client_origin(window) == game.origin,
                         5, "the window did not come back to its place")
        after, clock_after = clock_shown(game)
        keep(after, "shown_again")
        # What a screenshot shows may be up to one countdown tick old.
        least = int(after.taken_at - before.done_at) - 1
        check(clock_before - clock_after >= least, "the clock went from %d to %d in %.1f s with the window minimised"
              % (clock_before, clock_after, after.taken_at - before.done_at))
        game.alive()


@scenario
def hit(vipsor):
    """The enemy reaches the ball at home: the ball is yellow and "Mrtav sam!!!" stands 30 pixels above it for
    the 2 s pause, then the ball is green at home and the enemy starts again from the right."""
    with XSession() as session, Game(session, vipsor, PLAIN) as game:
        game.wait_for_game_window()
        # The enemy needs about 20 s from the right edge to cell 1.
        last_green, first_yellow = wait_for_change(game, GREEN, YELLOW, 40)
        keep(first_yellow, "hit")
        place = ball(first_yellow, YELLOW)
        check(place == (1, 370), "the hit ball is at %s, not at home" % (place,))
        check_hit_label(first_yellow, 370)
        last_yellow, first_green = wait_for_change(game, YELLOW, GREEN, PAUSE + 3, first_yellow)
        check_hit_label(last_yellow, 370)
        # The pause began between the last green and the first yellow screenshot.
        shown = first_green.done_at - last_green.taken_at
        check(shown >= PAUSE - 0.1, "the hit was on the screen for only %.2f s" % shown)
        late = first_green.taken_at - first_yellow.done_at
        check(late <= PAUSE + 1.2, "the ball was still yellow %.2f s after the hit was seen" % late)
        check(ball(first_green) == (1, 370), "after the hit the ball is at %s, not at home" % (ball(first_green),))
        check(first_green.find(RED, (0, 320, 200, 355)) is None, "the hit label stayed after the pause")
        check(enemy_picture_left(first_green) >= 740, "the enemy did not start again from the right")
        game.alive()


# The ball falls into the hole of cell 2 at the 11th tick; Up pressed during
# that pause lifts it over the hole onto conveyors that carry it into the hole
# of cell 10 at the 151st tick, when the enemy is in cell 10 too.
FALL_AND_HIT = b"20" + b"2" * 7 + b"0" + b"1" * 30


@scenario
def fall_and_hit(vipsor):
    """A fall and a hit in one tick: the red ball in the water for 2 s, then the yellow ball at home with
    "Mrtav sam!!!" above it for 2 s more."""
    with XSession() as session, Game(session, vipsor, FALL_AND_HIT) as game:
        game.wait_for_game_window()
        wait_for_change(game, GREEN, RED, 10)
        session.keys("Up")
        wait_for_change(game, RED, GREEN, PAUSE + 3)
        last_green, first_red = wait_for_change(game, GREEN, RED, 25)
        keep(first_red, "fall_before_hit")
        check(ball(first_red, RED) == (171, 420), "the ball fell at %s, not into the hole of cell 10 at (171, 420): "
              "Up did not lift it over the first hole" % (ball(first_red, RED),))
        last_red, first_yellow = wait_for_change(game, RED, YELLOW, PAUSE + 3, first_red)
        keep(first_yellow, "hit_after_fall")
        place = ball(first_yellow, YELLOW)
        check(place == (1, 370), "the hit ball is at %s, not at home" % (place,))
        check_hit_label(first_yellow, 370)
        fallen = first_yellow.done_at - last_green.taken_at
        check(fallen >= PAUSE - 0.1, "the fall was on the screen for only %.2f s before the hit" % fallen)
        time.sleep(max(0.0, first_yellow.done_at + 1.0 - time.monotonic()))
        held = shot_until_done(game)
        check(ball_colour(held) == YELLOW,
              "the hit ended %.2f s after it was seen" % (held.taken_at - first_yellow.done_at))
        check_hit_label(held, 370)
        # That was the last life: the next tick closes the window.
        code = game.wait_for_exit(PAUSE + 3)
        check(code == 0, "the game ended with code %s: %s" % (code, game.errors()))
        shown = game.ended_at - last_green.taken_at
        check(shown >= 2 * PAUSE - 0.1, "the game ended %.2f s after the ball was last seen before its fall" % shown)
        late = game.ended_at - first_red.done_at
        check(late <= 2 * PAUSE + 1.2, "the game ended %.2f s after the fall was seen" % late)


# The conveyors carry the ball into the hole of cell 4 at the 51st tick, when
# the clock reads 95, halfway between two countdown ticks.
CONVEYORS_INTO_HOLE_4 = b"222" + b"0" + b"1" * 36


@scenario
def no_period_made_up(vipsor):
    """After the pause of a fall each timer runs once: the enemy makes one 4-pixel step, the clock reads 99 at
    once and 98 a second later, not what the periods of the pause would have made."""
    with XSession() as session, Game(session, vipsor, CONVEYORS_INTO_HOLE_4) as game:
        game.wait_for_game_window()
        # Screenshots only while it runs: reading them takes longer than the pause.
        last_green, first_red = wait_for_change(game, GREEN, RED, 15)
        time.sleep(max(0.0, first_red.done_at + 1.0 - time.monotonic()))
        held = shot_until_done(game)
        _, first_green = wait_for_change(game, RED, GREEN, PAUSE + 3, held)
        soon = [first_green]
        while len(soon) < 3 or time.monotonic() < first_green.done_at + 0.3:
            soon.append(shot_until_done(game))
        time.sleep(max(0.0, first_green.done_at + 1.5 - time.monotonic()))
        later = shot_until_done(game)
        game.alive()
        for name, view in [("pause", first_red), ("after_pause", first_green), ("second_later", later)]:
            keep(view, name)

        enemy = enemy_picture_left(first_red)
        check(ball_colour(held) == RED,
              "the pause ended %.2f s after it was seen" % (held.taken_at - first_red.done_at))
        check(enemy_picture_left(held) == enemy, "the enemy moved during the pause")
        # The pause ended at least 2 s after the last green screenshot began;
        # since then there was time for this many ticks.
        ticks = 1 + max(0, int((first_green.done_at - (last_green.taken_at + PAUSE)) / 0.1))
        steps = (enemy - enemy_picture_left(first_green)) / 4
        check(steps in range(0, ticks + 1), "the enemy made %s steps of 4 pixels by the first frame after the "
              "pause; there was time for %d ticks" % (steps, ticks))
        clock = read_clock(game, first_red)
        check(clock <= 96, "the clock reads %d at the fall" % clock)
        # The first frame may come just before the countdown tick that waited;
        # 98 is due a second after the pause, and no earlier than that.
        clocks = [read_clock(game, view) for view in soon]
        changed = next(((view, c) for view, c in zip(soon, clocks) if c != clock), None)
        check(changed is not None, "the clock still reads %d after the pause" % clock)
        allowed = [99] if changed[0].done_at < last_green.taken_at + PAUSE + 0.9 else [98, 99]
        check(changed[1] in allowed, "after the pause the clock reads %s, then %s" % (clock, clocks))
        ticked = read_clock(game, later)
        # 97 is due 2 s after the pause, which ended after the last green screenshot plus 2 s.
        expected = [98] if later.done_at < last_green.taken_at + 2 * PAUSE - 0.1 else [97, 98]
        check(ticked in expected, "%.1f s after the pause the clock reads %d" % (later.taken_at - first_green.done_at,
                                                                                ticked))


@scenario
def gamepad(vipsor):
    """A gamepad plugged in while the game runs moves the ball on the screen: a D-pad tap one step right, A a
    jump, and a held D-pad repeats after the keyboard's repeat delay, which the game reads from the X server.
    The game with a virtual pad stands in for vipsor; signals plug the pad in and press it."""
    helper = os.environ.get("VIPSOR_PAD_GAME", "")
    check(os.access(helper, os.X_OK), "VIPSOR_PAD_GAME names no game with a virtual pad: %r" % helper)
    with XSession() as session:
        # A delay of 200 ms, not the 660 ms Xvfb starts with.
        check(session.run_ok(["xset", "r", "rate", "200", "25"]), "xset could not set the repeat delay")
        with Game(session, helper, PLAIN) as game:
            game.wait_for_game_window()
            wait_for_ball_at(game, (1, 370))
            game.process.send_signal(signal.SIGUSR1)
            wait_for_ball_at(game, (6, 370), 5)
            # One action between two ticks: the jump waits for the tick that opens the latch again.
            time.sleep(0.2)
            game.process.send_signal(signal.SIGUSR2)
            wait_for_ball_at(game, (38, 370), 3)
            time.sleep(0.5)
            check(ball(game.shot()) == (38, 370), "the ball moved on after the pad was let go")
            # Held for a second: the first step, then one a tick from 200 ms on; with 660 ms, about five steps.
            game.process.send_signal(signal.SIGRTMIN)
            time.sleep(1.5)
            steps = (ball(game.shot())[0] - 38) / 5
            check(7 <= steps <= 11, "holding the D-pad right for 1 s made %s steps, not 7 to 11" % steps)
            game.alive()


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
