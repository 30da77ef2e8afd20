/*
 * Holds up to two WebGL contexts for the page, one on the caller's canvas and one on a hidden
 * canvas, both made on first need and kept in file-level handles. make() sets up either one and
 * ties it to its own restoration counter, which the browser's "restored" callback raises and
 * restorations() reports. drawingContext() prefers the canvas's context once it exists.
 * CurrentContext switches the current context for a scope and switches back at its end.
 */
#include "engine/render/web/WebGlContext.h"

#include <emscripten.h>

#include <string>

#include "engine/base/Log.h"

namespace engine::webgl {

namespace {

constexpr const char* kTag = "WebGL";
constexpr const char* kHiddenCanvas = "#plumvale-offscreen-gl";

Context canvas = 0;
Context hidden = 0;
unsigned canvasRestorations = 0;
unsigned hiddenRestorations = 0;

EM_BOOL lost(int, const void*, void*) {
    ENGINE_LOGW(kTag, "the browser took the WebGL context away; nothing draws until it is back");
    return EM_TRUE;  // prevents the default: the browser may give it back
}

EM_BOOL restored(int, const void*, void* count) {
    // The user data is the counter given to make(), so one callback serves both contexts. The
    // counters are statics and outlive the registration.
    ++*static_cast<unsigned*>(count);
    return EM_TRUE;
}

Context make(const char* selector, unsigned* restorationCount) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque frame with hard edges, as the native frame; kept after it is shown so that a
    // screenshot of the canvas reads what was drawn.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.preserveDrawingBuffer = true;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const Context context = emscripten_webgl_create_context(selector, &attributes);
    // A failure comes back as zero or a negative code. It is folded to 0 so that callers can test
    // the handle as a flag, and a later call tries again.
    if (context <= 0) {
        ENGINE_LOGE(kTag, "the browser gives no WebGL on \"%s\" (%d)", selector,
                    static_cast<int>(context));
        return 0;
    }
    emscripten_set_webglcontextlost_callback(selector, nullptr, EM_FALSE, lost);
    emscripten_set_webglcontextrestored_callback(selector, restorationCount, EM_FALSE, restored);
    return context;
}

}  // namespace

// clang-format off
EM_JS(void, plumvale_make_hidden_canvas, (), {
    if (document.getElementById('plumvale-offscreen-gl'))
        return;
    var canvas = document.createElement('canvas');
    canvas.id = 'plumvale-offscreen-gl';
    canvas.width = 1;
    canvas.height = 1;
    canvas.style.display = 'none';
    document.body.appendChild(canvas);
});
// clang-format on

Context canvasContext(const char* selector) {
    // The selector counts only until a context has been made; later calls get that same context
    // whatever they pass.
    if (!canvas)
        canvas = make(selector, &canvasRestorations);
    return canvas;
}

Context drawingContext() {
    if (canvas)
        return canvas;
    if (!hidden) {
        plumvale_make_hidden_canvas();
        hidden = make(kHiddenCanvas, &hiddenRestorations);
    }
    return hidden;
}

unsigned restorations(Context context) {
    // The test for 0 matters: a handle not made yet is also 0 and would otherwise match.
    if (context && context == canvas)
        return canvasRestorations;
    if (context && context == hidden)
        return hiddenRestorations;
    return 0;
}

bool isLost(Context context) {
    return context <= 0 || emscripten_is_webgl_context_lost(context);
}

CurrentContext::CurrentContext(Context context)
    : previous_(emscripten_webgl_get_current_context()), ok_(context > 0) {
    if (ok_ && context != previous_)
        ok_ = emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

CurrentContext::~CurrentContext() {
    // With no context current before, the scope's own stays current.
    if (previous_ > 0 && previous_ != emscripten_webgl_get_current_context())
        emscripten_webgl_make_context_current(previous_);
}

}  // namespace engine::webgl
