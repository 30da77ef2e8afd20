#pragma once

#include <memory>

namespace engine {
class Renderer;
}

// The renderer of the page's canvas: WebGL from the engine's draw list, one batched draw per
// texture run. Not written yet: it comes with the engine's renderer and texture split (pixels
// owned by the engine, an image decoder and a font rasteriser interface), which the web build
// needs before it can link the game (see hosts/web/README.md).
std::unique_ptr<engine::Renderer> createCanvasRenderer(const char* canvasSelector);
