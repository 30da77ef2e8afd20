/*
 * Passes finger positions on to the delegate while switched on. touchOn and touchOff only flip the
 * layer's touch flag, and without a delegate the callbacks report nothing.
 */
#include "game/play/TouchLayer.h"

#include "engine/base/Create.h"
#include "engine/input/Touch.h"

TouchLayer* TouchLayer::create(TouchLayerDelegate* delegate) {
    return engine::finishCreate(new TouchLayer(), [&](TouchLayer* layer) {
        layer->delegate_ = delegate;
        return layer->init();
    });
}

bool TouchLayer::init() {
    if (!Layer::init())
        return false;
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(false);
    return true;
}

void TouchLayer::touchOn() {
    setTouchEnabled(true);
}

void TouchLayer::touchOff() {
    setTouchEnabled(false);
}

bool TouchLayer::onTouchBegan(engine::Touch* touch) {
    if (delegate_)
        delegate_->touchBegan(touch->getLocation());
    // Claimed even without a delegate, so the touch still goes no further and its moves and end
    // come here.
    return true;
}

void TouchLayer::onTouchMoved(engine::Touch* touch) {
    if (delegate_)
        delegate_->touchMoved(touch->getLocation());
}

void TouchLayer::onTouchEnded(engine::Touch* touch) {
    if (delegate_)
        delegate_->touchEnded(touch->getLocation());
}
