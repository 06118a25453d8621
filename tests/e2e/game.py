"""The game run in a private X session: started in a folder of its own with
a given map, its window found, its exit timed, and screenshots read in the
window's own coordinates."""

import os
import shutil
import subprocess
import tempfile
import threading
import time

from xsession import check, TestFailure


class Game:
    """The game run in a folder of its own, with the given map bytes (None
    for no map file) and its executable under the given file name, in the
    session's environment with `environment` added."""

    def __init__(self, session, vipsor, track_map, executable_name=None, environment=None):
        self.session = session
        self.folder = tempfile.mkdtemp(prefix="vipsor-e2e-")
        if track_map is not None:
            with open(os.path.join(self.folder, "mapa.txt"), "wb") as out:
                out.write(track_map)
        program = vipsor
        if executable_name:
            program = os.path.join(self.folder, executable_name)
            shutil.copy(vipsor, program)
        self.stderr_path = os.path.join(self.folder, "stderr.txt")
        self.stderr = open(self.stderr_path, "wb")
        self.started_at = time.monotonic()
        self.process = subprocess.Popen([program], cwd=self.folder, env=dict(session.env, **(environment or {})),
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = None
        self.origin = None
        self.ended_at = None
        # The moment of the exit, however busy the test is with screenshots.
        self.watcher = threading.Thread(target=self._watch, daemon=True)
        self.watcher.start()

    def _watch(self):
        self.process.wait()
        self.ended_at = time.monotonic()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    # Generous: on a machine busy with the other tests a start can take long.
    def wait_for_window(self, name="Vipsor!!!", seconds=30):
        windows = self.session.wait_for(lambda: self.alive() and self.session.visible_windows(name), seconds,
                                        "no window %r appeared" % name)
        return windows[0]

    def wait_for_game_window(self, seconds=30):
        self.window = self.wait_for_window("Vipsor!!!", seconds)
        self.origin = self.session.client_origin(self.window)
        return self.window

    def alive(self):
        check(self.process.poll() is None, "the game ended early with code %s: %s" % (self.process.returncode,
                                                                                       self.errors()))
        return True

    def wait_for_exit(self, seconds):
        self.watcher.join(seconds)
        if self.watcher.is_alive():
            raise TestFailure("the game was still running after %.1f s" % seconds)
        return self.process.returncode

    def errors(self):
        self.stderr.flush()
        with open(self.stderr_path, "rb") as err:
            return err.read().decode(errors="replace")

    def shot(self):
        """A screenshot with pixel reads in the window's client coordinates."""
        return ClientView(self.session.screenshot(), self.origin)


class ClientView:
    def __init__(self, screenshot, origin):
        self.screen = screenshot
        self.x, self.y = origin[0], origin[1]
        self.taken_at = screenshot.taken_at

    def pixel(self, x, y):
        return self.screen.pixel(self.x + x, self.y + y)

    def find(self, colour, box):
        left, top, right, bottom = box
        found = self.screen.find(colour, (left + self.x, top + self.y, right + self.x, bottom + self.y))
        if found is None:
            return None
        return (found[0] - self.x, found[1] - self.y, found[2] - self.x, found[3] - self.y)

    def count_dark(self, box, limit=90):
        left, top, right, bottom = box
        return self.screen.count_dark((left + self.x, top + self.y, right + self.x, bottom + self.y), limit)

    def box(self, left, top, right, bottom):
        return (left + self.x, top + self.y, right + self.x, bottom + self.y)


def is_enemy_blue(p):
    return p[2] > 120 and p[2] - p[0] > 60 and p != (149, 149, 255)
