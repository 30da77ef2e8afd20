/*
 * Plays an animation's frames on a sprite: the duration covers every loop, update() turns progress
 * into a frame index, and stop() puts back the frame captured at the start if that was asked for.
 */
#include "engine/action/Animate.h"

#include <cmath>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation, bool restoreOriginalFrame) {
    auto* action = new Animate();
    action->animation_ = animation;
    action->restoreOriginalFrame_ = restoreOriginalFrame;
    const float duration =
        animation ? animation->getDuration() * static_cast<float>(animation->getLoops()) : 0;
    return finishCreate(action, animation != nullptr && action->initWithDuration(duration));
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    return create(Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops()),
                  restoreOriginalFrame_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of every run sets its frame.
    shownIndex_ = -1;
    Sprite* sprite = target ? target->asSprite() : nullptr;
    originalFrame_ = sprite && restoreOriginalFrame_ ? sprite->displayFrame() : nullptr;
}

void Animate::update(float t) {
    Sprite* sprite = target_ ? target_->asSprite() : nullptr;
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty())
        return;
    const int count = static_cast<int>(frames.size());
    const int slots = count * static_cast<int>(std::max(1u, animation_->getLoops()));
    // A hair of slack so that the step landing exactly on a frame boundary shows the next frame.
    int slot = static_cast<int>(std::floor(t * static_cast<float>(slots) + 1e-4f));
    // With 4 frames and 2 loops there are 8 slots: t = 0.625 gives slot 5, frame 1. Just below t =
    // 1 the slack can yield slot 8, which would wrap to frame 0; the cap at 7 keeps the last frame
    // showing.
    int index = t >= 1 ? count - 1 : std::min(slot, slots - 1) % count;
    if (index == shownIndex_)
        return;
    shownIndex_ = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)].get());
}

void Animate::stop() {
    // This has to come before ActionInterval::stop(), which clears target_.
    if (Sprite* sprite = target_ ? target_->asSprite() : nullptr; sprite && originalFrame_) {
        sprite->setDisplayFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    ActionInterval::stop();
}

}  // namespace engine
