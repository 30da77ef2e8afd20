/*
 * Turns a layer's touch and back-key settings into registrations with the Director's dispatchers.
 * The flags record what is wanted: onEnter registers according to them, and onExit drops the
 * registrations but leaves the flags alone, so a layer that enters again is registered as before.
 * A setter called on a running layer takes effect at once, while on a layer that is not running it
 * just stores the value for the next onEnter.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

TouchDispatcher& touches() {
    return Director::getInstance().getTouchDispatcher();
}
KeyDispatcher& keys() {
    return Director::getInstance().getKeyDispatcher();
}

}  // namespace

Layer* Layer::create() {
    auto* layer = new Layer();
    return finishCreate(layer, layer->init());
}

// Both dispatchers were handed this object's address, so it is withdrawn from them before the
// memory goes.
Layer::~Layer() {
    touches().removeHandler(this);
    keys().removeReceiver(this);
}

bool Layer::init() {
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

// The layer registers before its children enter, so children (drawn on top) register later and
// are asked first among equal priorities.
void Layer::onEnter() {
    if (touchEnabled_)
        registerTouches();
    if (keypadEnabled_)
        keys().addReceiver(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    keys().removeReceiver(this);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerTouches();
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_)
        return;
    // Registering again is how the new priority reaches the dispatcher; the old registration is
    // not removed here first.
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning())
        registerTouches();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_)
        return;
    swallowsTouches_ = swallows;
    if (touchEnabled_ && isRunning())
        registerTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_)
        return;
    keypadEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        keys().addReceiver(this);
    } else {
        keys().removeReceiver(this);
    }
}

bool Layer::onTouchBegan(Touch*) {
    return false;
}

void Layer::registerTouches() {
    touches().addTargetedHandler(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouches() {
    touches().removeHandler(this);
}

}  // namespace engine
