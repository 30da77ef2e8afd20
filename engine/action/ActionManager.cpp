#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    // Targets may be gone by now, so the actions are dropped without being stopped.
    for (auto& element : elements_) {
        for (Entry& entry : element->entries) {
            if (entry.action)
                entry.action->release();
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
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        byTarget_[target] = element;
    }
    element->paused = paused;
    Entry entry;
    entry.action = action;
    entry.pass = pass_;
    if (!frameOpen_) {
        entry.start = Start::Running;
    } else if (stepping_) {
        entry.start = Start::NextPass;
    } else {
        entry.start = Start::AtFrameEnd;
    }
    action->retain();
    element->entries.push_back(entry);
    ++element->live;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Element* element = find(action->getTarget());
    if (!element)
        return;
    for (size_t i = 0; i < element->entries.size(); ++i) {
        if (element->entries[i].action == action) {
            removeEntry(*element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->entries.size(); ++i) {
        Action* action = element->entries[i].action;
        if (action && action->getTag() == tag) {
            removeEntry(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->entries.size(); ++i) {
        if (element->entries[i].action)
            removeEntry(*element, i);
    }
}

void ActionManager::removeAllActions() {
    for (size_t e = 0; e < elements_.size(); ++e) {
        Element& element = *elements_[e];
        for (size_t i = 0; i < element.entries.size(); ++i) {
            if (element.entries[i].action)
                removeEntry(element, i);
        }
    }
    if (!stepping_)
        compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element)
        return nullptr;
    for (const Entry& entry : element->entries) {
        if (entry.action && entry.action->getTag() == tag)
            return entry.action;
    }
    return nullptr;
}

unsigned ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    stepping_ = true;
    ++pass_;
    const size_t elementCount = elements_.size();
    for (size_t e = 0; e < elementCount; ++e) {
        prefetchAhead(e, elementCount);
        Element* element = elements_[e].get();
        if (element->paused || element->live == 0)
            continue;
        // Callbacks may remove the node from its parent; it lives until its actions are done.
        RefPtr<Node> keep(element->target);
        const size_t entryCount = element->entries.size();
        for (size_t i = 0; i < entryCount && !element->paused; ++i) {
            Action* action = element->entries[i].action;
            if (!action)
                continue;
            const Start start = element->entries[i].start;
            if (start == Start::NextPass && element->entries[i].pass == pass_)
                continue;
            element->entries[i].start = Start::Running;
            RefPtr<Action> hold(action);
            action->step(start == Start::AtFrameEnd ? 0.0f : dt);
            // The step's callbacks may have removed this action (or all of them).
            if (element->entries[i].action == action && action->isDone()) {
                removeEntry(*element, i);
            }
        }
    }
    stepping_ = false;
    frameOpen_ = false;
    compact();
}

void ActionManager::prefetchAhead(size_t e, size_t count) const {
    // Thousands of targets with an action each are bound by memory: each element, its entries,
    // its target and its first action are fetched a few targets before they are stepped, so the
    // loads overlap. Removed entries and gone targets are harmless here: a prefetch never faults.
    if (e + 8 < count)
        __builtin_prefetch(elements_[e + 8].get());
    if (e + 4 < count) {
        const Element* ahead = elements_[e + 4].get();
        __builtin_prefetch(ahead->entries.data());
        __builtin_prefetch(ahead->target);
    }
    if (e + 2 < count) {
        const Element* ahead = elements_[e + 2].get();
        if (!ahead->entries.empty())
            __builtin_prefetch(ahead->entries.front().action);
    }
}

void ActionManager::removeEntry(Element& element, size_t index) {
    Action* action = element.entries[index].action;
    element.entries[index].action = nullptr;
    --element.live;
    dirty_ = true;
    if (action->getTarget())
        action->stop();
    action->release();
}

void ActionManager::compact() {
    if (!dirty_)
        return;
    dirty_ = false;
    for (auto& element : elements_) {
        if (element->live == 0) {
            auto it = byTarget_.find(element->target);
            if (it != byTarget_.end() && it->second == element.get())
                byTarget_.erase(it);
        } else {
            std::erase_if(element->entries, [](const Entry& e) { return e.action == nullptr; });
        }
    }
    std::erase_if(elements_, [](const auto& element) { return element->live == 0; });
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    if (!target)
        return nullptr;
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

}  // namespace engine
