/*
 * Draws text as equal cells cut from one glyph picture, one quad for each byte that has a cell.
 * Both create methods lead to initWithTexture, which fixes the texture and cell size before
 * setString derives the content size from them. draw works out the grid from the texture's current
 * size each time, so it follows a reload.
 */
#include "engine/scene/AtlasLabel.h"

#include "engine/base/Create.h"
#include "engine/render/DrawList.h"
#include "engine/res/TextureCache.h"

namespace engine {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startChar) {
    return createWithTexture(text, TextureCache::getInstance().addImage(charMapFile), itemWidth,
                             itemHeight, startChar);
}

AtlasLabel* AtlasLabel::createWithTexture(const std::string& text, Texture* texture, int itemWidth,
                                          int itemHeight, int startChar) {
    auto* label = new AtlasLabel();
    return finishCreate(label,
                        label->initWithTexture(text, texture, itemWidth, itemHeight, startChar));
}

bool AtlasLabel::initWithTexture(const std::string& text, Texture* texture, int itemWidth,
                                 int itemHeight, int startChar) {
    if (!Node::init())
        return false;
    // Never null from here on, so draw uses the texture unchecked.
    texture_ = texture ? texture : TextureCache::getInstance().emptyTexture();
    // A negative size becomes 0, which draw takes as nothing to draw.
    itemWidth_ = std::max(0, itemWidth);
    itemHeight_ = std::max(0, itemHeight);
    startChar_ = startChar;
    setString(text);
    return true;
}

void AtlasLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(itemWidth_),
                        static_cast<float>(itemHeight_)));
}

void AtlasLabel::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                      Color3B color) {
    // Also guards the divisions below against a zero cell size.
    if (opacity == 0 || itemWidth_ <= 0 || itemHeight_ <= 0)
        return;
    // A partial cell at the edge is not counted: 100 pixels with 12-pixel cells give 8 columns.
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int rows = texture_->getPixelsHigh() / itemHeight_;
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    DrawQuad quad;
    quad.texture = texture_.get();
    quad.color = Color4B{color.r, color.g, color.b, opacity};
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed.
        const int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || columns <= 0 || index >= columns * rows)
            continue;
        // With startChar 48 and 4 columns, '7' (55) has index 7, so column 3 of row 1.
        quad.source = Rect(static_cast<float>(index % columns) * w,
                           static_cast<float>(index / columns) * h, w, h);
        // Placed by position in the text, not by quads drawn, so a skipped character leaves a gap.
        const float x = static_cast<float>(i) * w;
        quad.corners[0] = toWorld.apply(Vec2(x, 0));
        quad.corners[1] = toWorld.apply(Vec2(x + w, 0));
        quad.corners[2] = toWorld.apply(Vec2(x + w, h));
        quad.corners[3] = toWorld.apply(Vec2(x, h));
        list.addQuad(quad);
    }
}

}  // namespace engine
