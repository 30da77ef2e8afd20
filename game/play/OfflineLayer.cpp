/*
 * Builds two translucent black panels, each with a picture, and switches between them. create()
 * stores the delegate before init() makes both panels hidden, so nothing shows until wait() or
 * offline() is called. The three state methods each set both panels, so they can follow one
 * another in any order with at most one panel visible.
 */
#include "game/play/OfflineLayer.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/util/WindowUtility.h"

namespace {

constexpr uint8_t kPanelOpacity = 120;
constexpr float kPictureHeight = 360;

}  // namespace

OfflineLayer* OfflineLayer::create(OfflineLayerDelegate* delegate) {
    return engine::finishCreate(new OfflineLayer(), [&](OfflineLayer* layer) {
        layer->delegate_ = delegate;
        return layer->init();
    });
}

float OfflineLayer::coveredFrom() {
    // The score board's margin, the board and a small gap above it.
    return WindowUtility::resizeHeightOnDisplayType(10) +
           WindowUtility::resizeHeightOnDisplayType(106) +
           WindowUtility::resizeHeightOnDisplayType(4);
}

bool OfflineLayer::init() {
    if (!Layer::init())
        return false;
    waitPanel_ = makePanel("start.png");
    offlinePanel_ = makePanel("offline.png");
    // The state methods use both panels without a check, so one missing panel fails the whole
    // layer.
    return waitPanel_ && offlinePanel_;
}

engine::LayerColor* OfflineLayer::makePanel(const char* picture) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float bottom = coveredFrom();
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B{0, 0, 0, kPanelOpacity},
                                                           win.width, win.height - bottom);
    if (!panel)
        return nullptr;
    // The height was cut by the same amount, so the raised panel still ends at the top edge.
    panel->setPositionY(bottom);
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // Measured from the panel's lower edge: in design units 360 above a band of 120, so 480 above
    // the screen's bottom.
    sprite->setPosition(win.width / 2, WindowUtility::resizeHeightOnDisplayType(kPictureHeight));
    panel->addChild(sprite);
    panel->setVisible(false);
    addChild(panel);
    return panel;
}

void OfflineLayer::wait() {
    offlinePanel_->setVisible(false);
    waitPanel_->setVisible(true);
}

void OfflineLayer::online() {
    waitPanel_->setVisible(false);
    offlinePanel_->setVisible(false);
}

void OfflineLayer::offline() {
    waitPanel_->setVisible(false);
    offlinePanel_->setVisible(true);
}
