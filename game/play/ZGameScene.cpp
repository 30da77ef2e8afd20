#include "game/play/ZGameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/store/BackupFileManager.h"

ZGameScene::ZGameScene() {
    if (!BackupFileManager::restoreFirstVisitToZimbabwe())
        return;
    // The first visit is marked only once its money is saved, so a failed write is retried.
    const bool saved =
        BackupFileManager::backupGameScore(kFirstVisitMoney, FarmCore::ZIMBABWE) &&
        BackupFileManager::backupGameTotalScore(kFirstVisitMoney, FarmCore::ZIMBABWE) &&
        BackupFileManager::backupFirstVisitToZimbabwe(true);
    if (!saved)
        ENGINE_LOGW("ZGameScene", "the first visit's money could not be saved");
}

ZGameScene* ZGameScene::create() {
    return engine::finishCreate(new ZGameScene(), [](ZGameScene* scene) { return scene->init(); });
}

engine::Scene* ZGameScene::scene() {
    ZGameScene* layer = create();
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
