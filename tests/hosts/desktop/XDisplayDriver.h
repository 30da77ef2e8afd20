#pragma once

#include <memory>
#include <string>

// Drives a window on an X display the way a player and a window manager would: a click and a
// key press through the XTest extension, hiding and showing the window (unmapping it, as a window
// manager does when it minimises), and a close request (WM_DELETE_WINDOW). Xlib stays inside the
// .cpp: its macros clash with everything else.
class XDisplayDriver {
public:
    explicit XDisplayDriver(const std::string& display);
    ~XDisplayDriver();
    XDisplayDriver(const XDisplayDriver&) = delete;
    XDisplayDriver& operator=(const XDisplayDriver&) = delete;

    bool connected() const;
    // Finds the window on screen with this title; false when there is none. Windows that go
    // while it looks are passed over.
    bool findWindow(const std::string& title);
    // A left click at (x, y) in the window's own pixels, y downwards.
    void click(int x, int y);
    // Presses and releases the key with this X keysym name ("Return", "Escape").
    void pressKey(const std::string& keysym);
    // Takes the window off the screen and puts it back.
    void hide();
    void show();
    // Whether the window carries an icon picture (_NET_WM_ICON) of at least this width.
    bool hasIcon(long minimumWidth);
    // The process that owns the window (_NET_WM_PID), or 0.
    long ownerPid();
    // A finger on the mouse: press at a point, move to others, lift (window pixels, y downwards).
    void press(int x, int y);
    void moveTo(int x, int y);
    void release();
    // Types the characters (letters, digits, '.') and presses Return when `thenReturn`.
    void type(const std::string& text, bool thenReturn);
    // Asks the window to close, as a window manager's close button does.
    void requestClose();

private:
    struct State;
    std::unique_ptr<State> state_;
};
