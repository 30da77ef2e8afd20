#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A nine-slice picture: its corners keep their size, its edges stretch along one axis and its
// centre along both, so a small frame picture can back a box of any size. The caps are the
// picture's outer thirds unless given. Anchored at its centre; starts at the picture's size.
class StretchableFrame : public Node {
public:
    // A sprite frame of that name if the frame cache has one, else the picture file.
    static StretchableFrame* create(const std::string& name);
    // capInsets: the centre slice in texels from the picture's top-left corner; an empty rect
    // means the thirds. `region` is the picture's rectangle in the texture (empty: all of it).
    static StretchableFrame* createWithTexture(Texture* texture, const Rect& region = Rect(),
                                               const Rect& capInsets = Rect());
    static StretchableFrame* createWithSpriteFrame(SpriteFrame* frame,
                                                   const Rect& capInsets = Rect());
    bool initWithTexture(Texture* texture, const Rect& region, const Rect& capInsets);

    // The picture the frame is stretched from.
    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRegion() const { return region_; }
    const Rect& getCapInsets() const { return centre_; }

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    StretchableFrame() = default;

private:
    RefPtr<Texture> texture_;
    Rect region_;
    Rect centre_;
};

}  // namespace engine
