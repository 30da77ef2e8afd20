#include "game/play/EdoGameScene.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/economy/MakePoint.h"
#include "game/economy/MoneyMath.h"
#include "game/play/FarmFlowsImpl.h"
#include "game/play/FarmPlaySceneImpl.h"
#include "game/play/FarmSceneDescription.h"
#include "game/store/BackupFileManager.h"
#include "game/store/SavePoint.h"
#include "game/util/Sound.h"

namespace {

constexpr const char* kTag = "EdoGameScene";
// After the payout's throw, so that every coin of it has landed and counts.
constexpr float kLandedMarginSeconds = 0.1f;

}  // namespace

EdoGameScene::EdoGameScene() {
    if (!BackupFileManager::restoreFirstVisitToEdo())
        return;
    // The money and the mark are one save point: a refused or killed save is retried whole.
    SavePoint save("the first visit's money");
    const bool saved = BackupFileManager::backupGameScore(kFirstVisitMoney, FarmCore::EDO) &&
                       BackupFileManager::backupGameTotalScore(kFirstVisitMoney, FarmCore::EDO) &&
                       BackupFileManager::backupFirstVisitToEdo(true) && save.commit().saved();
    if (!saved)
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
    luckyLayer_ = LuckyLayer::create(this, engine::Color4B{0, 0, 0, 160});
    if (luckyLayer_)
        addChild(luckyLayer_, 0);
}

bool EdoGameScene::isOwnBoardOpen() const {
    return luckyLayer_ && luckyLayer_->getState() != LuckyLayer::State::HIDDEN;
}

void EdoGameScene::touchedLuckyMachine() {
    if (!luckyLayer_)
        return;
    setKeypadEnabled(false);
    Sound::pushButton();
    menus_.boardOpen();
    scoreLayer_->luckyLot();
    luckyLayer_->showInputBoard();
}

void EdoGameScene::touchedLuckyMachineError() {
    NativeCodeLauncher::showLuckyLotMachineAlert();
}

void EdoGameScene::delegate_closedLuckyLayer() {
    scoreLayer_->luckyLotted();
    setKeypadEnabled(true);
    if (levelingUp_)
        return;
    playOnAfterOwnBoard();
}

void EdoGameScene::delegate_presentResultCoin(long long payout) {
    delegate_closedLuckyLayer();
    if (!payingAtRest_) {
        coinLayer_->makeCoinFromMachine(payout);
        if (payout <= 0)
            return;
        // Its own save point, as the bet paid for it was: a prize item counts from its throw,
        // thrown coins once they have landed.
        if (payout > EdoCoinLayer::kCoinPayoutLimit) {
            savePayout();
        } else {
            runAction(engine::Sequence::create(
                engine::DelayTime::create(EdoCoinLayer::kThrowSeconds + kLandedMarginSeconds),
                engine::CallFunc::create([this] { savePayout(); })));
        }
        return;
    }
    // Thrown coins count only once they land, and the field is rebuilt from its saved value on
    // the way back: the payout is laid down at rest (a prize item counts in any state).
    if (payout <= 0)
        return;
    if (payout > EdoCoinLayer::kCoinPayoutLimit)
        coinLayer_->makeLuckyLotItem(MoneyMath::atMost(payout, EdoCoinLayer::kItemLimit));
    else
        getFactoryManager()->make(payout, false, MAKE_POINT_LUCKY_MACHINE);
}

void EdoGameScene::savePayout() {
    if (!FarmCore::sharedFarmCore()->isOnline())
        return;
    SavePoint save("the payout");
    if (FarmCore::sharedFarmCore()->backup(kFarm))
        saveField();
    static_cast<void>(save.commit());
}

long long EdoGameScene::delegate_getNowScore() {
    return scoreLayer_->getScore();
}

void EdoGameScene::delegate_consumeCoin(long long bet) {
    scoreLayer_->scoreCountDown(bet);
    backup();
}

void EdoGameScene::settleBeforeBackground() {
    if (!luckyLayer_)
        return;
    payingAtRest_ = true;
    luckyLayer_->finishRunningDraw();
    payingAtRest_ = false;
    // A payout already thrown would be lost with the field rebuilt from its save.
    coinLayer_->landThrownPayout();
}

FarmSceneState EdoGameScene::describe() const {
    return FarmSceneDescription(*this).describe();
}

std::optional<engine::Vec2> EdoGameScene::controlCentre(const std::string& name) {
    return FarmSceneDescription(*this).controlCentre(name);
}

std::optional<engine::Vec2> EdoGameScene::buyButtonCentre(int factoryType) {
    return FarmSceneDescription(*this).buyButtonCentre(factoryType);
}

void EdoPlay::showNextFarmHelp() {
    // the last farm has no further farm to explain
}

// This farm's instances of the shared scene and its flows.
template class FarmFlows<EdoPlay>;
template class FarmPlayScene<EdoPlay>;
