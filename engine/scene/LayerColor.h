#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with a solid colour. Its colour and opacity are those of the fill only: its
// children are drawn as if they hung from the layer's parent, so a dimming layer can hold
// opaque boards.
class LayerColor : public Layer {
public:
    static LayerColor* create();  // transparent black over the design size
    // A layer filled with the colour, the window's size or the given one.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    // Initialises a subclass as a coloured layer of the given size.
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    LayerColor() = default;
    bool cascadesOpacityAndColor() const override { return false; }
};

}  // namespace engine
