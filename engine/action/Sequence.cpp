#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            ENGINE_LOGE("action", "Sequence given a null action; left out");
            continue;
        }
        sequence->parts_.push_back(Part{action, total});
        total += action->getDuration();
    }
    return finishCreate(sequence, sequence->initWithDuration(static_cast<float>(total)));
}

Sequence* Sequence::copy() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : parts_)
        copies.push_back(part.action->copy());
    return createWithActions(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        FiniteTimeAction* r = it->action->reverse();
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return createWithActions(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::step(float dt) {
    // Works from the exact elapsed time rather than the rounded progress, so that each
    // action's end falls on the same frame as it would running alone.
    elapsed_ += dt;
    const bool finished = elapsed_ >= duration_;
    advance(finished ? duration_ : elapsed_, finished);
}

void Sequence::update(float t) {
    advance(static_cast<double>(t) * duration_, t >= 1);
}

void Sequence::advance(double now, bool finished) {
    while (target_ && current_ < parts_.size()) {
        if (!currentStarted_) {
            const Part& part = parts_[current_];
            running_ = part.action.get();
            runStart_ = part.start;
            runLength_ = running_->getDuration();
            currentStarted_ = true;
            running_->startWithTarget(target_);
        }
        FiniteTimeAction* action = running_;
        const double length = runLength_;
        const bool done = finished || now >= runStart_ + length;
        float t = 1;
        if (!done && length > 0)
            t = static_cast<float>(std::clamp((now - runStart_) / length, 0.0, 1.0));
        action->update(t);
        // The action's own callback may have stopped this sequence.
        if (!target_ || !done)
            return;
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

bool Sequence::getStepLane(StepLane& lane) const {
    // advance() with the part started and not done is exactly this: update of the running part
    // with its own progress, and the sequence not finished.
    if (!target_ || !currentStarted_ || current_ >= parts_.size() || runLength_ <= 0)
        return false;
    lane.clock = const_cast<Sequence*>(this);
    lane.leaf = running_;
    lane.elapsed = elapsed_;
    lane.start = runStart_;
    lane.length = runLength_;
    lane.end = std::min(runStart_ + runLength_, static_cast<double>(duration_));
    return true;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size()) {
        FiniteTimeAction* action = parts_[current_].action.get();
        if (action->getTarget())
            action->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

}  // namespace engine
