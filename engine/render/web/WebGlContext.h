#pragma once

#include <emscripten/html5.h>

namespace engine::webgl {

// The page draws with one WebGL context where it can: the canvas's once a canvas renderer made
// it, else (offscreen pictures before or without a canvas) one on a hidden canvas of its own.
using Context = EMSCRIPTEN_WEBGL_CONTEXT_HANDLE;

// Makes (once) the context of the canvas `selector`; 0 when the browser gives none.
Context canvasContext(const char* selector);
// The canvas's context when there is one, else the hidden canvas's (made on first use).
Context drawingContext();

// Counts the times the browser gave `context` back after losing it: everything made in it
// before (programs, buffers, textures, framebuffers) is gone once this changes. The page asks
// for the context back whenever it is lost.
unsigned restorations(Context context);
bool isLost(Context context);

// Makes `context` current for the life of the scope, and the one before it current again after.
class CurrentContext {
public:
    explicit CurrentContext(Context context);
    ~CurrentContext();
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;
    bool ok() const { return ok_; }

private:
    Context previous_;
    bool ok_;
};

}  // namespace engine::webgl
