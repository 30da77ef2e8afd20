#include "XDisplayDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XDisplayDriver::State {
    Display* display = nullptr;
    Window window = 0;
};

namespace {

Window search(Display* display, Window under, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match)
            return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = search(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

}  // namespace

XDisplayDriver::XDisplayDriver(const std::string& display) : state_(std::make_unique<State>()) {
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
    state_->window = search(state_->display, DefaultRootWindow(state_->display), title);
    return state_->window != 0;
}

void XDisplayDriver::click(int x, int y) {
    Display* display = state_->display;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, state_->window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 30);
    XFlush(display);
}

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
    auto key = [display](KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 20);
    };
    for (char c : text)
        key(c == '.' ? XK_period : static_cast<KeySym>(c));
    if (thenReturn)
        key(XK_Return);
    XFlush(display);
}

void XDisplayDriver::key(const std::string& name) {
    Display* display = state_->display;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 20);
    XFlush(display);
}

void XDisplayDriver::requestClose() {
    Display* display = state_->display;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = state_->window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, state_->window, False, NoEventMask, &close);
    XFlush(display);
}
