#!/usr/bin/env python3
"""The Windows packages as a player gets them, in a Wine session of the
test's own:
  - the zip: exactly vipsor.exe, mapa.txt, README.txt and LICENSE.txt, the
    texts with Windows' line ends; unpacked and started in its folder, the
    game opens its window with no error box (it found mapa.txt), and a close
    ends it with code 0;
  - the installer: /S installs silently into Program Files\\Vipsor, with the
    Start-menu entry and the entry in Apps; the entry starts the game in its
    folder, as the zip's did; the uninstaller removes all of it.

    package_test.py --state STATE --zip ZIP --setup SETUP.exe"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from wine_session import Terminated, TestFailure, WineSession, check, raise_on_signals, session_environment  # noqa: E402,E501

FILES = ["vipsor.exe", "mapa.txt", "README.txt", "LICENSE.txt"]
INSTALLED = sorted(FILES + ["uninstall.exe"])
TITLE = "Vipsor!!!"
# The error box's caption: the program title, from the exe's name.
ERROR_BOX = "vipsor"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vipsor"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vipsor!!!.lnk"
REGISTRY = {"DisplayName": TITLE, "DisplayIcon": r"C:\Program Files\Vipsor\vipsor.exe,0",
            "Publisher": "The Vipsor developers", "UninstallString": r'"C:\Program Files\Vipsor\uninstall.exe"',
            "QuietUninstallString": r'"C:\Program Files\Vipsor\uninstall.exe" /S', "NoModify": "0x1",
            "NoRepair": "0x1"}


def play(session, command, cwd=None, starter_is_game=True):
    """Starts the game, waits for its window, checks that no error box came
    first, and closes the window as its close box does. Returns the game's
    exit code, or None when the command only starts it (a shortcut)."""
    game = session.start(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)

    def window():
        check(not session.visible_windows(ERROR_BOX), "an error box: the game did not find mapa.txt")
        check(not starter_is_game or game.poll() is None,
              "the game ended with code %s before its window showed" % game.returncode)
        return session.visible_windows(TITLE)
    session.x.wait_for(window, 60, "no window %r" % TITLE, step=0.1)
    time.sleep(1)
    check(not session.visible_windows(ERROR_BOX), "an error box: the game did not find mapa.txt")
    result = session.x.run(["wmctrl", "-c", TITLE])
    check(result.returncode == 0, "wmctrl could not close the window: %s" % result.stderr)
    session.x.wait_for(lambda: not session.visible_windows(TITLE), 30, "the window did not close")
    return game.wait(30) if starter_is_game else None


def check_zip(session, path):
    with zipfile.ZipFile(path) as archive:
        check(archive.namelist() == FILES, "the zip holds %s, not %s" % (archive.namelist(), FILES))
        for text in ("README.txt", "LICENSE.txt"):
            lines = archive.read(text).split(b"\n")[:-1]
            check(lines and all(line.endswith(b"\r") for line in lines), "%s has lines without CR LF" % text)
        folder = tempfile.mkdtemp(dir=session.folder, prefix="unpacked-")
        archive.extractall(folder)
    check(play(session, [os.path.join(folder, "vipsor.exe")], cwd=folder) == 0, "closing the game gave an exit code")
    print("ok the zip, unpacked and played", flush=True)


def registry_values(session):
    result = session.run(["reg", "query", UNINSTALL_KEY])
    values = {}
    for line in result.stdout.splitlines():
        parts = line.strip().split("    ")
        if len(parts) == 3:
            values[parts[0]] = parts[2]
    return values


def check_installer(session, path):
    program_files = os.path.join(session.prefix, "drive_c", "Program Files", "Vipsor")
    shortcut = os.path.join(session.prefix, "drive_c", *SHORTCUT.split("\\")[1:])
    result = session.run([path, "/S"], timeout=120)
    check(result.returncode == 0, "the installer ended with code %d" % result.returncode)
    check(os.path.isdir(program_files) and sorted(os.listdir(program_files)) == INSTALLED,
          "installed: %s, not %s" % (os.listdir(program_files) if os.path.isdir(program_files) else None, INSTALLED))
    check(os.path.isfile(shortcut), "no Start-menu entry")
    values = registry_values(session)
    wrong = {k: values.get(k) for k, v in REGISTRY.items() if values.get(k) != v}
    check(not wrong, "the entry in Apps has %s" % wrong)
    check(values.get("DisplayVersion") and int(values.get("EstimatedSize", "0"), 16) > 0,
          "the entry in Apps has no version or size: %s" % values)
    # The entry starts the game in Program Files\Vipsor, where mapa.txt is.
    # start returns at once for a shortcut.
    play(session, ["start", SHORTCUT], cwd=session.folder, starter_is_game=False)
    print("ok installed silently and played from the Start menu", flush=True)

    # It runs on as a copy of itself in %TEMP%, which removes the folder.
    result = session.run([os.path.join(program_files, "uninstall.exe"), "/S"], timeout=60)
    check(result.returncode == 0, "the uninstaller ended with code %d" % result.returncode)
    session.x.wait_for(lambda: not os.path.exists(program_files), 60, "the uninstaller left %s: %s" % (
        program_files, os.listdir(program_files) if os.path.isdir(program_files) else ""), step=0.2)
    check(not os.path.exists(shortcut), "the Start-menu entry is still there")
    check(not registry_values(session), "the entry in Apps is still there")
    print("ok uninstalled, nothing left", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state", required=True, help="the ctest run's Wine session (wine_session.py start)")
    parser.add_argument("--zip", required=True)
    parser.add_argument("--setup", required=True)
    args = parser.parse_args()
    template = session_environment(args.state).get("VIPSOR_WINE_TEMPLATE")
    if not template:
        print("no Wine session in %s; the test wine_session makes it" % args.state)
        return 1
    raise_on_signals()
    try:
        with WineSession(template=template) as session:
            check_zip(session, os.path.abspath(args.zip))
            check_installer(session, os.path.abspath(args.setup))
    except (TestFailure, Terminated) as failure:
        print("FAIL %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
