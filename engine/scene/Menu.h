#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A layer of buttons. It takes touches at priority -128 (before edit boxes and layers) and
// swallows the touches it claims. It is on when both its touch flag (setTouchEnabled, on by
// default) and its enabled flag (setEnabled) are on; being on is independent of being shown.
// It ignores touches while it is off or it or any ancestor is invisible.
//
// A touch that goes down on an enabled, visible item presses it; the item shows its pressed
// look while the finger is on it and is activated if the finger lifts on it. Other items are
// not pressed by sliding over them. Items are hit-tested by their bounding boxes, the topmost
// (last drawn) first. The menu sits at (0, 0) of its parent until placed; its items' positions
// are relative to it.
class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    // A menu of the given items, each a child in the order given.
    template <typename... Items>
    static Menu* create(Items*... items) {
        return createWithItems({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    // Whether a tap on the menu reaches its items.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether a touch beginning now would be considered.
    bool acceptsTouches() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    MenuItem* getPressedItem() const { return pressed_.get(); }

private:
    Menu() = default;
    bool initWithItems(const std::vector<MenuItem*>& items);
    MenuItem* itemAt(Vec2 location) const;
    bool isInside(const MenuItem* item, Vec2 location) const;
    void finishPress(Touch* touch, bool mayActivate);

    bool enabled_ = true;
    RefPtr<MenuItem> pressed_;  // while a finger that went down on it is still down
    int pressingTouch_ = -1;
};

}  // namespace engine
