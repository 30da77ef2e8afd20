#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Timers and per-frame updates, keyed per target (a node). The director calls update() once a
// frame with the frame's dt.
//
// Timing rules:
// - A timer's first fire comes `delay` after it was scheduled when delay > 0, otherwise one
//   `interval` after; later fires come every `interval`. A timer fires `repeat + 1` times, or
//   for ever with kRepeatForever; a one-shot is repeat 0.
// - Elapsed time accumulates in double and a timer fires at most once per update, keeping the
//   remainder: 180 frames of 1/60 s make exactly one 3.0 s fire and the long-run rate is exact.
//   A long frame therefore spreads its backlog over the following frames instead of bursting.
// - The callback receives the time accumulated since the previous fire (or since scheduling).
// - Scheduling a key that the target already has replaces it and restarts its countdown, so a
//   pending one-shot scheduled again stays single and starts counting afresh.
// - Timers and updates scheduled during an update start counting from the next update; ones
//   unscheduled during an update (their own or another's) never run again, from that moment.
// - Order: timers in the order they were scheduled, then per-frame updates by ascending
//   priority, ties in the order they were scheduled.
class Scheduler {
public:
    // A timer's or update's callback, given the seconds since its last call.
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // `paused` sets the target's paused state (a node passes whether it is not running).
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    // Runs the callback once after `delay` seconds, under the key for the target.
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                      const std::string& key);
    // Cancels the target's timer of that key, and whether one is pending.
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Calls the callback every frame for the target, by ascending priority.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    // Stops the target's per-frame update, and whether it has one.
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Timers and the update of the target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs the due timers and the updates of unpaused targets for dt seconds.
    void update(float dt);

private:
    struct Timer {
        Ref* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double firstWait = 0;  // the delay, or the interval when there is no delay
        double elapsed = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool cancelled = false;
    };
    struct Update {
        Ref* target = nullptr;
        Callback callback;
        int priority = 0;
        uint64_t order = 0;
        bool cancelled = false;
    };
    struct TargetEntry {
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<Update> update;
    };

    void cancelTimer(TargetEntry& entry, size_t index);
    void forgetIfEmpty(Ref* target);
    void compact();
    void insertUpdate(std::shared_ptr<Update> update);
    void fire(const std::shared_ptr<Timer>& timer, float dt);

    std::unordered_map<const Ref*, TargetEntry> targets_;
    std::vector<std::shared_ptr<Timer>> timers_;           // in scheduling order
    std::vector<std::shared_ptr<Update>> updates_;         // by priority, then order
    std::vector<std::shared_ptr<Update>> pendingUpdates_;  // scheduled during an update
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
