#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Node;

// Runs the actions of every node. It retains each running action until it finishes or is
// removed (and then calls its stop()); it does not retain the nodes, which take their actions
// away when they are cleaned up or destroyed.
//
// Timing: the director opens a frame with beginFrame(), runs the timers, then update(dt).
// - An action run between frames (touch handlers, set-up) gets that next frame's full dt.
// - An action run during the frame's timers or updates starts at the end of the frame's time:
//   this frame's action pass applies its start state (a step of 0), and time counts from the
//   next frame, so a 1.0 s action run from a timer ends 60 frames of 1/60 s later, as a 1.0 s
//   timer scheduled there would fire.
// - An action run during the action pass itself (from another action's callback) is first
//   stepped in the next frame's pass, with that frame's dt.
// Actions of a target step in the order they were run; targets in the order they first got an
// action. Removing or pausing from inside a callback takes effect at once and skips nothing
// else.
//
// Storage: one contiguous array of running actions in stepping order, each target's actions side
// by side, and one array of targets over it, so a pass over thousands of nodes reads two arrays in
// order rather than a heap object and a vector per node.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target; `paused` sets the target's paused state (a node passes
    // whether it is not running or paused). An action already running is refused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The target's running action of that tag; null when it runs none.
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void beginFrame() { frameOpen_ = true; }
    // Steps every running action of every unpaused target by dt seconds.
    void update(float dt);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr std::size_t kPrefetchAhead = 8;
    enum class Start : uint8_t { Running, AtFrameEnd, NextPass };
    struct Record {
        Action* action = nullptr;  // retained; null once removed
        // What its next steps amount to, taken after its last step (no clock: step() it).
        StepLane lane;
        uint32_t pass = 0;    // the pass it was added in, for NextPass
        uint32_t target = 0;  // index in targets_
        Start start = Start::Running;
    };
    struct Target {
        Node* node = nullptr;  // null once retired (it had no actions left at a pass's end)
        uint32_t first = 0;    // its actions are records_[first, first + count)
        uint32_t count = 0;
        uint32_t pending = 0;  // more of its actions waiting in pending_
        uint32_t live = 0;     // actions not removed, pending ones included
        bool paused = false;
    };

    // The target's index; kNone when it has no actions.
    uint32_t find(const Node* target) const;
    // Calls f(list, index) for each record of the target in stepping order, pending ones last.
    template <typename F>
    void forEachRecord(uint32_t target, F f);
    void removeRecord(std::vector<Record>& list, std::size_t index);
    void prefetchAhead(std::size_t t) const;
    // Forgets targets left without actions, as the end of a pass does.
    void retireEmptied();
    // Rewrites the arrays without removed records, pending ones in place, and, when many have
    // gone, without retired targets.
    void rebuild();

    std::vector<Target> targets_;
    std::vector<Record> records_;
    // Actions run on a target whose records are not at the end of records_, in the order they
    // were run; merged into place at the start of the next pass.
    std::vector<Record> pending_;
    std::vector<uint32_t> emptied_;  // targets whose last action went since the last retiring
    // Actions removed during a pass, released at its end: one may be removed by its own step.
    std::vector<Action*> removed_;
    std::unordered_map<const Node*, uint32_t> byTarget_;
    std::size_t deadRecords_ = 0;
    std::size_t retiredTargets_ = 0;
    uint32_t pass_ = 0;
    bool frameOpen_ = false;
    bool stepping_ = false;
};

}  // namespace engine
