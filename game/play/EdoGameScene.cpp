/*
 * Connects the Edo farm's play scene with the lucky lot board. A tap on the machine comes back
 * from the coin layer as touchedLuckyMachine(), which stops other input and opens the board. The
 * board then reads the score, takes the bet and hands over the payout through the delegate
 * methods, and closing it lets play go on. When the app goes to the background,
 * settleBeforeBackground() finishes a running draw and has its payout laid down instead of thrown.
 */
#include "game/play/EdoGameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/economy/MakePoint.h"
#include "game/economy/MoneyMath.h"
#include "game/store/BackupFileManager.h"
#include "game/store/SavePoint.h"
#include "game/util/Sound.h"

namespace {

constexpr const char* kTag = "EdoGameScene";

}  // namespace

EdoGameScene::EdoGameScene() {
    if (!BackupFileManager::restoreFirstVisitToEdo())
        return;
    // The money and the mark are one save point: a refused or killed save is retried whole.
    SavePoint save("the first visit's money");
    // The chain stops at the first refused write, so the commit is reached only when score, total
    // score and mark were all accepted. It runs in the constructor, before init().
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
    // The scene also works without a board: a tap on the machine then does nothing, and
    // isOwnBoardOpen() answers false.
    if (luckyLayer_)
        addChild(luckyLayer_, 0);
}

bool EdoGameScene::isOwnBoardOpen() const {
    return luckyLayer_ && luckyLayer_->getState() != LuckyLayer::State::HIDDEN;
}

void EdoGameScene::touchedLuckyMachine() {
    if (!luckyLayer_)
        return;
    // Field touches, the keypad and the menus go off before the board shows, so that a tap meant
    // for the board does not also reach them.
    touchLayer_->touchOff();
    setKeypadEnabled(false);
    Sound::pushButton();
    backgroundLayer_->twitterMenuOff();
    backgroundLayer_->gamecenterMenuOff();
    backgroundLayer_->changeFarmMenuOff();
    backgroundLayer_->shopMenuOff();
    scoreLayer_->luckyLot();
    luckyLayer_->showInputBoard();
}

void EdoGameScene::touchedLuckyMachineError() {
    NativeCodeLauncher::showLuckyLotMachineAlert();
}

void EdoGameScene::delegate_closedLuckyLayer() {
    scoreLayer_->luckyLotted();
    setKeypadEnabled(true);
    // During a level-up only the keypad comes back here; play is not resumed.
    if (levelingUp_)
        return;
    playOnAfterOwnBoard();
}

void EdoGameScene::delegate_presentResultCoin(long long payout) {
    delegate_closedLuckyLayer();
    if (!payingAtRest_) {
        coinLayer_->makeCoinFromMachine(payout);
        return;
    }
    // Thrown coins count only once they land, and the field is rebuilt from its saved value on
    // the way back: the payout is laid down at rest (a prize item counts in any state).
    if (payout <= 0)
        return;
    // Splits at the same limit as makeCoinFromMachine(), but leaves out the machine's bounce and
    // sound.
    if (payout > EdoCoinLayer::kCoinPayoutLimit)
        coinLayer_->makeLuckyLotItem(MoneyMath::atMost(payout, EdoCoinLayer::kItemLimit));
    else
        getFactoryManager()->make(payout, false, MAKE_POINT_LUCKY_MACHINE);
}

long long EdoGameScene::delegate_getNowScore() {
    return scoreLayer_->getScore();
}

void EdoGameScene::delegate_consumeCoin(long long bet) {
    scoreLayer_->scoreCountDown(bet);
    // Saving straight after the deduction means the save is made with the bet already taken,
    // before the draw has paid anything.
    backup();
}

void EdoGameScene::settleBeforeBackground() {
    if (!luckyLayer_)
        return;
    // The flag is up only during this call. The draw must therefore pay out before
    // finishRunningDraw() returns, or delegate_presentResultCoin() would throw the payout as
    // usual.
    payingAtRest_ = true;
    luckyLayer_->finishRunningDraw();
    payingAtRest_ = false;
}

void EdoGameScene::describeFlows(FarmSceneState& state) const {
    FarmPlayScene::describeFlows(state);
    if (!luckyLayer_)
        return;
    FarmSceneState::Lucky& lucky = state.lucky;
    lucky.present = true;
    // This follows the board's visibility while the phase follows its state, so the two are
    // reported separately.
    lucky.open = luckyLayer_->isVisible();
    switch (luckyLayer_->getState()) {
        case LuckyLayer::State::HIDDEN:
            lucky.phase = "hidden";
            break;
        case LuckyLayer::State::BETTING:
            lucky.phase = "betting";
            break;
        case LuckyLayer::State::DRAWING:
            lucky.phase = "drawing";
            break;
        case LuckyLayer::State::RESULT:
            lucky.phase = "result";
            break;
    }
    lucky.text = luckyLayer_->getBetInput()->getText();
    lucky.bet = luckyLayer_->getBetCoint();
    lucky.multiplier = luckyLayer_->getLotResultPer();
    lucky.shown = luckyLayer_->getState() == LuckyLayer::State::RESULT;
    lucky.help = luckyLayer_->isHelpShown();
    lucky.editing = luckyLayer_->getBetInput()->isEditing();
}

namespace {

std::optional<engine::Vec2> centreOf(const engine::Node* node) {
    if (!node || !node->getParent())
        return std::nullopt;
    // The bounding box is in the parent's coordinates, so the parent converts it; a node without a
    // parent has no place on the screen.
    const engine::Rect box = node->boundingBox();
    return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

}  // namespace

std::optional<engine::Vec2> EdoGameScene::flowControlCentre(const std::string& name) {
    if (name == "lucky-machine") {
        const engine::Sprite* machine = coinLayer_->getLuckyMachineSprite();
        if (!machine || !machine->isVisible())
            return std::nullopt;
        return centreOf(machine);
    }
    if (luckyLayer_ && luckyLayer_->getState() == LuckyLayer::State::BETTING) {
        // While the help is shown only its close button can be found. Every other name gives
        // nothing and is not passed on to the base class.
        if (luckyLayer_->isHelpShown())
            return name == "lucky-help-close" ? centreOf(luckyLayer_->helpCloseButton())
                                              : std::nullopt;
        if (name == "lucky-lever")
            return centreOf(luckyLayer_->leverButton());
        if (name == "lucky-all")
            return centreOf(luckyLayer_->allBetButton());
        if (name == "lucky-help")
            return centreOf(luckyLayer_->helpButton());
        if (name == "lucky-close")
            return centreOf(luckyLayer_->closeButton());
        if (name == "lucky-input")
            return centreOf(luckyLayer_->getBetInput());
    }
    // Outside the betting state the board's control names end up here as well.
    return FarmPlayScene::flowControlCentre(name);
}
