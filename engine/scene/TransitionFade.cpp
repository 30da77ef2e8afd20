/*
 * Runs a timed change between two scenes by drawing one of them under a rectangle of a single
 * colour. onEnter() starts the updates, update() adds up the elapsed time, and visit() derives
 * from that time both the scene to show and the cover's opacity. Both switch at half the duration,
 * so the scenes swap under full cover.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/DrawList.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene, Scene* outScene,
                                       Color3B color) {
    auto* transition = new TransitionFade();
    transition->in_ = inScene;
    transition->out_ = outScene;
    transition->duration_ = std::max(0.0f, duration);
    transition->color_ = color;
    // A missing incoming scene fails the creation; a missing outgoing one is allowed, and visit()
    // then shows the incoming scene throughout.
    return finishCreate(transition, inScene && transition->init());
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    in_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
}

uint8_t TransitionFade::getCoverOpacity() const {
    // Also keeps the divisions below from dividing by zero.
    if (duration_ <= 0)
        return 0;
    const double half = duration_ / 2.0;
    // With a duration of 2, times 0.5 and 1.5 both give 0.5, which rounds to 128; time 1 gives
    // 255. Past the end the value turns negative and is clamped to 0.
    const double cover = elapsed_ < half ? elapsed_ / half : 1 - (elapsed_ - half) / half;
    return static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0, 1.0) * 255));
}

void TransitionFade::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t, Color3B) {
    Scene* shown = (elapsed_ < duration_ / 2.0 && out_) ? out_.get() : in_.get();
    shown->visit(list, parentToWorld);
    const uint8_t opacity = getCoverOpacity();
    if (opacity == 0)
        return;
    const Size& size = getContentSize();
    list.addRect(parentToWorld, size, Color4B{color_.r, color_.g, color_.b, opacity});
}

}  // namespace engine
