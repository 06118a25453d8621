"""The X screen's pixels in one GetImage request on a connection kept open:
a few milliseconds, where ImageMagick's import takes a tenth of a second,
so that what a program shows for one tick of 100 ms is caught."""

import ctypes
import time

from xsession import Screenshot, TestFailure

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, which are all that is read.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class XGrab:
    """The whole screen of a display, as a Screenshot."""

    def __init__(self, display):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XGetImage.restype = ctypes.POINTER(XImage)
        self.xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.xlib.XFree.argtypes = [ctypes.c_void_p]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # Xlib's own handler would end the whole test on an X error.
        self.errors = []
        self.handler = ERROR_HANDLER(lambda display, event: self.errors.append(event) or 0)
        self.xlib.XSetErrorHandler(self.handler)
        self.display = self.xlib.XOpenDisplay(display.encode())
        if not self.display:
            raise TestFailure("cannot open the display %s" % display)
        self.root = self.xlib.XDefaultRootWindow(self.display)

    def screenshot(self, size):
        taken_at = time.monotonic()
        image = self.xlib.XGetImage(self.display, self.root, 0, 0, size[0], size[1], ALL_PLANES, Z_PIXMAP)
        if not image:
            raise TestFailure("GetImage failed")
        shape = image.contents
        width, height, stride = shape.width, shape.height, shape.bytes_per_line
        bgrx = shape.bits_per_pixel == 32 and shape.byte_order == 0 and shape.red_mask == 0xFF0000
        raw = ctypes.string_at(shape.data, stride * height) if bgrx else None
        self.xlib.XFree(ctypes.cast(shape.data, ctypes.c_void_p))
        self.xlib.XFree(ctypes.cast(image, ctypes.c_void_p))
        if not bgrx:
            raise TestFailure("the screen is not 32-bit BGRX")
        if stride != 4 * width:
            raw = b"".join(raw[row * stride:row * stride + 4 * width] for row in range(height))
        rgb = bytearray(3 * width * height)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return Screenshot(b"P6 %d %d 255\n" % (width, height) + bytes(rgb), taken_at)

    def close(self):
        if self.display:
            self.xlib.XCloseDisplay(self.display)
            self.display = None
