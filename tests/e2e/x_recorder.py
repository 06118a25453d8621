"""The frames a program puts on the screen, in the order it sends them: an X
connection relayed through a display of its own, whose requests are read as
they pass. With MIT-SHM off, Qt sends its backing store's pixels in PutImage
requests into a pixmap and copies them to the window with CopyArea; the
recorder replays both and calls back with the window's pixels after each
copy. Nothing the program draws escapes it, however quickly one frame follows
another, which a screenshot cannot promise."""

import os
import socket
import struct
import threading

PUT_IMAGE = 72
COPY_AREA = 62
# Larger than any drawable the game draws into at its own size.
WIDTH, HEIGHT = 1024, 1024


class Pixels:
    """A drawable's pixels as the X server holds them at depth 24: four bytes
    a pixel, blue, green, red and one unused."""

    def __init__(self):
        self.data = bytearray(WIDTH * HEIGHT * 4)

    def put(self, x, y, width, height, rows, stride):
        for row in range(height):
            if 0 <= y + row < HEIGHT:
                self._write(x, y + row, rows[row * stride:row * stride + width * 4])

    def copy_from(self, source, src_x, src_y, x, y, width, height):
        for row in range(height):
            if 0 <= src_y + row < HEIGHT and 0 <= y + row < HEIGHT:
                at = 4 * ((src_y + row) * WIDTH + max(src_x, 0))
                self._write(x, y + row, bytes(source.data[at:at + 4 * width]))

    def _write(self, x, y, row):
        if x < 0:
            row, x = row[-4 * x:], 0
        row = row[:4 * (WIDTH - x)]
        at = 4 * (y * WIDTH + x)
        self.data[at:at + len(row)] = row

    def find(self, colour, box):
        """The bounding box (left, top, right, bottom) of one RGB colour inside box, or None."""
        left, top, right, bottom = box
        wanted = bytes((colour[2], colour[1], colour[0]))
        found = None
        for y in range(top, bottom):
            row = self.data[4 * (y * WIDTH + left):4 * (y * WIDTH + right)]
            at = row.find(wanted)
            while at >= 0 and at % 4:
                at = row.find(wanted, at + 1)
            if at < 0:
                continue
            x = left + at // 4
            found = [x, y, x, y] if found is None else [min(found[0], x), found[1], found[2], y]
        return tuple(found) if found else None


class XRecorder:
    """Listens as a display of its own (`display`) and relays each client to
    the X server of `server_display`, a local one. `on_frame(pixels)` runs on
    the recorder's thread after each copy into a drawable, with that
    drawable's pixels, until it returns True."""

    def __init__(self, server_display, on_frame):
        self.server_socket = "/tmp/.X11-unix/X" + server_display.lstrip(":").split(".")[0]
        self.on_frame = on_frame
        self.number = None
        self.requests = 0
        self.copies = 0
        self.problem = None
        self._listener = None
        self._lock_path = None
        self._threads = []
        self._sockets = []
        self._done = False

    def __enter__(self):
        for number in range(300, 400):
            lock = "/tmp/.X%d-lock" % number
            path = "/tmp/.X11-unix/X%d" % number
            try:
                descriptor = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                continue
            os.write(descriptor, b"%10d\n" % os.getpid())
            os.close(descriptor)
            if os.path.exists(path):
                os.unlink(lock)
                continue
            self.number, self._lock_path = number, lock
            break
        if self.number is None:
            raise RuntimeError("no free display number for the recorder")
        self._path = "/tmp/.X11-unix/X%d" % self.number
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(self._path)
        self._listener.listen(4)
        self._start(self._accept)
        return self

    def __exit__(self, *exc):
        self._done = True
        for each in [self._listener] + self._sockets:
            try:
                each.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            each.close()
        for thread in self._threads:
            thread.join(5)
        for path in (self._path, self._lock_path):
            if path and os.path.exists(path):
                os.unlink(path)
        return False

    @property
    def display(self):
        return ":%d" % self.number

    def _start(self, target, *args):
        thread = threading.Thread(target=target, args=args, daemon=True)
        self._threads.append(thread)
        thread.start()

    def _accept(self):
        while not self._done:
            try:
                client, _ = self._listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.server_socket)
            self._sockets += [client, server]
            self._start(self._relay, server, client, None)
            self._start(self._relay, client, server, self._requests())

    def _relay(self, source, target, reader):
        if reader is not None:
            next(reader)
        while True:
            try:
                data = source.recv(1 << 16)
            except OSError:
                data = b""
            if not data:
                break
            try:
                target.sendall(data)
            except OSError:
                break
            if reader is not None:
                try:
                    reader.send(data)
                except StopIteration:
                    reader = None
                except Exception as error:  # a fault of the recorder, reported by the test
                    self.problem = "%s: %s" % (type(error).__name__, error)
                    reader = None
        for each in (source, target):
            try:
                each.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def _requests(self):
        """Takes the client's byte stream in pieces as they come, and replays
        its drawing."""
        buffer = bytearray()

        def take(count):
            nonlocal buffer
            while len(buffer) < count:
                buffer += yield
            taken = bytes(buffer[:count])
            del buffer[:count]
            return taken

        setup = yield from take(12)
        check_byte_order(setup[0])
        name, data = struct.unpack_from("<HH", setup, 6)
        yield from take(pad(name) + pad(data))
        drawables = {}
        recording = True
        while True:
            head = yield from take(4)
            opcode, length = head[0], struct.unpack_from("<H", head, 2)[0]
            extended = length == 0  # BIG-REQUESTS
            if extended:
                length = struct.unpack("<I", (yield from take(4)))[0]
                body = yield from take(4 * length - 8)
            else:
                body = yield from take(4 * length - 4)
            self.requests += 1
            if not recording:
                continue
            if opcode == PUT_IMAGE and head[1] == 2:  # ZPixmap
                drawable, _, width, height, x, y, _, depth = struct.unpack_from("<IIHHhhBB", body, 0)
                if depth == 24:
                    stride = 4 * width
                    drawables.setdefault(drawable, Pixels()).put(x, y, width, height, body[20:], stride)
            elif opcode == COPY_AREA:
                source, target, _, src_x, src_y, x, y, width, height = struct.unpack_from("<IIIhhhhHH", body, 0)
                if source in drawables:
                    window = drawables.setdefault(target, Pixels())
                    window.copy_from(drawables[source], src_x, src_y, x, y, width, height)
                    self.copies += 1
                    if self.on_frame(window):
                        recording = False


def pad(count):
    return (count + 3) & ~3


def check_byte_order(order):
    if order != ord("l"):
        raise RuntimeError("the client's byte order is not little-endian")
