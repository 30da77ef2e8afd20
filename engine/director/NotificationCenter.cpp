/*
 * Observers live in one list of shared records, and posting walks a copy of that list, calling
 * those whose name matches. Removal marks the record and erases it from the list; the mark is what
 * a delivery already under way sees, since its copy still holds the record. No lock guards the
 * list, so calls must not overlap across threads.
 */
#include "engine/director/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    // An empty callback is refused because calling it would throw during a post. A repeated pair
    // keeps its first callback, so changing it means removing the observer first.
    if (!callback || isObserving(target, name))
        return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const auto& o) {
        if (o->target != target || o->name != name)
            return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::removeAllObservers(const void* target) {
    std::erase_if(observers_, [&](const auto& o) {
        if (o->target != target)
            return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::removeAll() {
    for (auto& observer : observers_)
        observer->removed = true;
    observers_.clear();
}

bool NotificationCenter::isObserving(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Holds the object until the last observer returns, even if one of them releases it.
    RefPtr<Ref> keep(object);
    const std::vector<std::shared_ptr<Observer>> observers = observers_;
    for (const auto& observer : observers) {
        if (observer->removed || observer->name != name)
            continue;
        // Held by the copy above, so an observer removing itself does not free its callback.
        observer->callback(object);
    }
}

}  // namespace engine
