/*
 * Talks to the X server over one Xlib connection, opened and closed with the object. IsOpen must
 * be true before the other methods are called, since they hand the handle straight to Xlib. A
 * window id found among the root's direct children is what the pixel read and the close request
 * then work on.
 */
#include "X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace precinct::testing {

struct X11Display::Connection {
    ::Display* Handle = XOpenDisplay(nullptr);
    ~Connection() {
        if (Handle) XCloseDisplay(Handle);
    }
};

X11Display::X11Display() : _connection(std::make_unique<Connection>()) {}
X11Display::~X11Display() = default;

bool X11Display::IsOpen() const { return _connection->Handle != nullptr; }

std::optional<X11Display::WindowId> X11Display::WindowOf(pid_t pid) const {
    ::Display* display = _connection->Handle;
    // True asks for the atom only if it exists: while no client has created the name, no window
    // can carry the property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return std::nullopt;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<WindowId> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* value = nullptr;
        // Xlib hands out 32-bit property items as longs, even where a long has 64 bits, hence the
        // cast to unsigned long.
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                               &value) == Success &&
            value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
}

Rgb X11Display::PixelAt(WindowId window, int x, int y) const {
    XImage* image = XGetImage(_connection->Handle, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    // The shifts fit eight bits per channel with red highest: pixel 0x3373CC gives 51, 115, 204.
    const Rgb rgb{static_cast<int>((pixel & image->red_mask) >> 16), static_cast<int>((pixel & image->green_mask) >> 8),
                  static_cast<int>(pixel & image->blue_mask)};
    XDestroyImage(image);
    return rgb;
}

void X11Display::RequestClose(WindowId window) const {
    ::Display* display = _connection->Handle;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the message; unflushed, it could stay in the buffer while the caller
    // waits for the game to end.
    XFlush(display);
}

}  // namespace precinct::testing
