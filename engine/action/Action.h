#pragma once

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionInterval;
class Node;

// What an action's steps amount to for as long as no part of it begins or ends: the clock's
// elapsed time grows by dt and the leaf takes update((elapsed - start) / length), clamped to
// [0, 1], while elapsed stays below `end` (never past the clock's duration, so the action is not
// done within it). The action manager steps a long-running move this way without walking the
// chain of actions around it; the result is the same, bit for bit.
struct StepLane {
    ActionInterval* clock = nullptr;
    Action* leaf = nullptr;
    // The clock's elapsed time, kept here too: a step reads it from the manager's array and only
    // writes it to the clock, so the clock is never waited for.
    double elapsed = 0;
    double start = 0;
    double length = 0;
    double end = 0;
};

// Something a node does over time. The action manager retains a running action and steps it
// once a frame; the action itself retains nothing and only points at its target while running.
// `copy` and `reverse` return new autoreleased actions (reverse gives null where an action has
// no meaningful reverse, such as the absolute MoveTo).
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new autoreleased action doing the same, not yet started.
    virtual Action* copy() const = 0;
    // A new autoreleased action doing the opposite; null where there is none.
    virtual Action* reverse() const = 0;

    // Binds the action to the node it acts on; the manager calls it when the action runs.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action finishes or is removed; clears the target.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds of engine time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const { return true; }
    // Fills `lane` with what the next steps amount to, when they are that simple now; false
    // when only step() knows.
    virtual bool getStepLane(StepLane& lane) const {
        (void)lane;
        return false;
    }

    Node* getTarget() const { return target_; }
    // A tag to find or stop the action by on its node.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known length (instant actions have length 0); these go into sequences.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* copy() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    // The action's length in seconds.
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0;
};

}  // namespace engine
