#include "game/play/EdoGameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/store/BackupFileManager.h"

namespace {

constexpr const char* kTag = "EdoGameScene";

}  // namespace

EdoGameScene::EdoGameScene() {
    if (!BackupFileManager::restoreFirstVisitToEdo())
        return;
    // The visit counts as made only once its money is saved, so a failed save loses nothing.
    const bool score = BackupFileManager::backupGameScore(kFirstVisitMoney, FarmCore::EDO);
    const bool total = BackupFileManager::backupGameTotalScore(kFirstVisitMoney, FarmCore::EDO);
    if (!score || !total || !BackupFileManager::backupFirstVisitToEdo(true))
        ENGINE_LOGW(kTag, "the first visit's money could not be saved");
}

EdoGameScene* EdoGameScene::create() {
    return engine::finishCreate(new EdoGameScene(),
                                [](EdoGameScene* scene) { return scene->init(); });
}

engine::Scene* EdoGameScene::scene() {
    EdoGameScene* layer = create();
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

void EdoGameScene::clickedItemBuyButtonForEdo(EDO_FACTORY_TYPE type) {
    buyFactory(type);
}

int EdoGameScene::sceneryLevel() const {
    return scoreLayer_->getLevel();
}

void EdoGameScene::touchBegan(engine::Vec2 point) {
    // Outside fever a tap may land on the lucky lot machine instead of a coin.
    if (feverLayer_->isFeverMode()) {
        coinLayer_->touch(point);
    } else {
        coinLayer_->touchBegan(point);
    }
    scoreLayer_->touch(point);
}

void EdoGameScene::addLayersOverField() {
    ENGINE_LOGI(kTag, "lucky lot machine board: not built yet");
}

void EdoGameScene::touchedLuckyMachine() {
    ENGINE_LOGI(kTag, "lucky lot machine board: not built yet");
}

void EdoGameScene::touchedLuckyMachineError() {
    NativeCodeLauncher::showLuckyLotMachineAlert();
}
