/*
 * Runs timers and per-frame callbacks from two flat lists in run order, while a map by target
 * holds the same shared records for lookup. Cancelling takes a record out of the map at once but
 * only flags it in its list, so callbacks may schedule and cancel while update() walks the lists
 * by index. compact() then drops the flagged records after the pass. Targets are held as plain
 * pointers, so a target has to be unscheduled before it is destroyed.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!target || !callback)
        return;
    TargetEntry& entry = targets_[target];
    // The paused state belongs to the target, not to the timer: scheduling with false also resumes
    // its other timers and its update.
    entry.paused = paused;
    for (size_t i = 0; i < entry.timers.size(); ++i) {
        if (entry.timers[i]->key == key) {
            // cancelTimer leaves an emptied entry in the map, so the reference stays valid for the
            // push below.
            cancelTimer(entry, i);
            break;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    // With interval 2, a delay of 0.5 makes the first fire due at 0.5 and the next at 2.5; a delay
    // of 0 makes them due at 2 and 4.
    timer->firstWait = delay > 0 ? delay : timer->interval;
    timer->repeat = repeat;
    entry.timers.push_back(timer);
    timers_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    // With a delay of zero or less the first wait is 0, so the callback runs in the next update.
    schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    auto& timers = it->second.timers;
    for (size_t i = 0; i < timers.size(); ++i) {
        if (timers[i]->key == key) {
            cancelTimer(it->second, i);
            break;
        }
    }
    forgetIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return false;
    for (const auto& timer : it->second.timers) {
        if (timer->key == key)
            return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    if (!target || !callback)
        return;
    TargetEntry& entry = targets_[target];
    entry.paused = paused;
    // A target has at most one update; the replaced one stays flagged in its list until compact().
    if (entry.update)
        entry.update->cancelled = true;
    auto update = std::make_shared<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    // A fresh number on each call moves a rescheduled update behind its peers of equal priority.
    update->order = nextOrder_++;
    entry.update = update;
    // Set for an addition too: compact() returns early when this is false, and it is what moves
    // pending updates into the list.
    dirty_ = true;
    // A sorted insert during the walk would shift the indices, and an update could be skipped or
    // run twice.
    if (updating_) {
        pendingUpdates_.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update)
        return;
    it->second.update->cancelled = true;
    it->second.update.reset();
    dirty_ = true;
    forgetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    TargetEntry& entry = it->second;
    // Taken from the back, so no erase has to move the remaining timers.
    while (!entry.timers.empty())
        cancelTimer(entry, entry.timers.size() - 1);
    if (entry.update)
        entry.update->cancelled = true;
    dirty_ = true;
    targets_.erase(it);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_)
        timer->cancelled = true;
    for (auto& update : updates_)
        update->cancelled = true;
    for (auto& update : pendingUpdates_)
        update->cancelled = true;
    targets_.clear();
    dirty_ = true;
    // During an update the lists must keep their positions, so the flags alone stop the callbacks
    // and update() compacts at its end.
    if (!updating_)
        compact();
}

void Scheduler::pauseTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second.paused = false;
}

// A target with nothing scheduled has no entry and counts as not paused.
bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // The count is taken up front, so timers appended by callbacks wait for the next update.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // A copy, because a callback that schedules a timer can make the vector reallocate while
        // fire() still uses this record.
        std::shared_ptr<Timer> timer = timers_[i];
        // Looked up just before each timer, so a pause made by an earlier callback holds in this
        // same pass. A paused timer gathers no time and resumes its countdown where it stood.
        if (timer->cancelled || isTargetPaused(timer->target))
            continue;
        fire(timer, dt);
    }
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<Update> update = updates_[i];
        if (update->cancelled || isTargetPaused(update->target))
            continue;
        // Holds the target in case the callback gives up the last other reference to it.
        RefPtr<Ref> keep(update->target);
        update->callback(dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::fire(const std::shared_ptr<Timer>& timer, float dt) {
    timer->elapsed += dt;
    // With delay 0.5, interval 1 and steps of 0.4, the timer fires at 0.8 and carries 0.3; two
    // steps later it stands at 1.1, fires and carries 0.1.
    const double wait = timer->fired == 0 ? timer->firstWait : timer->interval;
    if (timer->elapsed < wait)
        return;
    const double passed = timer->elapsed;
    // With no wait the time is cleared; otherwise it would pile up, and each call would be handed
    // the total instead of the last step.
    timer->elapsed = wait > 0 ? timer->elapsed - wait : 0;
    ++timer->fired;
    // A repeat of 2 gives three fires: the count must exceed it, which happens at 3.
    const bool last = timer->repeat != kRepeatForever && timer->fired > timer->repeat;
    if (last) {
        // Gone before the callback runs, so the callback may schedule the same key afresh.
        unschedule(timer->key, timer->target);
    }
    // The callback may unschedule this timer or remove its node; both stay alive until it
    // returns.
    RefPtr<Ref> keep(timer->target);
    Callback callback = timer->callback;
    callback(static_cast<float>(passed));
}

// Leaves a possibly empty entry behind, so callers that don't refill or erase it follow up with
// forgetIfEmpty. The record and its callback live on in the flat list until the next compact().
void Scheduler::cancelTimer(TargetEntry& entry, size_t index) {
    entry.timers[index]->cancelled = true;
    entry.timers.erase(entry.timers.begin() + static_cast<std::ptrdiff_t>(index));
    dirty_ = true;
}

// Dropping the entry also drops its paused state. References into the entry are invalid
// afterwards, so this comes last in its callers.
void Scheduler::forgetIfEmpty(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.timers.empty() && !it->second.update) {
        targets_.erase(it);
    }
}

// Finds the place after every update that sorts before the new one: with priorities 0, 0, 5, a new
// 0 lands third. Must not be called while update() walks the list.
void Scheduler::insertUpdate(std::shared_ptr<Update> update) {
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), update,
                                [](const auto& a, const auto& b) {
                                    if (a->priority != b->priority) {
                                        return a->priority < b->priority;
                                    }
                                    return a->order < b->order;
                                });
    updates_.insert(pos, std::move(update));
}

void Scheduler::compact() {
    if (!dirty_)
        return;
    dirty_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
    std::erase_if(updates_, [](const auto& u) { return u->cancelled; });
    std::vector<std::shared_ptr<Update>> pending;
    // Pending updates are merged after the flagged ones are gone, and those cancelled while they
    // waited are left out.
    pending.swap(pendingUpdates_);
    for (auto& update : pending) {
        if (!update->cancelled)
            insertUpdate(std::move(update));
    }
}

}  // namespace engine
