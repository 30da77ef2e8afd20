#pragma once

#include <memory>
#include <string>

// Drives a window on an X display the way a player and a window manager would: a click through
// the XTest extension, and a close request (WM_DELETE_WINDOW). Xlib stays inside the .cpp: its
// macros clash with everything else.
class XDisplayDriver {
public:
    explicit XDisplayDriver(const std::string& display);
    ~XDisplayDriver();
    XDisplayDriver(const XDisplayDriver&) = delete;
    XDisplayDriver& operator=(const XDisplayDriver&) = delete;

    bool connected() const;
    // Finds the top-level window with this title; false when there is none.
    bool findWindow(const std::string& title);
    // A left click at (x, y) in the window's own pixels, y downwards.
    void click(int x, int y);
    // A finger on the mouse: press at a point, move to others, lift (window pixels, y downwards).
    void press(int x, int y);
    void moveTo(int x, int y);
    void release();
    // Types the characters (letters, digits, '.') and presses Return when `thenReturn`.
    void type(const std::string& text, bool thenReturn);
    // Presses and lets go of one key by its X name ("Escape", "Return").
    void key(const std::string& name);
    // Asks the window to close, as a window manager's close button does.
    void requestClose();

private:
    struct State;
    std::unique_ptr<State> state_;
};
