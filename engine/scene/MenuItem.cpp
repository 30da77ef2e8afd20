/*
 * Runs the callback of a menu button and swaps its two looks. The sprite item holds both nodes as
 * children and shows one of them by visibility; selected, unselected and both image setters go
 * through showPressed, so the choice is made in one place.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace engine {

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may remove the menu and this item; keep both usable until it returns.
    RefPtr<Node> keep(this);
    // Runs a copy, so a callback that calls setCallback on this item does not destroy the function
    // it is running in.
    Callback callback = callback_;
    callback(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Callback callback) {
    return finishCreate(new MenuItemSprite(), [&](MenuItemSprite* item) {
        if (!item->initWithCallback(std::move(callback)))
            return false;
        item->setNormalImage(normal);
        item->setPressedImage(pressed);
        return true;
    });
}

void MenuItemSprite::setNormalImage(Node* normal) {
    if (normal == normal_)
        return;
    if (normal_)
        removeChild(normal_, true);
    // A null node leaves the item without a normal image but with the size it had.
    normal_ = normal;
    if (normal_) {
        normal_->setAnchorPoint(Vec2(0, 0));
        addChild(normal_);
        setContentSize(normal_->getContentSize());
    }
    // The new node has to be shown or hidden to match the current state, even in the middle of a
    // press.
    showPressed(isSelected());
}

void MenuItemSprite::setPressedImage(Node* pressed) {
    if (pressed == pressed_)
        return;
    if (pressed_)
        removeChild(pressed_, true);
    pressed_ = pressed;
    if (pressed_) {
        pressed_->setAnchorPoint(Vec2(0, 0));
        addChild(pressed_);
    }
    showPressed(isSelected());
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showPressed(true);
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showPressed(false);
}

void MenuItemSprite::showPressed(bool pressed) {
    // With no pressed node the normal one stays up while pressed.
    const bool usePressed = pressed && pressed_;
    if (normal_)
        normal_->setVisible(!usePressed);
    if (pressed_)
        pressed_->setVisible(usePressed);
}

}  // namespace engine
