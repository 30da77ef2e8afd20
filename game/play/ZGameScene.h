#pragma once

#include "game/play/FarmPlayScene.h"

namespace engine {
class Scene;
}

// The Zimbabwe farm's scene. The first visit starts the farm with 10 Zimbabwe dollars.
class ZGameScene : public FarmPlayScene<ZimbabwePlay> {
public:
    static constexpr long long kFirstVisitMoney = 10;

    static engine::Scene* scene();
    static ZGameScene* create();

    void clickedItemBuyButtonForZimbabwe(ZDOLLAR_FACTORY_TYPE type) override;

    // The next-farm board of this farm announces the Edo farm; OK lets the farm play on.
    void showEdoBoard();
    void selector_clickedEdoBoard(engine::Node* sender);

protected:
    ZGameScene();

    bool nextFarmBoardDue() const override;
    void showNextFarmBoard() override { showEdoBoard(); }
};
