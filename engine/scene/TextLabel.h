#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// One line of text drawn with a TrueType font, anchored at its centre. The text is rendered to a
// texture when it (or the font) changes; its content size is that picture's size. The node's
// colour tints the (white) glyphs.
class TextLabel : public Node {
public:
    // A label of the text in the font at the size, drawn into a texture.
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);

    // The label's text; a change redraws its texture.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The label's font name and size.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    // The texture holding the drawn text.
    Texture* getTexture() const { return texture_.get(); }

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    TextLabel() = default;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    RefPtr<Texture> texture_;  // null while the text is empty or no font is available
};

}  // namespace engine
