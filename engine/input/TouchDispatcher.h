#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Touch;
class TouchHandler;

// Hands each touch to targeted handlers in order of priority (lower number asked first; among
// equal priorities the handler registered last is asked first, so that what was put on screen
// last, on top, answers first).
//
// - At began, handlers are asked in order; each one that returns true claims the touch, and a
//   claiming handler that swallows stops the began from reaching later handlers.
// - Every claiming handler receives that touch's moves and its end.
// - A handler that was not registered when the touch began never receives it, even if it is
//   registered again before the finger lifts: claims belong to a registration.
// - cancelTouch/cancelAllTouches send onTouchCancelled to the claimers; the touch's later moves
//   and end reach nobody.
// Handlers may register or unregister (themselves or others) during dispatch: one unregistered
// gets nothing more, from that moment; one registered starts with the next touch.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    // Registering a handler again replaces its registration (and drops its claims).
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool isRegistered(const TouchHandler* handler) const;
    int getPriority(const TouchHandler* handler) const;  // 0 when not registered

    // A touch began, moved or ended at a location in design coordinates; the host calls these.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void cancelAllTouches();
    size_t activeTouchCount() const { return touches_.size(); }

private:
    struct Registration;
    struct ActiveTouch;

    enum class Phase { Moved, Ended, Cancelled };

    std::shared_ptr<ActiveTouch> takeTouch(int id);
    std::shared_ptr<ActiveTouch> findTouch(int id) const;
    static void deliver(const std::shared_ptr<ActiveTouch>& touch, Phase phase);

    std::vector<std::shared_ptr<Registration>> handlers_;  // in asking order
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
};

}  // namespace engine
