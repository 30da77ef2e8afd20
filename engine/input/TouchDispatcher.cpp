/*
 * Each handler has one registration in a list sorted by priority, and each tracked touch lists the
 * registrations that claimed it. touchBegan asks the handlers and fills that list; moves, ends and
 * cancels go through deliver to the claimers alone. Ends and cancels take the touch out of
 * touches_ before calling anyone, so a handler that calls back in cannot finish the same touch
 * twice. Registrations are shared, and their removed flag silences a handler in whatever list
 * still holds it.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

namespace engine {

struct TouchDispatcher::Registration {
    TouchHandler* handler = nullptr;
    int priority = 0;
    bool swallows = true;
    bool removed = false;
};

struct TouchDispatcher::ActiveTouch {
    explicit ActiveTouch(int id, Vec2 location) : touch(id, location) {}
    Touch touch;
    std::vector<std::shared_ptr<Registration>> claimers;  // in asking order
};

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    if (!handler)
        return;
    removeHandler(handler);
    auto registration = std::make_shared<Registration>();
    registration->handler = handler;
    registration->priority = priority;
    registration->swallows = swallows;
    // Before every handler of the same or a higher number: the newest is asked first.
    auto pos = std::find_if(handlers_.begin(), handlers_.end(),
                            [priority](const auto& r) { return r->priority >= priority; });
    // With priorities -1, 0, 0, 5 in the list, a new 0 goes in at index 1, ahead of both equal
    // ones; a new 9 finds no match and goes at the end.
    handlers_.insert(pos, std::move(registration));
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [handler](const auto& r) { return r->handler == handler; });
    if (it == handlers_.end())
        return;
    (*it)->removed = true;
    handlers_.erase(it);
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& registration : handlers_)
        registration->removed = true;
    handlers_.clear();
}

bool TouchDispatcher::isRegistered(const TouchHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [handler](const auto& r) { return r->handler == handler; });
}

int TouchDispatcher::getPriority(const TouchHandler* handler) const {
    for (const auto& registration : handlers_) {
        if (registration->handler == handler)
            return registration->priority;
    }
    return 0;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // A finger reported down twice: the first touch can never end properly, so cancel it.
    if (findTouch(id))
        touchCancelled(id, location);
    auto active = std::make_shared<ActiveTouch>(id, location);
    // Recorded before anyone is asked, so a cancel from inside onTouchBegan can find it. That
    // cancel reaches the earlier claimers but not the handler still being asked, which is not in
    // the list yet.
    touches_.push_back(active);
    const std::vector<std::shared_ptr<Registration>> asked = handlers_;
    for (const auto& registration : asked) {
        if (registration->removed)
            continue;
        // The check after this call compares pointers, not just ids: a handler could cancel this
        // touch and begin another with the same id, and this loop must stop then too.
        const bool claimed = registration->handler->onTouchBegan(&active->touch);
        // The touch may have been cancelled from inside the handler.
        if (findTouch(id) != active)
            return;
        if (!claimed)
            continue;
        // A handler that unregisters itself while claiming is not recorded, yet its swallow flag
        // still stops the search.
        if (!registration->removed)
            active->claimers.push_back(registration);
        if (registration->swallows)
            break;
    }
    // An unclaimed touch is forgotten, so its later moves and end find nothing and return early.
    if (active->claimers.empty())
        takeTouch(id);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    std::shared_ptr<ActiveTouch> active = findTouch(id);
    if (!active)
        return;
    active->touch.moveTo(location);
    deliver(active, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    std::shared_ptr<ActiveTouch> active = takeTouch(id);
    if (!active)
        return;
    active->touch.moveTo(location);
    deliver(active, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    std::shared_ptr<ActiveTouch> active = takeTouch(id);
    if (!active)
        return;
    active->touch.moveTo(location);
    deliver(active, Phase::Cancelled);
}

// No location is given here, so claimers see each touch where it last was. The swap empties
// touches_ first, so a touch begun by a handler during the loop is kept.
void TouchDispatcher::cancelAllTouches() {
    std::vector<std::shared_ptr<ActiveTouch>> cancelled;
    cancelled.swap(touches_);
    for (const auto& active : cancelled)
        deliver(active, Phase::Cancelled);
}

std::shared_ptr<TouchDispatcher::ActiveTouch> TouchDispatcher::takeTouch(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [id](const auto& t) { return t->touch.getId() == id; });
    if (it == touches_.end())
        return nullptr;
    std::shared_ptr<ActiveTouch> active = *it;
    touches_.erase(it);
    return active;
}

std::shared_ptr<TouchDispatcher::ActiveTouch> TouchDispatcher::findTouch(int id) const {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [id](const auto& t) { return t->touch.getId() == id; });
    return it == touches_.end() ? nullptr : *it;
}

void TouchDispatcher::deliver(const std::shared_ptr<ActiveTouch>& active, Phase phase) {
    const std::vector<std::shared_ptr<Registration>> claimers = active->claimers;
    for (const auto& registration : claimers) {
        // Tested before each call, since an earlier claimer may unregister a later one.
        if (registration->removed)
            continue;
        Touch* touch = &active->touch;
        switch (phase) {
            case Phase::Moved:
                registration->handler->onTouchMoved(touch);
                break;
            case Phase::Ended:
                registration->handler->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                registration->handler->onTouchCancelled(touch);
                break;
        }
    }
}

}  // namespace engine
