#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children are sprites of one texture (a sheet), drawn in child order so the
// renderer sends them out as one run. A child that is not a sprite of that texture is refused,
// except a sprite showing the empty stand-in of a missing picture, which is kept (drawing nothing).
class SpriteBatch : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    // A batch whose children all draw from one picture file.
    static SpriteBatch* create(const std::string& fileName, unsigned capacity = kDefaultCapacity);
    static SpriteBatch* createWithTexture(Texture* texture, unsigned capacity = kDefaultCapacity);
    bool initWithTexture(Texture* texture, unsigned capacity);

    // The picture every child draws from.
    Texture* getTexture() const { return texture_.get(); }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

protected:
    SpriteBatch() = default;

private:
    bool accepts(Node* child) const;

    RefPtr<Texture> texture_;
};

}  // namespace engine
