#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (Action* action : removed_)
        action->release();
    // Targets may be gone by now, so the actions are dropped without being stopped.
    for (const std::vector<Record>* list : {&records_, &pending_}) {
        for (const Record& record : *list) {
            if (record.action)
                record.action->release();
        }
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    if (action->getTarget()) {
        ENGINE_LOGE("action", "an action that is already running was run again; ignored");
        return;
    }
    uint32_t t = find(target);
    if (t == kNone) {
        t = static_cast<uint32_t>(targets_.size());
        Target fresh;
        fresh.node = target;
        fresh.first = static_cast<uint32_t>(records_.size());
        targets_.push_back(fresh);
        byTarget_[target] = t;
    }
    Target& owner = targets_[t];
    owner.paused = paused;
    Record record;
    record.action = action;
    record.pass = pass_;
    record.target = t;
    if (!frameOpen_) {
        record.start = Start::Running;
    } else if (stepping_) {
        record.start = Start::NextPass;
    } else {
        record.start = Start::AtFrameEnd;
    }
    action->retain();
    // A target whose records end the array grows in place (every node's first action, and
    // set-up that runs several on a node in a row); any other waits for the next pass's merge.
    if (owner.pending == 0 && owner.first + owner.count == records_.size()) {
        records_.push_back(record);
        ++owner.count;
    } else {
        pending_.push_back(record);
        ++owner.pending;
    }
    ++owner.live;
    action->startWithTarget(target);
}

template <typename F>
void ActionManager::forEachRecord(uint32_t target, F f) {
    // Indices rather than references: a stop() called from f may run new actions.
    for (uint32_t i = targets_[target].first; i < targets_[target].first + targets_[target].count;
         ++i)
        if (!f(records_, i))
            return;
    if (targets_[target].pending == 0)
        return;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].target == target && !f(pending_, i))
            return;
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    const uint32_t t = find(action->getTarget());
    if (t == kNone)
        return;
    forEachRecord(t, [&](std::vector<Record>& list, size_t i) {
        if (list[i].action != action)
            return true;
        removeRecord(list, i);
        return false;
    });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const uint32_t t = find(target);
    if (t == kNone)
        return;
    forEachRecord(t, [&](std::vector<Record>& list, size_t i) {
        if (!list[i].action || list[i].action->getTag() != tag)
            return true;
        removeRecord(list, i);
        return false;
    });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const uint32_t t = find(target);
    if (t == kNone)
        return;
    forEachRecord(t, [&](std::vector<Record>& list, size_t i) {
        if (list[i].action)
            removeRecord(list, i);
        return true;
    });
}

void ActionManager::removeAllActions() {
    for (std::vector<Record>* list : {&records_, &pending_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].action)
                removeRecord(*list, i);
        }
    }
    if (!stepping_)
        retireEmptied();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const uint32_t t = find(target);
    if (t == kNone)
        return nullptr;
    Action* found = nullptr;
    // The walk changes nothing; it is shared with the removals.
    const_cast<ActionManager*>(this)->forEachRecord(t, [&](std::vector<Record>& list, size_t i) {
        if (!list[i].action || list[i].action->getTag() != tag)
            return true;
        found = list[i].action;
        return false;
    });
    return found;
}

unsigned ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const uint32_t t = find(target);
    return t == kNone ? 0 : targets_[t].live;
}

void ActionManager::pauseTarget(Node* target) {
    const uint32_t t = find(target);
    if (t != kNone)
        targets_[t].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    const uint32_t t = find(target);
    if (t != kNone)
        targets_[t].paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const uint32_t t = find(target);
    return t != kNone && targets_[t].paused;
}

void ActionManager::update(float dt) {
    if (!pending_.empty())
        rebuild();
    stepping_ = true;
    ++pass_;
    // Targets and records added by callbacks during the pass go after these and wait anyway.
    const size_t targetCount = targets_.size();
    for (size_t t = 0; t < targetCount; ++t) {
        prefetchAhead(t);
        if (targets_[t].paused || targets_[t].live == 0)
            continue;
        // Callbacks may remove the node from its parent; it lives until its actions are done.
        RefPtr<Node> keep(targets_[t].node);
        const uint32_t end = targets_[t].first + targets_[t].count;
        for (uint32_t i = targets_[t].first; i < end && !targets_[t].paused; ++i) {
            Record& record = records_[i];
            Action* action = record.action;
            if (!action)
                continue;
            const Start start = record.start;
            // Most steps of a long move: only the clock and the move are touched.
            if (start == Start::Running && record.lane.clock &&
                record.lane.clock->stepInLane(dt, record.lane))
                continue;
            if (start == Start::NextPass && record.pass == pass_)
                continue;
            record.start = Start::Running;
            action->step(start == Start::AtFrameEnd ? 0.0f : dt);
            // The step's callbacks may have removed this action (or all of them), and may have
            // grown the array.
            if (records_[i].action != action)
                continue;
            if (action->isDone()) {
                removeRecord(records_, i);
            } else if (!action->getStepLane(records_[i].lane)) {
                records_[i].lane.clock = nullptr;
            }
        }
    }
    stepping_ = false;
    frameOpen_ = false;
    for (Action* action : removed_)
        action->release();
    removed_.clear();
    retireEmptied();
    if (deadRecords_ > records_.size() / 2 || retiredTargets_ > targets_.size() / 4)
        rebuild();
}

