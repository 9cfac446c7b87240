#!/usr/bin/env python3
"""Times one window of the desktop program from a click (or a key) to its settled picture.

    window_clock.py release-button TITLE [SETTLE_MS]
    window_clock.py release-key KEYSYM TITLE [SETTLE_MS]
    window_clock.py settle TITLE [SETTLE_MS]     (waits for the picture, sends nothing)

A TITLE of the form @NUMBER names the window by its X id.

The mouse button (or the key) has been pressed beforehand, outside the time: a push button acts
when it is released, so the clock starts as the release is sent to the X server (through its
XTEST extension, as a user's hand would reach it). Then the top-level window titled TITLE is
looked for until it is mapped, and its picture grabbed over and over until it has not changed for
SETTLE_MS (default 400); printed is the time in microseconds from the release to the first grab
that showed the settled picture. All of it runs in this one process, so starting a tool costs
the time nothing; Debian's libX11 and libXtst are reached through ctypes.
"""

import ctypes
import ctypes.util
import sys
import time


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage; the rest (its functions) are not read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value


def library(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f"window_clock.py: lib{name} is not installed")
    return ctypes.CDLL(path)


x11 = library("X11")
xtst = library("Xtst")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# A window that goes away between the look-up and the grab is an error the default handler would
# end the process on; here it only means "not yet".
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x11.XSetErrorHandler(ignore_errors)


def viewable_window(display, title):
    if title.startswith("@"):
        attributes = XWindowAttributes()
        window = int(title[1:], 0)
        if (x11.XGetWindowAttributes(display, window, ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE):
            return (window, attributes.width, attributes.height)
        return None
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                          ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
        return None
    found = None
    try:
        for i in range(count.value):
            window = children[i]
            attributes = XWindowAttributes()
            if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state != IS_VIEWABLE:
                continue
            name = ctypes.c_char_p()
            if x11.XFetchName(display, window, ctypes.byref(name)) and name.value is not None:
                matches = name.value.decode("latin-1") == title
                x11.XFree(name)
                if matches:
                    found = (window, attributes.width, attributes.height)
                    break
    finally:
        if children:
            x11.XFree(children)
    return found


def grab(display, window, width, height):
    image = x11.XGetImage(display, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    picture = ctypes.string_at(image.contents.data,
                               image.contents.bytes_per_line * image.contents.height)
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return picture


def settled_time(display, title, settle_ns, deadline):
    found = None
    while found is None:
        if time.monotonic_ns() > deadline:
            sys.exit(f"window_clock.py: no window {title!r} opened")
        found = viewable_window(display, title)
    window, width, height = found
    previous, since = None, None
    while time.monotonic_ns() < deadline:
        # The window may still take its final size after it is mapped.
        current_size = viewable_window(display, title)
        if current_size is not None and current_size[1:] != (width, height):
            window, width, height = current_size
            previous = None
        picture = grab(display, window, width, height)
        stamp = time.monotonic_ns()
        if picture is not None and picture == previous:
            if stamp - since >= settle_ns:
                return since
        else:
            previous, since = picture, stamp
    sys.exit(f"window_clock.py: the picture of {title!r} did not settle")


def main(argv):
    key, send = None, True
    if len(argv) >= 3 and argv[1] in ("release-button", "settle"):
        title, rest = argv[2], argv[3:]
        send = argv[1] == "release-button"
    elif len(argv) >= 4 and argv[1] == "release-key":
        key, title, rest = argv[2], argv[3], argv[4:]
    else:
        sys.exit(__doc__)
    settle_ns = (int(rest[0]) if rest else 400) * 1_000_000
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("window_clock.py: cannot open the X display")
    keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(key.encode())) if key else 0
    start = time.monotonic_ns()
    if key:
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
    elif send:
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XSync(display, 0)
    settled = settled_time(display, title, settle_ns, start + 60_000_000_000)
    print((settled - start) // 1000)


if __name__ == "__main__":
    main(sys.argv)
