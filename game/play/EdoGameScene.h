#pragma once

#include "game/play/FarmPlayScene.h"

namespace engine {
class Scene;
}

// The Edo farm's scene. It has the lucky lot machine on its field, shows the highest level
// reached (bets can lower the total, never the level) and announces no further farm.
class EdoGameScene : public FarmPlayScene<EdoPlay> {
public:
    static constexpr long long kFirstVisitMoney = 10;

    static engine::Scene* scene();
    static EdoGameScene* create();

    void clickedItemBuyButtonForEdo(EDO_FACTORY_TYPE type) override;
    void touchBegan(engine::Vec2 point) override;

    // --- the lucky lot machine on the field ---
    void touchedLuckyMachine() override;
    void touchedLuckyMachineError() override;

protected:
    EdoGameScene();

    int sceneryLevel() const override;
    void addLayersOverField() override;
};
