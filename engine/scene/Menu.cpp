/*
 * Turns touches into presses of the menu's item children. A touch that begins on a usable item
 * stores that item and the finger's id; moves by the same finger switch the item's pressed look,
 * and its end or cancellation goes through finishPress, which alone can activate the item. Leaving
 * the scene drops a press without activating.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Create.h"
#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return finishCreate(menu, menu->initWithItems(items));
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        if (item)
            addChild(item);
    }
    return true;
}

bool Menu::acceptsTouches() const {
    if (!enabled_ || !isTouchEnabled())
        return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One finger at a time presses a menu.
    if (pressed_ || !acceptsTouches())
        return false;
    // A menu scrolled out of a clipping view is not there to press: the touch goes on to
    // whatever is shown at that point.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        // Asks the ancestors, not the menu itself, with the touch's unconverted location.
        if (!n->showsChildrenAt(touch->getLocation()))
            return false;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (!item)
        return false;
    pressed_ = item;
    pressingTouch_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressed_ || touch->getId() != pressingTouch_)
        return;
    const bool inside = isInside(pressed_.get(), touch->getLocation());
    if (inside && !pressed_->isSelected()) {
        pressed_->selected();
    } else if (!inside && pressed_->isSelected()) {
        pressed_->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    finishPress(touch, true);
}

void Menu::onTouchCancelled(Touch* touch) {
    finishPress(touch, false);
}

void Menu::onExit() {
    // The finger's later end finds no pressed item and is ignored by finishPress.
    if (pressed_) {
        pressed_->unselected();
        pressed_.reset();
    }
    Layer::onExit();
}

void Menu::finishPress(Touch* touch, bool mayActivate) {
    if (!pressed_ || touch->getId() != pressingTouch_)
        return;
    // The press is taken out of the menu before the item is told anything, so a callback finds the
    // menu ready for a new press, and this reference keeps the item alive until the function ends.
    RefPtr<MenuItem> item = std::move(pressed_);
    pressingTouch_ = -1;
    item->unselected();
    // Switched off, hidden or taken away while the finger was down: no activation.
    if (!mayActivate || item->getParent() != this || !acceptsTouches())
        return;
    if (!item->isEnabled() || !item->isVisible())
        return;
    // Activation comes last because the callback may remove the menu; no member is used after it.
    if (isInside(item.get(), touch->getLocation()))
        item->activate();
}

MenuItem* Menu::itemAt(Vec2 location) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        if (isInside(item, location))
            return item;
    }
    return nullptr;
}

bool Menu::isInside(const MenuItem* item, Vec2 location) const {
    // The bounding box is in the menu's space, so the touch point is converted to that space
    // first.
    return item->boundingBox().containsPoint(convertToNodeSpace(location));
}

}  // namespace engine
