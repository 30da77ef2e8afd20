#include "game/play/GameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/economy/Factory.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"

GameScene::GameScene() {
    tutorialMode_ = MGRecordIO::maxRecord("file_complete_tutorial") == 0;
    if (!tutorialMode_)
        return;
    // The tutorial starts with exactly the price of the first factory, on the score board.
    const long long start = Yen1Factory::firstTimeHowMuch();
    const bool score = BackupFileManager::backupGameScore(start, FarmCore::JAPAN);
    const bool total = BackupFileManager::backupGameTotalScore(start, FarmCore::JAPAN);
    const bool board = BackupFileManager::backupPreviousTotalScoreBoard(false, FarmCore::JAPAN);
    if (!score || !total || !board)
        ENGINE_LOGW("GameScene", "the tutorial's starting score could not be saved");
}

GameScene* GameScene::create() {
    return engine::finishCreate(new GameScene(), [](GameScene* scene) { return scene->init(); });
}

engine::Scene* GameScene::scene() {
    GameScene* layer = create();
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

void GameScene::clickedItemBuyButton(FACTORY_TYPE type) {
    buyFactory(type);
}

bool GameScene::nextFarmBoardDue() const {
    return scoreLayer_->isMaxLevel() && !BackupFileManager::restoreShowedHelpZimbabwe();
}

void GameScene::tutorialFeverTick(int slot) {
    coinLayer_->tutorialMakeCoin(slot);
}
