/*
 * Draws a layer as one solid rectangle. The fill colour is kept in the node's own colour and
 * opacity, and draw joins the two again into the colour of the rectangle.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    // Alpha is kept apart as the node's opacity: {0, 0, 0, 140} becomes black at opacity 140.
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Replaces the window size that Layer::init has just set.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                      Color3B color) {
    const Size& size = getContentSize();
    if (opacity == 0 || size.width <= 0 || size.height <= 0)
        return;
    list.addRect(toWorld, size, Color4B{color.r, color.g, color.b, opacity});
}

}  // namespace engine
