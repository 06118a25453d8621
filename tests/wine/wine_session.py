#!/usr/bin/env python3
"""A Wine prefix of a test's own, on a private X server with openbox: Windows
programs run there with their exit status, windows looked at as pixels and
typed into with XTest keys. The prefix, HOME and everything else lie in one
folder of the session's own, so Wine keeps out of the user's files and menus.
Everything the session started ends, and the folder goes, on every path: a
pass, an exception, a time-out, a signal (see raise_on_signals).

    with WineSession(template=prefix, dpi=192) as wine:
        result = wine.run(["program.exe", "argument"], cwd=folder)

A fresh prefix takes Wine 8 to 17 s to make; a copy of a made one (the
template) well under one. As a program, it keeps one session for a whole
ctest run, whose programs run_in_wine runs there, and whose prefix, as it was
made, is the template for the sessions of the tests:

    wine_session.py start STATE    makes the session; returns once it is ready
    wine_session.py stop STATE     ends it and removes its folder

The session lives in a process of its own, which also ends it when the
process that started it (ctest) goes without a stop. STATE is a folder of
ctest's build: the session's environment for run_in_wine (STATE/env), and
its process and folder. VIPSOR_WINEDEBUG, when set, replaces WINEDEBUG=-all,
which hides Wine's own messages; rerun a failure with it."""

import argparse
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from x_grab import XGrab  # noqa: E402
from xsession import SCREEN, Screenshot, TestFailure, XSession, check  # noqa: E402,F401

# No Mono or Gecko installer, and no menu entries on the user's desktop.
DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"
# The layout's fonts from fonts-wine, whose folder Debian's Wine does not read.
# "MS Sans Serif" is the bitmap font sserife.fon, as on Windows; Wine skips
# the bitmap-only ms_sans_serif.ttf.
FONT_FOLDER = "/usr/share/wine/fonts"
FONTS = ("tahoma.ttf", "tahomabd.ttf", "sserife.fon")
# sserife.fon is made for 96 dpi. At another dpi Wine has no MS Sans Serif
# and would draw Liberation Sans; a substitute, which Wine takes only for a
# face it lacks, makes it Tahoma.
FONT_SUBSTITUTES = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes"
# The game is made for Windows 10 and 11; a fresh Wine 8 prefix says 7.
WINDOWS_VERSION = "win10"
# A made prefix's files that nothing writes: a copy links them instead of
# copying the 700 MB. Registry and .ini files are written in place, so copied.
LINKED_SUFFIXES = (".dll", ".exe", ".nls", ".drv", ".sys", ".ocx", ".acm", ".cpl", ".tlb", ".ds", ".msstyles",
                   ".icm", ".ttf", ".fon")
ENVIRONMENT_FILE = "env"


class Terminated(Exception):
    pass


def raise_on_signals():
    """SIGTERM, SIGINT and SIGHUP raise Terminated, once, so that the
    sessions' __exit__ methods end what they started."""
    def end(number, frame):
        for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(each, signal.SIG_IGN)
        raise Terminated("ended by signal %d" % number)
    for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(each, end)


def link_or_copy(source, target):
    if source.lower().endswith(LINKED_SUFFIXES):
        os.link(source, target)
    else:
        shutil.copy2(source, target)


