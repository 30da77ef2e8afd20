#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "game/play/OfflineLayerDelegate.h"

// The curtain over the farm while the time check runs ("start.png") or after it failed
// ("offline.png"). It leaves the bottom band with the score board uncovered and takes no touch.
class OfflineLayer : public engine::Layer {
public:
    static OfflineLayer* create(OfflineLayerDelegate* delegate);
    bool init() override;

    void wait();
    void online();
    void offline();

    // The height of the uncovered band at the bottom of the screen.
    static float coveredFrom();

    bool isWaitShown() const { return waitPanel_->isVisible(); }
    bool isOfflineShown() const { return offlinePanel_->isVisible(); }
    engine::LayerColor* waitPanel() const { return waitPanel_; }
    engine::LayerColor* offlinePanel() const { return offlinePanel_; }

private:
    OfflineLayer() = default;
    engine::LayerColor* makePanel(const char* picture);

    OfflineLayerDelegate* delegate_ = nullptr;
    engine::LayerColor* waitPanel_ = nullptr;
    engine::LayerColor* offlinePanel_ = nullptr;
};
