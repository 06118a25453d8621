#!/usr/bin/env python3
"""Plays the installed game as a player's desktop starts it: the desktop
entry's Exec run in its Path, under Xvfb with a window manager. The sample
map's blocks must show, the window's WM_CLASS must name the entry's
StartupWMClass, by which the desktop ties the window to its entry, and the
window manager's close must end the game with exit code 0.

    play_installed.py DESKTOP_ENTRY SAMPLE_MAP [--shot PNG]"""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import TestFailure, XSession, check  # noqa: E402

MAROON = (128, 0, 0)
OLIVE = (128, 128, 0)
# Block i covers x = 20i - 19 to 20i and y = 400 to 419 of the drawing area;
# the enemy's picture never reaches below y = 401.
BLOCK_ROW = 415


def desktop_entry(path):
    fields = {}
    with open(path) as entry:
        for line in entry:
            key, _, value = line.rstrip("\n").partition("=")
            fields.setdefault(key, value)
    return fields


def track_faults(shot, x, y, track):
    """How the track at client origin x, y differs from the map's blocks."""
    faults = []
    for cell, character in enumerate(track, start=1):
        wanted = {ord("1"): MAROON, ord("2"): OLIVE}.get(character)
        seen = shot.pixel(x + 20 * cell - 10, y + BLOCK_ROW)
        if wanted and seen != wanted:
            faults.append("cell %d shows %s, not the block %s" % (cell, seen, wanted))
        elif not wanted and seen in (MAROON, OLIVE):
            faults.append("cell %d shows a block where the map has none" % cell)
    return faults


def window_class(session, window):
    """The class part of a window's WM_CLASS, its second string."""
    said = session.run(["xprop", "-id", window, "WM_CLASS"]).stdout
    names = re.findall(r'"([^"]*)"', said)
    check(len(names) == 2, "the window's WM_CLASS reads %r" % said.strip())
    return names[1]


def play(entry_path, sample_map, shot_path):
    entry = desktop_entry(entry_path)
    with open(sample_map, "rb") as map_file:
        track = map_file.read(40)
    # With no block to look for, a window that draws none would pass.
    check(any(cell in b"12" for cell in track), "the sample map has no blocks in its first 40 cells")
    with XSession(window_manager=True) as session, tempfile.TemporaryFile() as errors:
        game = subprocess.Popen(shlex.split(entry["Exec"]), cwd=entry["Path"], env=session.env,
                                stdout=subprocess.DEVNULL, stderr=errors)

        def said():
            errors.seek(0)
            return errors.read().decode(errors="replace")

        try:
            windows = session.wait_for(lambda: game.poll() is None and session.visible_windows(entry["Name"]), 30,
                                       "no window %r appeared" % entry["Name"])
            check(game.poll() is None, "the game ended at start: %s" % said())
            wanted = entry.get("StartupWMClass")
            check(wanted, "the desktop entry has no StartupWMClass")
            seen = window_class(session, windows[0])
            check(seen == wanted, "the window's WM_CLASS class is %r, the entry's StartupWMClass %r" % (seen, wanted))
            x, y, _, _ = session.client_origin(windows[0])
            # The first paint may come a moment after the window is mapped.
            deadline = time.monotonic() + 10
            while True:
                shot = session.screenshot()
                faults = track_faults(shot, x, y, track)
                if not faults or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            if shot_path:
                shot.save_png(shot_path)
            check(not faults, "the track is not the sample map's: " + "; ".join(faults))
            session.run(["wmctrl", "-c", entry["Name"]])
            try:
                code = game.wait(10)
            except subprocess.TimeoutExpired:
                raise TestFailure("the game still ran 10 s after the close request")
            check(code == 0, "the close ended the game with code %s: %s" % (code, said()))
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("entry")
    parser.add_argument("sample_map")
    parser.add_argument("--shot")
    args = parser.parse_args()
    try:
        play(args.entry, args.sample_map, args.shot)
    except TestFailure as failure:
        print("FAIL: %s" % failure)
        return 1
    print("ok: the installed game showed the sample map's blocks, named its entry's StartupWMClass and closed "
          "with code 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
