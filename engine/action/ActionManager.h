#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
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
    enum class Start : uint8_t { Running, AtFrameEnd, NextPass };
    struct Entry {
        Action* action = nullptr;  // retained; null once removed
        Start start = Start::Running;
        uint64_t pass = 0;  // the pass it was added in, for NextPass
    };
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Entry> entries;
        unsigned live = 0;
    };

    void prefetchAhead(size_t e, size_t count) const;
    void removeEntry(Element& element, size_t index);
    void compact();
    // The element of a target's actions; null when it has none.
    Element* find(const Node* target) const;

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    uint64_t pass_ = 0;
    bool frameOpen_ = false;
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace engine
