/*
 * Runs several finite actions side by side on one target. Frame steps and updates from an outer
 * action are both turned into elapsed seconds and passed to advance, which gives each unfinished
 * child its own fraction and stops it at its own end. running_ holds one flag per entry of
 * actions_; startWithTarget sets the flags, and until then advance skips the children.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            ENGINE_LOGE("action", "Spawn given a null action; left out");
            continue;
        }
        spawn->actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->running_.assign(spawn->actions_.size(), false);
    return finishCreate(spawn, spawn->initWithDuration(longest));
}

Spawn* Spawn::copy() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_)
        copies.push_back(action->copy());
    return createWithActions(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* r = action->reverse();
        // One child without a reverse makes the whole reverse fail, rather than yielding a group
        // that lacks a part.
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return createWithActions(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    const bool finished = elapsed_ >= duration_;
    advance(finished ? duration_ : elapsed_, finished);
}

void Spawn::update(float t) {
    advance(static_cast<double>(t) * duration_, t >= 1);
}

void Spawn::advance(double now, bool finished) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_)
            return;
        if (!running_[i])
            continue;
        FiniteTimeAction* action = actions_[i].get();
        const double length = action->getDuration();
        // With children of 1 s and 3 s and now = 1.5, the first gets t = 1 and stops, the second
        // gets 0.5.
        const bool done = finished || now >= length;
        float t = 1;
        // A child of zero length keeps t = 1, which also avoids dividing by zero.
        if (!done && length > 0)
            t = static_cast<float>(std::clamp(now / length, 0.0, 1.0));
        action->update(t);
        // The child's update may have stopped this action, so the target is checked again before
        // going on.
        if (!target_)
            return;
        if (done) {
            running_[i] = false;
            action->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (running_[i] && actions_[i]->getTarget())
            actions_[i]->stop();
        running_[i] = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
