#pragma once

#include <vector>

// What the page (page/plumvale.js) saw since the frame before: pointer events in frame pixels,
// the back key, the page hidden or shown, a new canvas size, a prompt's answer. The page only
// queues them; the frame takes them, so no browser event ever calls into the game while it is
// inside a frame (or waiting there for the browser's database).
struct PageEvent {
    enum Kind {
        PointerDown = 0,
        PointerMove = 1,
        PointerUp = 2,
        PointerCancel = 3,
        Back = 4,
        Hidden = 5,
        Visible = 6,
        Resize = 7,
        ShellAnswer = 8,
    };
    int kind = 0;
    // Pointer: id, x, y. Resize: width, height. ShellAnswer: what.
    double a = 0, b = 0, c = 0;
};

std::vector<PageEvent> takePageEvents();
