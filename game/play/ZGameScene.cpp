/*
 * Gives the Zimbabwe farm its starting money and supplies the steps in which its play scene
 * differs from the shared one. A buy press goes straight to buyFactory. The next-farm board is due
 * at the maximum level until its shown mark is stored, and that mark is written before the board
 * opens.
 */
#include "game/play/ZGameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/store/BackupFileManager.h"
#include "game/store/SavePoint.h"

namespace {

constexpr const char* kTag = "ZGameScene";

}  // namespace

ZGameScene::ZGameScene() {
    if (!BackupFileManager::restoreFirstVisitToZimbabwe())
        return;
    // The money and the mark are one save point: a refused or killed save is retried whole.
    SavePoint save("the first visit's money");
    // The chain stops at the first refused write, so the commit runs only after both scores and
    // the mark were accepted.
    const bool saved =
        BackupFileManager::backupGameScore(kFirstVisitMoney, FarmCore::ZIMBABWE) &&
        BackupFileManager::backupGameTotalScore(kFirstVisitMoney, FarmCore::ZIMBABWE) &&
        BackupFileManager::backupFirstVisitToZimbabwe(true) && save.commit().saved();
    if (!saved)
        ENGINE_LOGW("ZGameScene", "the first visit's money could not be saved");
}

ZGameScene* ZGameScene::create() {
    return engine::finishCreate(new ZGameScene(), [](ZGameScene* scene) { return scene->init(); });
}

engine::Scene* ZGameScene::scene() {
    ZGameScene* layer = create();
    // The layer is made first, so a failed one leaves no empty scene behind.
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

void ZGameScene::clickedItemBuyButtonForZimbabwe(ZDOLLAR_FACTORY_TYPE type) {
    buyFactory(type);
}

bool ZGameScene::nextFarmBoardDue() const {
    return scoreLayer_->isMaxLevel() && !BackupFileManager::restoreShowedHelpEdo();
}

void ZGameScene::showEdoBoard() {
    // Unrecorded, the board only shows once more at a later moment.
    if (!BackupFileManager::backupShowedHelpEdo(true))
        ENGINE_LOGW(kTag, "the shown Edo board could not be recorded");
    openNextFarmBoard("help_8.png",
                      [this](engine::Node* sender) { selector_clickedEdoBoard(sender); });
}

void ZGameScene::selector_clickedEdoBoard(engine::Node*) {
    closeNextFarmBoard();
}
