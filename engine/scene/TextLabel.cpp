/*
 * Turns a string into a texture and draws it as one tinted rectangle. The init method and the
 * setters store the text, font name and size, then call render(), which rebuilds the texture and
 * the content size together. draw() just reads that result, so a change to any of the three fields
 * has to be followed by render().
 */
#include "engine/scene/TextLabel.h"

#include "engine/base/Create.h"
#include "engine/render/DrawList.h"
#include "engine/res/FontRasteriser.h"

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new TextLabel();
    return finishCreate(label, label->initWithString(text, fontName, fontSize));
}

bool TextLabel::initWithString(const std::string& text, const std::string& fontName,
                               float fontSize) {
    if (!Node::init())
        return false;
    // The fields are written directly rather than through the setters, so the first texture is
    // rasterised once and not three times.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    render();
    return true;
}

void TextLabel::setString(const std::string& text) {
    // Setting the same text again costs no rasterising, so callers may do it every frame.
    if (text == text_)
        return;
    text_ = text;
    render();
}

void TextLabel::setFontName(const std::string& fontName) {
    if (fontName == fontName_)
        return;
    fontName_ = fontName;
    render();
}

// The size is compared as a float but cut to a whole number for the rasteriser: going from 12.2 to
// 12.9 renders again, at 12 both times.
void TextLabel::setFontSize(float fontSize) {
    if (fontSize == fontSize_)
        return;
    fontSize_ = fontSize;
    render();
}

void TextLabel::render() {
    // The old texture goes first, so both early returns below leave none and draw() shows nothing
    // instead of the previous text.
    texture_.reset();
    Image picture;
    std::string why;
    // The rasteriser logs its own failures (a missing font once per file).
    if (!FontRasteriser::platform().rasterise(text_, fontName_, static_cast<int>(fontSize_),
                                              &picture, &why)) {
        setContentSize(Size());
        return;
    }
    if (picture.empty()) {
        // An empty line still takes the font's height, so boxes keep their layout.
        setContentSize(Size(0, static_cast<float>(picture.height)));
        return;
    }
    texture_ = Texture::createWithImage(std::move(picture));
    setContentSize(texture_->getContentSize());
}

void TextLabel::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                     Color3B color) {
    if (!texture_ || opacity == 0)
        return;
    const Size size = texture_->getContentSize();
    list.addRect(toWorld, size, Color4B{color.r, color.g, color.b, opacity}, texture_.get());
}

}  // namespace engine
