"""A private X server for one test, and what a test needs to look at it and
type into it: screenshots read as pixels, XTest keys, window look-ups and OCR.
It knows nothing of the game."""

import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

SCREEN = (1280, 1024)


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


class Screenshot:
    """The whole screen as 8-bit RGB, from ImageMagick's import as a PPM."""

    def __init__(self, data, taken_at):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if not match or match.group(3) != b"255":
            raise TestFailure("import gave no 8-bit PPM")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = data[match.end():]
        self.taken_at = taken_at

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def find(self, colour, box):
        """The bounding box (left, top, right, bottom) of the pixels of one
        colour inside box, or None."""
        left, top, right, bottom = box
        left, right = max(left, 0), min(right, self.width)
        wanted = bytes(colour)
        found = None
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)]
            first = last = None
            at = row.find(wanted)
            while at >= 0:
                if at % 3 == 0:
                    first = at // 3 if first is None else first
                    last = at // 3
                at = row.find(wanted, at + 1)
            if first is None:
                continue
            x0, x1 = left + first, left + last
            if found is None:
                found = [x0, y, x1, y]
            else:
                found = [min(found[0], x0), found[1], max(found[2], x1), y]
        return tuple(found) if found else None

    def count_dark(self, box, limit=90):
        left, top, right, bottom = box
        return sum(1 for y in range(top, bottom) for x in range(left, right) if max(self.pixel(x, y)) < limit)

    def save_png(self, path, box=None, scale=1):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        rows = []
        for y in range(top, bottom):
            row = bytearray()
            for x in range(left, right):
                row += bytes(self.pixel(x, y)) * scale
            rows += [b"\0" + bytes(row)] * scale
        width, height = (right - left) * scale, (bottom - top) * scale

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
        with open(path, "wb") as out:
            out.write(png)


# How each window manager a test may ask for is started.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "fluxbox": ["fluxbox"],
}


class XSession:
    """Xvfb on a display it picks itself, optionally with a window manager
    (True for openbox, or a name of WINDOW_MANAGERS), on a screen of the
    given size."""

    def __init__(self, window_manager=False, screen=SCREEN):
        self.window_manager = "openbox" if window_manager is True else window_manager
        self.screen = screen
        self.processes = []
        self.folders = []
        self.env = None

    def __enter__(self):
        try:
            return self._start()
        except BaseException:
            # Whatever was started before the failure is ended here, since
            # with calls no __exit__ when __enter__ raises.
            self.__exit__()
            raise

    def _start(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        self.processes.append(xvfb)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                byte = pipe.read(1)
                if not byte:
                    break
                number += byte
        check(number.strip().isdigit(), "Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        self.env["DISPLAY"] = ":" + number.decode().strip()
        if "XDG_RUNTIME_DIR" not in self.env:
            self.env["XDG_RUNTIME_DIR"] = self._folder("vipsor-run-")
        # For sanitizer builds: leaks of the system's libraries are not the game's.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        self.env["LSAN_OPTIONS"] = ":".join(filter(None, [self.env.get("LSAN_OPTIONS"),
                                                          "suppressions=" + suppressions]))
        if self.window_manager:
            home = self._folder("vipsor-wm-")
            self.processes.append(subprocess.Popen(
                WINDOW_MANAGERS[self.window_manager], env=dict(self.env, HOME=home),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True))
            self.wait_for(lambda: self.run_ok(["wmctrl", "-m"]), 30, "%s did not start" % self.window_manager)
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)
        return False

    def _folder(self, prefix):
        self.folders.append(tempfile.mkdtemp(prefix=prefix))
        return self.folders[-1]

    def run(self, command, timeout=10):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)

    def run_ok(self, command):
        return self.run(command).returncode == 0

    @staticmethod
    def wait_for(condition, seconds, message, step=0.02):
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise TestFailure(message)
            time.sleep(step)

    def screenshot(self):
        taken_at = time.monotonic()
        result = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                                capture_output=True, timeout=10)
        check(result.returncode == 0, "import failed: %s" % result.stderr.decode(errors="replace"))
        return Screenshot(result.stdout, taken_at)

    def keys(self, *names, delay_ms=12):
        # Checked: a key that was never sent would pass every "this key does nothing".
        result = self.run(["xdotool", "key", "--delay", str(delay_ms)] + list(names))
        check(result.returncode == 0, "xdotool could not type %s: %s" % (" ".join(names), result.stderr))

    def visible_windows(self, name):
        """Ids of the mapped windows whose title is exactly name (xdotool's
        own match ignores case)."""
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(name)])
        return [w for w in result.stdout.split() if w and self.window_name(w) == name]

    def window_name(self, window):
        return self.run(["xdotool", "getwindowname", window]).stdout.strip()

    def client_origin(self, window):
        """Where the window's drawing area lies on the screen, and its size."""
        info = self.run(["xwininfo", "-id", window]).stdout
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def frame_corner(self, window):
        """The screen position of the outer corner of the window manager's
        frame around a window."""
        current = hex(int(window))
        while True:
            tree = self.run(["xwininfo", "-id", current, "-tree"]).stdout
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?", tree)
            if parent is None or parent.group(2):
                break
            current = parent.group(1)
        origin = self.client_origin(current)
        info = self.run(["xwininfo", "-id", current]).stdout
        border = int(re.search(r"Border width:\s+(\d+)", info).group(1))
        return origin[0] - border, origin[1] - border

    def ocr(self, shot, box, scale=3):
        """The text tesseract reads in a part of a screenshot."""
        folder = tempfile.mkdtemp(prefix="vipsor-ocr-")
        try:
            path = os.path.join(folder, "part.png")
            shot.save_png(path, box, scale)
            result = subprocess.run(["tesseract", path, "-", "--psm", "6"], capture_output=True, text=True, timeout=30)
            return result.stdout.strip()
        finally:
            shutil.rmtree(folder, ignore_errors=True)
