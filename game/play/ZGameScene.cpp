#include "game/play/ZGameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/store/BackupFileManager.h"

namespace {

constexpr const char* kTag = "ZGameScene";

}  // namespace

ZGameScene::ZGameScene() {
    if (!BackupFileManager::restoreFirstVisitToZimbabwe())
        return;
    // The visit counts as made only once its money is saved, so a failed save loses nothing.
    const bool score = BackupFileManager::backupGameScore(kFirstVisitMoney, FarmCore::ZIMBABWE);
    const bool total =
        BackupFileManager::backupGameTotalScore(kFirstVisitMoney, FarmCore::ZIMBABWE);
    if (!score || !total || !BackupFileManager::backupFirstVisitToZimbabwe(true))
        ENGINE_LOGW(kTag, "the first visit's money could not be saved");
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
