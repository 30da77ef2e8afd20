#pragma once

#include "engine/scene/Layer.h"
#include "game/play/TouchLayerDelegate.h"

// The invisible full-screen layer through which the farm scene gets the finger on the play
// field. Off when made; while on it claims and swallows every touch that reaches it (priority 0),
// so the coin field below never sees one. Cancelled touches are not passed on.
class TouchLayer : public engine::Layer {
public:
    static TouchLayer* create(TouchLayerDelegate* delegate);
    bool init() override;

    void touchOn();
    void touchOff();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    TouchLayer() = default;

    TouchLayerDelegate* delegate_ = nullptr;
};
