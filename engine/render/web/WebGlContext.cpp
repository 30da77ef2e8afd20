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

Context make(const char* selector) {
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
    if (context <= 0) {
        ENGINE_LOGE(kTag, "the browser gives no WebGL on \"%s\" (%d)", selector,
                    static_cast<int>(context));
        return 0;
    }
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
    if (!canvas)
        canvas = make(selector);
    return canvas;
}

Context drawingContext() {
    if (canvas)
        return canvas;
    if (!hidden) {
        plumvale_make_hidden_canvas();
        hidden = make(kHiddenCanvas);
    }
    return hidden;
}

CurrentContext::CurrentContext(Context context)
    : previous_(emscripten_webgl_get_current_context()), ok_(context > 0) {
    if (ok_ && context != previous_)
        ok_ = emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

CurrentContext::~CurrentContext() {
    if (previous_ > 0 && previous_ != emscripten_webgl_get_current_context())
        emscripten_webgl_make_context_current(previous_);
}

}  // namespace engine::webgl
