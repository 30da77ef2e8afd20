#pragma once

#include "game/features/LuckyLayer.h"
#include "game/play/EdoPlay.h"
#include "game/play/FarmPlayScene.h"

extern template class FarmFlows<EdoPlay>;
extern template class FarmPlayScene<EdoPlay>;

namespace engine {
class Scene;
}

// The Edo farm's scene. It has the lucky lot machine on its field, shows the highest level
// reached (bets can lower the total, never the level) and announces no further farm.
class EdoGameScene : public FarmPlayScene<EdoPlay>, public LuckyLayerDelegate {
public:
    static constexpr long long kFirstVisitMoney = 10;

    static engine::Scene* scene();
    static EdoGameScene* create();

    void clickedItemBuyButtonForEdo(EDO_FACTORY_TYPE type) override;
    // What the simulator reads and presses (FarmSceneDescription).
    FarmSceneState describe() const override;
    std::optional<engine::Vec2> controlCentre(const std::string& name) override;
    std::optional<engine::Vec2> buyButtonCentre(int factoryType) override;
    void touchBegan(engine::Vec2 point) override;

    // --- the lucky lot machine on the field ---
    void touchedLuckyMachine() override;
    void touchedLuckyMachineError() override;

    // --- LuckyLayerDelegate ---
    void delegate_closedLuckyLayer() override;
    void delegate_presentResultCoin(long long payout) override;
    long long delegate_getNowScore() override;
    void delegate_consumeCoin(long long bet) override;

    // A draw under way is drawn and paid now, its coins put straight onto the field so the save
    // that follows holds them.
    void settleBeforeBackground() override;
    LuckyLayer* getLuckyLayer() const { return luckyLayer_; }

protected:
    EdoGameScene();

    int sceneryLevel() const override;
    void addLayersOverField() override;
    bool isOwnBoardOpen() const override;

private:
    // The payout's save point: end time and field, prize items with it.
    void savePayout();

    LuckyLayer* luckyLayer_ = nullptr;  // a child
    bool payingAtRest_ = false;         // the payout lands at once (on the way to the background)
};
