/*
 * Builds an animation from a list of frame pointers, holding them through RefPtr and leaving out
 * null ones, so the duration counts just the frames kept.
 */
#include "engine/res/Animation.h"

#include "engine/base/Create.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        if (frame)
            animation->frames_.emplace_back(frame);
    }
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return finishCreate(animation, true);
}

}  // namespace engine
