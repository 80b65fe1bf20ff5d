// The X display the game's window is on, as the window run needs it: find the window of a process,
// read a pixel of it, and ask it to close as a window manager would. Kept apart from the test so that
// Xlib's macros meet no other header.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>

namespace precinct::testing {

struct Rgb {
    int R = 0, G = 0, B = 0;
};

class X11Display {
public:
    using WindowId = unsigned long;

    // The display of $DISPLAY; IsOpen() is false without one.
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;
    bool IsOpen() const;

    // The mapped top-level window whose _NET_WM_PID is pid.
    std::optional<WindowId> WindowOf(pid_t pid) const;
    // The colour at (x, y) of the window, y down; -1 in each channel when it cannot be read.
    Rgb PixelAt(WindowId window, int x, int y) const;
    // The WM_DELETE_WINDOW message a window manager sends when the player closes the window.
    void RequestClose(WindowId window) const;

private:
    struct Connection;
    std::unique_ptr<Connection> _connection;
};

}  // namespace precinct::testing
