/*
 * Runs the Japan farm's own parts on top of the shared play scene: the first-run tutorial and the
 * board that announces Zimbabwe. The constructor decides from a saved record whether the tutorial
 * runs, and if so saves its starting money before init is called. From then on the tutorial layer
 * uses the scene as its delegate, asking for positions, unlocking controls and starting the swipe
 * check. tutorialEnd saves the outcome, sets the controls to match the connection state and starts
 * the main schedule.
 */
#include "game/play/GameScene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/BootPrompts.h"
#include "game/economy/Factory.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"
#include "game/store/SavePoint.h"

GameScene::GameScene() {
    tutorialMode_ = MGRecordIO::maxRecord("file_complete_tutorial") == 0;
    if (!tutorialMode_)
        return;
    // The tutorial starts with exactly the price of the first factory, on the score board.
    const long long money = Yen1Factory::firstTimeHowMuch();
    SavePoint save("the tutorial's starting money");
    // The chain stops at the first refused write, so the commit is reached only when all three
    // were accepted. A failure is only logged and the tutorial still runs.
    const bool saved = BackupFileManager::backupGameScore(money, FarmCore::JAPAN) &&
                       BackupFileManager::backupGameTotalScore(money, FarmCore::JAPAN) &&
                       BackupFileManager::backupPreviousTotalScoreBoard(false, FarmCore::JAPAN) &&
                       save.commit().saved();
    if (!saved)
        ENGINE_LOGW("GameScene", "the tutorial's starting money could not be saved");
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

// Due from the top level on, until showZimbabweBoard has recorded that the board was shown.
bool GameScene::nextFarmBoardDue() const {
    return scoreLayer_->isMaxLevel() && !BackupFileManager::restoreShowedHelpZimbabwe();
}

void GameScene::showZimbabweBoard() {
    // Unrecorded, the board only shows once more at a later moment.
    if (!BackupFileManager::backupShowedHelpZimbabwe(true))
        ENGINE_LOGW("GameScene", "the shown Zimbabwe board could not be recorded");
    openNextFarmBoard("help_7.png",
                      [this](engine::Node* sender) { selector_clickedZimbabweBoard(sender); });
}

void GameScene::selector_clickedZimbabweBoard(engine::Node*) {
    closeNextFarmBoard();
}

void GameScene::tutorialFeverTick(int slot) {
    coinLayer_->tutorialMakeCoin(slot);
}

// --- the tutorial ---

namespace {

constexpr const char* kTag = "GameScene";
constexpr const char* kSwipeCheckKey = "tutorialSwipeCheck";
constexpr int kTutorialFeverTicks = 9;

}  // namespace

void GameScene::addTutorialLayer() {
    tutorialLayer_ = TutorialLayer::create(this);
    if (tutorialLayer_)
        addChild(tutorialLayer_);
}

// Does nothing once tutorialEnd has dropped the layer, or when the layer could not be created.
void GameScene::tutorialNextScenario() {
    if (tutorialLayer_)
        tutorialLayer_->nextScenario();
}

engine::Rect GameScene::tutorialGetRectTotalMoneyBoard() {
    return scoreLayer_->getScoreBoardBoundingBox();
}

engine::Rect GameScene::tutorialGetRectShopButton() {
    return backgroundLayer_->getShopMenuBoundingBox();
}

engine::Vec2 GameScene::tutorialGetPositionItemBuyButonArrow() {
    return shopLayer_->getPositionTutorialArrowItemBuyButton();
}

void GameScene::tutorialUnlockShopButton() {
    backgroundLayer_->shopMenuOn();
}

void GameScene::tutorialMakeCoinFastForward() {
    inPreparationFeverTime(kTutorialFeverTicks);
}

// Touch is on only while the player sweeps. The check removes itself and turns touch off before
// moving on, so one clean field advances the tutorial by exactly one step.
void GameScene::tutorialChallengeSwipe() {
    touchLayer_->touchOn();
    // Checked every frame: the next step comes as soon as the field is swept clean.
    schedule(
        [this](float) {
            if (!coinLayer_->tutorialCheckZanCoin())
                return;
            unschedule(kSwipeCheckKey);
            touchLayer_->touchOff();
            tutorialNextScenario();
        },
        0, kSwipeCheckKey);
}

void GameScene::tutorialEnd() {
    if (!tutorialMode_)
        return;
    // Cleared before anything else, so a second call returns at once and cannot save or start the
    // main schedule again.
    tutorialMode_ = false;
    if (tutorialLayer_) {
        tutorialLayer_->removeFromParent();
        // The scene keeps only a plain pointer to the layer; the null is what the other tutorial
        // methods test before using it.
        tutorialLayer_ = nullptr;
    }
    // The finished tutorial, the factory bought with the starting money, the scores and the
    // field are one save point: refused or killed, the next start runs the tutorial again with
    // its starting money instead of keeping money or a factory without the other.
    FarmCore* core = FarmCore::sharedFarmCore();
    {
        SavePoint save("the tutorial's end");
        // The record, the factory and both scores must all be accepted before the commit is tried.
        // The field joins them only when the core is online and its own backup answers true;
        // otherwise it is left out and the rest can still be committed.
        const bool saved = MGRecordIO::write("file_complete_tutorial", 1) &&
                           getFactoryManager()->backup(FACTORY_YEN1) &&
                           scoreLayer_->backupScore() && scoreLayer_->backupTotalScore() &&
                           (!core->isOnline() || !core->backup(kFarm) || saveField());
        if (!saved || !save.commit().saved())
            ENGINE_LOGW(kTag, "the finished tutorial could not be saved; it runs again next time");
    }

    // Online opens the field and the menus. Otherwise touch and those menus go off, and the
    // overlay tells a known offline state from one still undecided, which shows the wait board.
    if (core->isOnline()) {
        offlineLayer_->online();
        touchLayer_->touchOn();
        backgroundLayer_->twitterMenuOn();
        backgroundLayer_->gamecenterMenuOn();
        backgroundLayer_->changeFarmMenuOn();
    } else {
        touchLayer_->touchOff();
        backgroundLayer_->twitterMenuOff();
        backgroundLayer_->gamecenterMenuOff();
        backgroundLayer_->changeFarmMenuOff();
        backgroundLayer_->notChangeFarmMenuOff();
        if (core->isOffline())
            offlineLayer_->offline();
        else
            offlineLayer_->wait();
    }
    if (BootPrompts* prompts = BootPrompts::active())
        prompts->countUp();
    // The shop button and the main schedule come on in every connection state, so production does
    // not wait for the connection.
    backgroundLayer_->shopMenuOn();
    startMainSchedule();
}

// Without a tutorial layer the step is not touched here, so a fresh state keeps its -1.
void GameScene::describeFlows(FarmSceneState& state) const {
    FarmPlayScene::describeFlows(state);
    if (tutorialLayer_)
        state.tutorialStep = tutorialLayer_->getStep();
}

// The tutorial's OK button answers only while it takes touches and the screen is dimmed; in any
// other case the name goes on to the shared scene.
std::optional<engine::Vec2> GameScene::flowControlCentre(const std::string& name) {
    if (name == "tutorial-ok" && tutorialLayer_ && tutorialLayer_->isOkTouchable() &&
        tutorialLayer_->isDimmed()) {
        const engine::Node* ok = tutorialLayer_->okButton();
        const engine::Rect box = ok->boundingBox();
        // The box is in the parent's space, so its middle is converted through the parent, not
        // through the button: a box from x 100 to 160 gives 130 there, then its place on screen.
        return ok->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    return FarmPlayScene::flowControlCentre(name);
}
