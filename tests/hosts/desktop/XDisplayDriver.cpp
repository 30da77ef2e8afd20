#include "XDisplayDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>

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
    return 0;
}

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
