/*
 * Keeps a node's children to sprites that share one texture. Both factories go through
 * initWithTexture, which settles the texture first, and the three addChild overloads then pass
 * their child through accepts. A refused child is not added and the caller gets no result, so the
 * log line is the trace to look for.
 */
#include "engine/scene/SpriteBatch.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatch* SpriteBatch::create(const std::string& fileName, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName), capacity);
}

SpriteBatch* SpriteBatch::createWithTexture(Texture* texture, unsigned capacity) {
    auto* batch = new SpriteBatch();
    return finishCreate(batch, batch->initWithTexture(texture, capacity));
}

// The capacity has no effect here.
bool SpriteBatch::initWithTexture(Texture* texture, unsigned /*capacity*/) {
    if (!Node::init())
        return false;
    // With a null texture the batch takes the empty one, and accepts then passes just the sprites
    // that show it.
    texture_ = texture ? texture : TextureCache::getInstance().emptyTexture();
    return true;
}

bool SpriteBatch::accepts(Node* child) const {
    // Null is turned away without a log line.
    if (!child)
        return false;
    Sprite* sprite = child->asSprite();
    // The stand-in of a missing picture (already logged) is taken: the game still counts on it.
    if (sprite && sprite->getTexture() == TextureCache::getInstance().emptyTexture())
        return true;
    if (!sprite || sprite->getTexture() != texture_.get()) {
        ENGINE_LOGE("SpriteBatch", "refused a child that is not a sprite of the batch's texture");
        return false;
    }
    return true;
}

void SpriteBatch::addChild(Node* child) {
    if (accepts(child))
        Node::addChild(child);
}

void SpriteBatch::addChild(Node* child, int zOrder) {
    if (accepts(child))
        Node::addChild(child, zOrder);
}

void SpriteBatch::addChild(Node* child, int zOrder, int tag) {
    if (accepts(child))
        Node::addChild(child, zOrder, tag);
}

}  // namespace engine
