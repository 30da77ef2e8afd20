#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A nine-slice picture: its corners keep their size, its edges stretch along one axis and its
// centre along both, so a small frame picture can back a box of any size. The caps are the
// picture's outer thirds unless given. Anchored at its centre; starts at the picture's size.
class StretchableFrame : public Node {
public:
    static StretchableFrame* create(const std::string& fileName);
    // capInsets: the centre slice in texels (origin top-left); an empty rect means the thirds.
    static StretchableFrame* createWithTexture(Texture* texture, const Rect& capInsets = Rect());
    bool initWithTexture(Texture* texture, const Rect& capInsets);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getCapInsets() const { return centre_; }

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    StretchableFrame() = default;

private:
    RefPtr<Texture> texture_;
    Rect centre_;
};

}  // namespace engine
