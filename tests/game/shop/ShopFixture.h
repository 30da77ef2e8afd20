#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/RecordingShell.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/ZFactoryManager.h"
#include "game/shop/EdoShopLayer.h"
#include "game/shop/ShopLayer.h"
#include "game/shop/ZShopLayer.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"

// What a farm scene hears from its shop board, in order: "opened", "buy N", "closed".
class RecordingShopDelegate : public ShopLayerDelegate,
                              public ZShopLayerDelegate,
                              public EdoShopLayerDelegate {
public:
    void opendShopBoard() override { events.push_back("opened"); }
    void clickedItemBuyButton(FACTORY_TYPE type) override { bought(type); }
    void clickedItemBuyButtonForZimbabwe(ZDOLLAR_FACTORY_TYPE type) override { bought(type); }
    void clickedItemBuyButtonForEdo(EDO_FACTORY_TYPE type) override { bought(type); }
    void closedShopBoard() override { events.push_back("closed"); }

    std::vector<std::string> events;

private:
    void bought(int type) { events.push_back("buy " + std::to_string(type)); }
};

// A running scene at the launch's design size with the generated content pack, a fresh store
// for the factory managers, and a recording shell and audio backend.
class ShopTest : public testsupport::EngineTest {
protected:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 1136;

    void SetUp() override;
    void TearDown() override;

    template <class Manager>
    static engine::RefPtr<Manager> newManager() {
        Manager* manager = new Manager(nullptr);
        engine::RefPtr<Manager> kept(manager);
        manager->release();
        return kept;
    }

    // Buys every type from `from` to `to` (inclusive) `lines` times.
    template <class Manager>
    static void buyLines(Manager& manager, int from, int to, int lines = 1) {
        for (int type = from; type <= to; ++type) {
            for (int i = 0; i < lines; ++i)
                manager.buy(static_cast<typename Manager::FactoryType>(type));
        }
    }

    // Adds the board to the running scene.
    template <class Board>
    Board* show(Board* board) {
        scene_->addChild(board);
        return board;
    }

    // Lets the slide in or out run to its end.
    static void slide() { runFrames(13); }

    // Presses and lifts a finger at a point.
    static void tap(engine::Vec2 at) {
        director().handleTouchBegan(1, at);
        director().handleTouchEnded(1, at);
    }

    // The bridge calls since the last look.
    std::vector<std::string> shellCalls();
    std::vector<std::string> sounds() { return audio_->takePlayedEffects(); }

    FreshStore store_;
    RecordingShell shell_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    engine::Scene* scene_ = nullptr;
    RecordingShopDelegate delegate_;
};
