#pragma once

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen node that can take touches and the back key. Its bottom-left corner sits at its
// position and its content size is the design size.
//
// Touches: off by default; when on, the layer is a targeted handler (priority 0 unless set,
// swallowing unless set) while it is running. Back key: off by default; when on, the layer gets
// keyBackClicked() while it is running.
class Layer : public Node, public TouchHandler, public BackKeyReceiver {
public:
    // An empty layer the size of the window.
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Whether the layer takes touches while running, its priority (lower first) and whether it
    // swallows them.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Whether the layer gets the back key while running.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Default handlers claim nothing and do nothing.
    bool onTouchBegan(Touch* touch) override;
    void keyBackClicked() override {}

protected:
    Layer() = default;

private:
    void registerTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
