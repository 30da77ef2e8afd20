#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A bitmap-number label: each character of the text (one byte each) is a fixed-size cell cut from
// one glyph picture, whose cells follow the character codes from `startChar`, left to right and
// then row by row. A character outside the picture draws nothing but keeps its cell.
class AtlasLabel : public Node {
public:
    // A label drawing each character from a grid of glyph pictures, starting at startChar.
    static AtlasLabel* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startChar);
    static AtlasLabel* createWithTexture(const std::string& text, Texture* texture, int itemWidth,
                                         int itemHeight, int startChar);
    bool initWithTexture(const std::string& text, Texture* texture, int itemWidth, int itemHeight,
                         int startChar);

    // Content size becomes (characters x item width, item height).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    AtlasLabel() = default;

private:
    RefPtr<Texture> texture_;
    std::string text_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace engine
