#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A button inside a Menu. It is pressed ("selected") while a finger that went down on it stays
// on it, and activated when that finger lifts on it. The callback gets the item as sender.
class MenuItem : public Node {
public:
    // Called with the item when it is activated.
    using Callback = std::function<void(Node* sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Whether the item answers a tap.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();

    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;
    bool initWithCallback(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item shown by a normal node and, while pressed, a pressed node (any nodes, usually
// sprites). Both become children of the item anchored at its bottom-left corner; the item
// takes the normal node's size and is anchored at its centre.
class MenuItemSprite : public MenuItem {
public:
    // An item showing `normal`, and `pressed` while held, calling back when activated.
    static MenuItemSprite* create(Node* normal, Node* pressed, Callback callback = nullptr);
    // The same, calling a member function of the target.
    template <typename T>
    static MenuItemSprite* create(Node* normal, Node* pressed, T* target,
                                  void (T::*handler)(Node*)) {
        return create(normal, pressed,
                      [target, handler](Node* sender) { (target->*handler)(sender); });
    }

    Node* getNormalImage() const { return normal_; }
    Node* getPressedImage() const { return pressed_; }
    void setNormalImage(Node* normal);
    void setPressedImage(Node* pressed);

    void selected() override;
    void unselected() override;

private:
    MenuItemSprite() = default;
    void showPressed(bool pressed);

    Node* normal_ = nullptr;   // child
    Node* pressed_ = nullptr;  // child
};

}  // namespace engine
