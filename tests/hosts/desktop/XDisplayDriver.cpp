/*
 * Plays a user on an X display: finds a window by its title, then sends it pointer and key events
 * through the XTest extension, which the program receives like real input. Callers check connected
 * and then findWindow first, because the other methods use the display and window kept in the
 * state without checking them. Requests are flushed but not waited for, so a caller must allow
 * time for the program to react.
 */
#include "XDisplayDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>

// Keeps the Xlib types out of the header. The window is 0 until a search succeeds.
struct XDisplayDriver::State {
    Display* display = nullptr;
    Window window = 0;
};

namespace {

// A window can go between listing and asking for its name (a host that replaces its window
// while it starts): that BadWindow means "not this one". Xlib's own handler would end the test.
int tolerateVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow)
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error %d (%s), request %d\n", error->error_code, text,
                 error->request_code);
    // Xlib ignores the value; returning at all is what lets the test go on. Other errors are
    // printed but do not stop it either.
    return 0;
}

// Only a window on screen counts: SDL may make and drop a first window of the same title while
// it sets up its renderer.
Window search(Display* display, Window under, const std::string& title) {
    // Depth first: the window itself is tried before its children, and the first match ends the
    // search. The title must match exactly.
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool match = title == name;
        XFree(name);
        XWindowAttributes attributes{};
        if (match && XGetWindowAttributes(display, under, &attributes) &&
            attributes.map_state == IsViewable)
            return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // A window that vanished in the meantime fails here and counts as having no match below it.
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = search(display, children[i], title);
    // Xlib allocated the list, so it is freed whether or not a match was found.
    if (children)
        XFree(children);
    return found;
}

}  // namespace

XDisplayDriver::XDisplayDriver(const std::string& display) : state_(std::make_unique<State>()) {
    // The handler is global to the process, not tied to this connection, and it stays in place
    // after the driver is gone.
    XSetErrorHandler(tolerateVanishedWindows);
    state_->display = XOpenDisplay(display.c_str());
}

XDisplayDriver::~XDisplayDriver() {
    if (state_->display)
        XCloseDisplay(state_->display);
}

bool XDisplayDriver::connected() const {
    return state_->display != nullptr;
}

bool XDisplayDriver::findWindow(const std::string& title) {
    if (!state_->display)
        return false;
    // The result replaces the earlier window even when nothing is found, so a failed search leaves
    // no window to act on.
    state_->window = search(state_->display, DefaultRootWindow(state_->display), title);
    return state_->window != 0;
}

void XDisplayDriver::click(int x, int y) {
    Display* display = state_->display;
    int rootX = 0, rootY = 0;
    Window child = 0;
    // Callers give positions inside the window, but XTest moves the pointer in root coordinates. A
    // window at 100, 50 turns 30, 40 into 130, 90.
    XTranslateCoordinates(display, state_->window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    // The last argument is a delay in milliseconds, so the button stays down for 30 ms before it
    // is released.
    XTestFakeButtonEvent(display, 1, False, 30);
    XFlush(display);
}

void XDisplayDriver::pressKey(const std::string& keysym) {
    Display* display = state_->display;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
    // XTest keys go to whichever window has the focus, so the window is given it first.
    XSetInputFocus(display, state_->window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 30);
    XFlush(display);
}

// The window is only unmapped, not destroyed, so its handle stays valid for show.
void XDisplayDriver::hide() {
    XUnmapWindow(state_->display, state_->window);
    XFlush(state_->display);
}

void XDisplayDriver::show() {
    XMapWindow(state_->display, state_->window);
    XFlush(state_->display);
}

bool XDisplayDriver::hasIcon(long minimumWidth) {
    Display* display = state_->display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // The property starts with the picture's width and height.
    if (XGetWindowProperty(display, state_->window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                           2, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Xlib hands back 32-bit items as an array of long, even where long has 64 bits. Only the
        // first two items are requested, so a full answer has a count of 2, and a 64 by 64 icon
        // passes for a minimum of 64 or less.
        found = count == 2 && format == 32 && reinterpret_cast<long*>(data)[0] >= minimumWidth;
        XFree(data);
    }
    return found;
}

long XDisplayDriver::ownerPid() {
    Display* display = state_->display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, state_->window, XInternAtom(display, "_NET_WM_PID", False), 0,
                           1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // The process id is a single 32-bit item. Without the property, or with another format,
        // the result stays 0.
        if (count == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The button stays down until release is called, so any moveTo in between is a drag.
void XDisplayDriver::press(int x, int y) {
    moveTo(x, y);
    XTestFakeButtonEvent(state_->display, 1, True, 0);
    XFlush(state_->display);
}

void XDisplayDriver::moveTo(int x, int y) {
    Display* display = state_->display;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, state_->window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
    XFlush(display);
}

void XDisplayDriver::release() {
    XTestFakeButtonEvent(state_->display, 1, False, 0);
    XFlush(state_->display);
}

void XDisplayDriver::type(const std::string& text, bool thenReturn) {
    Display* display = state_->display;
    // A full press and release for each key, with 20 ms between them, so that repeated characters
    // arrive as separate keystrokes.
    auto key = [display](KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 20);
    };
    // Keysyms of printable ASCII characters equal their character codes: '1' is 0x31, the same as
    // XK_1. Unlike pressKey, no focus is set here, so the window must already have it.
    for (char c : text)
        key(c == '.' ? XK_period : static_cast<KeySym>(c));
    if (thenReturn)
        key(XK_Return);
    XFlush(display);
}

// Sends the message a window manager sends for its close button. The program gets to handle it and
// may ask the player first, which destroying the window would not allow.
void XDisplayDriver::requestClose() {
    Display* display = state_->display;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = state_->window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means that the data is read as longs, the first naming the protocol and the second
    // giving the time.
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, state_->window, False, NoEventMask, &close);
    XFlush(display);
}