def registry_file(values):
    """A .reg file for reg import: (key, name, value) rows, an int as a DWORD."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key, name, value in values:
        data = "dword:%08x" % value if isinstance(value, int) else '"%s"' % value
        lines += ["[%s]" % key, '"%s"=%s' % (name, data), ""]
    return "\r\n".join(lines)


class WineSession:
    """Xvfb (with openbox unless window_manager is False) and a prefix: a copy
    of template, or made afresh. dpi sets LogPixels, managed=False Wine's own
    window frames (Managed=N); None leaves the prefix's own."""

    def __init__(self, template=None, dpi=None, managed=None, window_manager=True, screen=SCREEN):
        self.template = template
        self.settings = []
        if dpi is not None:
            self.settings.append((r"HKEY_CURRENT_USER\Control Panel\Desktop", "LogPixels", dpi))
        if managed is not None:
            self.settings.append((r"HKEY_CURRENT_USER\Software\Wine\X11 Driver", "Managed", "Y" if managed else "N"))
        self.window_manager = window_manager
        self.screen = screen
        self.folder = None
        self.prefix = None
        self.x = None
        self.grab = None
        self.env = None
        self.programs = []
        self.anchor = None

    def __enter__(self):
        try:
            return self._start()
        except BaseException:
            self.__exit__()
            raise

    def _start(self):
        self.folder = tempfile.mkdtemp(prefix="vipsor-wine-")
        self.prefix = os.path.join(self.folder, "prefix")
        home = os.path.join(self.folder, "home")
        os.mkdir(home)
        x = XSession(window_manager=self.window_manager, screen=self.screen)
        self.x = x.__enter__()
        self.grab = XGrab(self.x.env["DISPLAY"])
        self.env = dict(self.x.env, HOME=home, WINEPREFIX=self.prefix, WINEARCH="win64",
                        WINEDEBUG=os.environ.get("VIPSOR_WINEDEBUG") or "-all", WINEDLLOVERRIDES=DLL_OVERRIDES)
        for unused in ("WINELOADER", "WINESERVER", "WINEDLLPATH"):
            self.env.pop(unused, None)
        if self.template:
            shutil.copytree(self.template, self.prefix, symlinks=True, copy_function=link_or_copy)
        else:
            self._make_prefix()
            self.settings.insert(0, (r"HKEY_CURRENT_USER\Software\Wine", "Version", WINDOWS_VERSION))
        self._keep_wine_up()
        # Read by each program as it starts.
        if self.settings:
            self.set_registry(self.settings)
        return self

    def _make_prefix(self, tries=3):
        # Now and then a fresh prefix's first start cannot load kernel32.dll
        # (status c0000135); a second one can.
        for _ in range(tries):
            result = self.run(["wineboot", "-i"], timeout=180)
            if result.returncode == 0:
                break
            self.end_wine()
            shutil.rmtree(self.prefix, ignore_errors=True)
        check(result.returncode == 0, "wineboot -i failed (%d): %s" % (result.returncode, result.stderr))
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        for font in FONTS:
            shutil.copy(os.path.join(FONT_FOLDER, font), fonts)
        self.settings.insert(0, (FONT_SUBSTITUTES, "MS Sans Serif", "Tahoma"))

    def set_registry(self, values):
        path = os.path.join(self.folder, "settings.reg")
        with open(path, "w", encoding="utf-16") as out:
            out.write(registry_file(values))
        result = self.run(["reg", "import", path], timeout=60)
        check(result.returncode == 0, "reg import failed (%d): %s" % (result.returncode, result.stdout))

    def _keep_wine_up(self):
        """Starts what all programs of the session share, wineserver, Wine's
        services and the desktop (explorer), with none of a test's pipes.
        Otherwise they start with each program that finds them gone, hold its
        output pipes open until they end, and end seconds after it: each run
        took 3 to 5 s, instead of a tenth of one. A cmd.exe waiting on a pipe
        keeps them running; rundll32 makes a window, which brings the desktop."""
        self.anchor = subprocess.Popen(["wine", "cmd.exe"], env=self.env, stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.run(["rundll32.exe", "user32.dll,GetDesktopWindow"])

    def save_template(self):
        """Copies the prefix as it is now into the session's folder, with its
        programs ended for the copy; returns where."""
        self.end_wine()
        template = os.path.join(self.folder, "template")
        shutil.copytree(self.prefix, template, symlinks=True, copy_function=link_or_copy)
        self._keep_wine_up()
        return template

    def run(self, command, cwd=None, timeout=60):
        """Runs a Windows program or one of Wine's (reg, wineboot) and waits
        for it; the result's output is text. The output goes through files:
        a pipe would stay open as long as any Wine process it started (the
        services, the desktop) runs."""
        with tempfile.TemporaryFile(dir=self.folder) as out, tempfile.TemporaryFile(dir=self.folder) as err:
            result = subprocess.run(self._command(command), cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            result.stdout = out.read().decode(errors="replace").replace("\r\n", "\n")
            result.stderr = err.read().decode(errors="replace").replace("\r\n", "\n")
        return result

    def start(self, command, cwd=None, **popen):
        """Starts a Windows program and returns its Popen; it is ended with the
        session if it is still running then."""
        process = subprocess.Popen(self._command(command), cwd=cwd, env=self.env, **popen)
        self.programs.append(process)
        return process

    @staticmethod
    def _command(command):
        return ["wine"] + list(command)

    def window_screenshot(self, window):
        """A window's client area, as Wine's windows are, from ImageMagick."""
        result = subprocess.run(["import", "-silent", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env,
                                capture_output=True, timeout=10)
        check(result.returncode == 0, "import failed: %s" % result.stderr.decode(errors="replace"))
        return Screenshot(result.stdout, time.monotonic())

    def screenshot(self):
        return self.grab.screenshot(self.screen)

    def keys(self, *names, delay_ms=12):
        self.x.keys(*names, delay_ms=delay_ms)

    def visible_windows(self, name):
        return self.x.visible_windows(name)

    def end_wine(self):
        """Ends every Windows program of the prefix and its wineserver, which
        writes the registry back first."""
        if self.anchor:
            self.anchor.stdin.close()
            try:
                self.anchor.wait(10)
            except subprocess.TimeoutExpired:
                self.anchor.kill()
                self.anchor.wait()
            self.anchor = None
        if self.env and os.path.isdir(self.prefix):
            try:
                subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=30)
                subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=30)
            except subprocess.TimeoutExpired:
                pass

    def __exit__(self, *exc):
        try:
            self.end_wine()
        finally:
            for process in self.programs:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            if self.grab:
                self.grab.close()
            if self.x:
                self.x.__exit__()
            if self.folder:
                shutil.rmtree(self.folder, ignore_errors=True)
        return False


# A session kept for a ctest run.

def start_time(pid):
    """A process's start, to tell it from a later one with the same number;
    None once it has gone."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return None if fields[0] == "Z" else fields[19]


def keep(state, watched, template=None):
    """Keeps a session until SIGTERM, or until the watched process has gone."""
    raise_on_signals()
    watched_start = start_time(watched)
    try:
        with WineSession(template=template) as session:
            template = session.save_template()
            # For stop, should this process have to be killed.
            with open(os.path.join(state, "x_pids"), "w") as out:
                out.writelines("%d %s\n" % (p.pid, start_time(p.pid)) for p in session.x.processes)
            with open(os.path.join(state, "folders"), "w") as out:
                out.writelines(folder + "\n" for folder in [session.folder] + session.x.folders)
            exports = {k: session.env[k] for k in ("DISPLAY", "XDG_RUNTIME_DIR", "HOME", "WINEPREFIX", "WINEARCH",
                                                  "WINEDEBUG", "WINEDLLOVERRIDES")}
            exports["VIPSOR_WINE_TEMPLATE"] = template
            with open(os.path.join(state, ENVIRONMENT_FILE + ".new"), "w") as out:
                out.writelines("export %s=%s\n" % (k, shlex.quote(v)) for k, v in exports.items())
            os.rename(os.path.join(state, ENVIRONMENT_FILE + ".new"), os.path.join(state, ENVIRONMENT_FILE))
            print("ready: %s" % session.folder, flush=True)
            while start_time(watched) == watched_start:
                time.sleep(0.5)
            print("the process that started the session has gone", flush=True)
    except Terminated as reason:
        print(reason, flush=True)
    finally:
        remove_state(state, ENVIRONMENT_FILE, "folders", "x_pids")
    return 0


def remove_state(state, *names):
    for name in names:
        if os.path.exists(os.path.join(state, name)):
            os.remove(os.path.join(state, name))


def read_state(state, name):
    try:
        with open(os.path.join(state, name)) as state_file:
            return state_file.read()
    except OSError:
        return None


def session_environment(state):
    """The kept session's variables, as run_in_wine sets them; empty when
    there is no session."""
    exports = read_state(state, ENVIRONMENT_FILE) or ""
    return dict(shlex.split(line)[1].split("=", 1) for line in exports.splitlines())


def clean_up_after(state):
    """What a killed keeper leaves: Wine's processes, Xvfb and openbox, and
    the folder."""
    exports = session_environment(state)
    if exports:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, **exports), capture_output=True, timeout=30)
    for line in (read_state(state, "x_pids") or "").splitlines():
        pid, started = line.split()
        if start_time(int(pid)) == started:
            os.killpg(int(pid), signal.SIGKILL)
    for folder in (read_state(state, "folders") or "").splitlines():
        shutil.rmtree(folder, ignore_errors=True)


def stop(state, seconds=60):
    """Ends the kept session; false if its keeper had to be killed or had
    left things behind."""
    # The keeper's number and start: a later process with its number is not it.
    pid, started = (read_state(state, "pid") or "0 -").split()
    pid = int(pid)
    clean = True
    if pid and start_time(pid) == started:
        os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + seconds
        while start_time(pid) == started and time.monotonic() < deadline:
            time.sleep(0.05)
        if start_time(pid) == started:
            os.killpg(pid, signal.SIGKILL)
    if read_state(state, "folders") is not None:
        clean_up_after(state)
        clean = False
    remove_state(state, ENVIRONMENT_FILE, "folders", "x_pids", "pid")
    return clean


def start(state, watched, template=None, seconds=240):
    """Starts the keeper, detached, and waits until its session is ready."""
    os.makedirs(state, exist_ok=True)
    stop(state)
    log_path = os.path.join(state, "log")
    # Its output goes to a file: ctest waits for the pipes it gave this test.
    with open(log_path, "w") as log:
        command = [sys.executable, os.path.abspath(__file__), "keep", state, "--watch", str(watched)]
        keeper = subprocess.Popen(command + (["--template", template] if template else []), stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    with open(os.path.join(state, "pid"), "w") as out:
        out.write("%d %s" % (keeper.pid, start_time(keeper.pid)))
    deadline = time.monotonic() + seconds
    while not os.path.exists(os.path.join(state, ENVIRONMENT_FILE)):
        if keeper.poll() is not None or time.monotonic() > deadline:
            stop(state)
            with open(log_path) as log:
                print("the Wine session did not start:\n" + log.read())
            return 1
        time.sleep(0.1)
    with open(log_path) as log:
        print(log.read().strip())
    return 0


def main():
    parser = argparse.ArgumentParser(description="Keeps a Wine session for a ctest run.")
    parser.add_argument("action", choices=["start", "stop", "keep"])
    parser.add_argument("state", help="a folder for the session's environment and process")
    parser.add_argument("--watch", type=int, default=os.getppid(),
                        help="the process whose end ends the session (start's: its parent)")
    parser.add_argument("--template", help="a made prefix to copy rather than make one")
    args = parser.parse_args()
    state = os.path.abspath(args.state)
    if args.action == "start":
        return start(state, args.watch, args.template)
    if args.action == "keep":
        return keep(state, args.watch, args.template)
    if not stop(state):
        print("the Wine session had to be cleaned up after")
        return 1
    print("the Wine session has ended")
    return 0


if __name__ == "__main__":
    sys.exit(main())