void ActionManager::prefetchAhead(size_t t) const {
    // Thousands of targets with an action each are bound by memory: what a target's first step
    // touches (its node's two first lines, its lane's clock and move, else the action) is
    // fetched a few targets ahead, so the loads overlap. Only addresses already in the arrays are
    // read; removed records and gone targets are harmless, as a prefetch never faults.
    if (t + kPrefetchAhead >= targets_.size())
        return;
    const Target& ahead = targets_[t + kPrefetchAhead];
    const char* node = reinterpret_cast<const char*>(ahead.node);
    __builtin_prefetch(node);
    __builtin_prefetch(node + 64);
    if (ahead.count == 0)
        return;
    const Record& record = records_[ahead.first];
    if (record.lane.clock) {
        __builtin_prefetch(record.lane.clock, 1);
        // A move is one line long but seldom starts on one.
        const char* leaf = reinterpret_cast<const char*>(record.lane.leaf);
        __builtin_prefetch(leaf);
        __builtin_prefetch(leaf + 56);
    } else {
        __builtin_prefetch(record.action);
    }
}

void ActionManager::removeRecord(std::vector<Record>& list, size_t index) {
    Action* action = list[index].action;
    const uint32_t t = list[index].target;
    list[index].action = nullptr;
    ++deadRecords_;
    if (--targets_[t].live == 0)
        emptied_.push_back(t);
    // Neither may touch the record any more: stop() may run actions and grow the arrays.
    if (action->getTarget())
        action->stop();
    if (stepping_) {
        removed_.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::retireEmptied() {
    for (uint32_t t : emptied_) {
        Target& target = targets_[t];
        if (target.live != 0 || !target.node)
            continue;
        auto it = byTarget_.find(target.node);
        if (it != byTarget_.end() && it->second == t)
            byTarget_.erase(it);
        target.node = nullptr;
        ++retiredTargets_;
    }
    emptied_.clear();
}

void ActionManager::rebuild() {
    // Pending records in target order, each target's in the order they were run.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Record& a, const Record& b) { return a.target < b.target; });
    const bool dropRetired = retiredTargets_ > targets_.size() / 4;
    std::vector<Target> targets;
    targets.reserve(dropRetired ? targets_.size() - retiredTargets_ : targets_.size());
    std::vector<Record> records;
    records.reserve(records_.size() + pending_.size() - deadRecords_);
    std::vector<uint32_t> moved(targets_.size(), kNone);
    size_t p = 0;
    for (uint32_t t = 0; t < targets_.size(); ++t) {
        Target target = targets_[t];
        if (!target.node && dropRetired) {
            // A retired target's pending records were all removed with it.
            while (p < pending_.size() && pending_[p].target == t)
                ++p;
            continue;
        }
        const uint32_t index = static_cast<uint32_t>(targets.size());
        moved[t] = index;
        const uint32_t first = static_cast<uint32_t>(records.size());
        for (uint32_t i = target.first; i < target.first + target.count; ++i) {
            if (records_[i].action) {
                records.push_back(records_[i]);
                records.back().target = index;
            }
        }
        for (; p < pending_.size() && pending_[p].target == t; ++p) {
            if (pending_[p].action) {
                records.push_back(pending_[p]);
                records.back().target = index;
            }
        }
        target.first = first;
        target.count = static_cast<uint32_t>(records.size()) - first;
        target.pending = 0;
        if (target.node && index != t)
            byTarget_[target.node] = index;
        targets.push_back(target);
    }
    for (uint32_t& t : emptied_)
        t = moved[t];
    std::erase(emptied_, kNone);
    targets_ = std::move(targets);
    records_ = std::move(records);
    pending_.clear();
    deadRecords_ = 0;
    if (dropRetired)
        retiredTargets_ = 0;
}

uint32_t ActionManager::find(const Node* target) const {
    if (!target)
        return kNone;
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? kNone : it->second;
}

}  // namespace engine
