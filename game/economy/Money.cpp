/*
 * Swaps a coin's picture for a named frame from the sprite frame cache.
 */
#include "game/economy/Money.h"

#include "engine/res/SpriteFrameCache.h"

void Money::showFrame(const char* frameName) {
    setDisplayFrame(engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}
