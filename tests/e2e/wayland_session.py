"""A private Wayland compositor (weston) for one test, with a socket and
runtime folder of its own, and screenshots of its output: headless, or
nested in an X session, where a pointer can move and click."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from xsession import Screenshot, XSession, check

SCREEN = (1280, 1024)


class WaylandSession:
    """weston on its headless back end, drawing in memory so that its
    screenshooter sees what the clients drew; or, given an X session, as a
    window of weston_size at the top-left corner of the X screen, looked at
    and clicked into through that X session. Ends weston and
    everything it started on every path."""

    # Waiting and OCR work the same as in an X session.
    wait_for = staticmethod(XSession.wait_for)
    ocr = XSession.ocr

    def __init__(self, x_session=None, weston_size=SCREEN):
        self.x_session = x_session
        self.size = weston_size
        self.folder = None
        self.weston = None
        self.env = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start(self):
        # Its own runtime folder (mode 0700, as Wayland wants) holds the socket.
        self.folder = tempfile.mkdtemp(prefix="vipsor-wayland-")
        socket = "wayland-vipsor"
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_RUNTIME_DIR"] = self.folder
        # The screenshooter is only offered to clients with --debug.
        backend, weston_env = "headless-backend.so", env
        if self.x_session:
            backend, weston_env = "x11-backend.so", dict(env, DISPLAY=self.x_session.env["DISPLAY"])
        self.weston = subprocess.Popen(
            ["weston", "--backend=" + backend, "--socket=" + socket, "--no-config", "--use-pixman",
             "--width=%d" % self.size[0], "--height=%d" % self.size[1], "--debug",
             "--log=" + os.path.join(self.folder, "weston.log")],
            env=weston_env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        path = os.path.join(self.folder, socket)
        self.wait_for(lambda: self._alive() and os.path.exists(path), 30, "weston made no socket")
        self.env = dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        # For sanitizer builds: leaks of the system's libraries are not the game's. They are told apart by the
        # library's name, which needs the whole stack: the fast unwinder stops at the first library built without
        # frame pointers, as Mesa's are. Quiet about what was suppressed, so that stderr shows the game's own words.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        self.env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + suppressions,
                                                          "fast_unwind_on_malloc=0", "print_suppressions=0"]))

    def __exit__(self, *exc):
        if self.weston is not None and self.weston.poll() is None:
            os.killpg(self.weston.pid, signal.SIGTERM)
            try:
                self.weston.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.weston.pid, signal.SIGKILL)
                self.weston.wait()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def _alive(self):
        check(self.weston.poll() is None, "weston ended with code %s: %s" % (self.weston.returncode, self.log()))
        return True

    def log(self):
        try:
            with open(os.path.join(self.folder, "weston.log"), errors="replace") as log:
                return log.read()[-2000:]
        except OSError:
            return ""

    def screenshot(self):
        """The whole output, as weston-screenshooter saves it; nested, the X
        screen, whose top-left part is weston's output."""
        if self.x_session:
            return self.x_session.screenshot()
        folder = tempfile.mkdtemp(prefix="shot-", dir=self.folder)
        try:
            taken_at = time.monotonic()
            result = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env, capture_output=True,
                                    text=True, timeout=10)
            shots = os.listdir(folder)
            check(result.returncode == 0 and len(shots) == 1, "weston-screenshooter failed: %s" % result.stderr)
            converted = subprocess.run(["convert", os.path.join(folder, shots[0]), "-depth", "8", "ppm:-"],
                                       capture_output=True, timeout=10)
            check(converted.returncode == 0, "convert failed: %s" % converted.stderr.decode(errors="replace"))
            return Screenshot(converted.stdout, taken_at)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
