#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/Geometry.h"
#include "game/play/FarmSceneState.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine
class LuckyLayer;
class SwitchFarmLayer;
class TutorialLayer;

// What the simulator and the tests read of a farm scene, kept out of the scene: a plain
// FarmSceneState built from the scene's public getters, and the centres of the controls the
// simulator presses by name. Scene is GameScene, ZGameScene or EdoGameScene; the boards only
// one farm has (the tutorial, the lucky lot machine) are read where the scene has them.
template <class Scene>
class FarmSceneDescription {
public:
    // A const scene can be described; pressing needs the scene itself (the shop scrolls).
    explicit FarmSceneDescription(Scene& scene) : scene_(scene) {}

    FarmSceneState describe() const;
    // The centre on screen of a named control, when the scene shows it and it can be pressed.
    std::optional<engine::Vec2> controlCentre(const std::string& name) const;
    // Scrolls the shop to a factory type's row and answers its buy button's centre.
    std::optional<engine::Vec2> buyButtonCentre(int factoryType) const;

private:
    static constexpr bool kHasTutorial = requires(const Scene& s) { s.getTutorialLayer(); };
    static constexpr bool kHasLucky = requires(const Scene& s) { s.getLuckyLayer(); };

    void describeScore(FarmSceneState& s) const;
    void describeField(FarmSceneState& s) const;
    void describePictures(FarmSceneState& s) const;

    Scene& scene_;
};

// The parts every farm shares, compiled once (FarmSceneDescription.cpp).
namespace scene_description {

// A named control a board claims: its centre, or none while the board hides it. No claim
// (nullopt outside) lets the next board answer.
using Claim = std::optional<std::optional<engine::Vec2>>;

// The centre of a node's box on screen.
std::optional<engine::Vec2> centreOnScreen(const engine::Node* node);
// The one button of a play-screen menu.
const engine::Node* buttonOf(const engine::Menu* menu);
FarmSceneState::Menu menuState(const char* name, const engine::Menu* menu);
// Which of the pictures a node shows, when it is a sprite showing one of them; none otherwise.
const char* shownPicture(const engine::Node* node, std::initializer_list<const char*> pictures);

void describeCoins(const engine::Node* batch, FarmSceneState& s);
// The farm level (1 to 6) whose factory picture, printed from format, the sprite shows; 0: none.
int factoryLevel(const engine::Sprite* factory, const char* format);
void describeTravel(const SwitchFarmLayer* board, FarmSceneState& s);
void describeBalloon(const engine::Sprite* balloon, FarmSceneState& s);
void describeTutorial(const TutorialLayer* tutorial, FarmSceneState& s);
void describeLucky(const LuckyLayer* lucky, FarmSceneState& s);

// twitter, travel, travel-help, ok (the next-farm board), and the travel board's buttons.
std::optional<engine::Vec2> flowControlCentre(const std::string& name, const engine::Menu* twitter,
                                              const engine::Menu* travel,
                                              const engine::Menu* travelHelp,
                                              const engine::Node* helpBoard,
                                              const SwitchFarmLayer* board);
Claim tutorialControlCentre(const std::string& name, const TutorialLayer* tutorial);
Claim luckyControlCentre(const std::string& name, const engine::Sprite* machine,
                         const LuckyLayer* lucky);

}  // namespace scene_description

template <class Scene>
FarmSceneState FarmSceneDescription<Scene>::describe() const {
    using namespace scene_description;
    FarmSceneState s;
    s.farm = Scene::kFarm;
    s.scene = Scene::kSceneName;
    describeScore(s);
    describeField(s);
    const auto* background = scene_.getBackgroundLayer();
    s.menus = {menuState("shop", background->shopMenu()),
               menuState("twitter", background->twitterMenu()),
               menuState("gamecenter", background->gamecenterMenu()),
               menuState("changeFarm", background->changeFarmMenu()),
               menuState("notChangeFarm", background->notChangeFarmMenu())};
    s.touch = scene_.getTouchLayer()->isTouchEnabled();
    s.shopOpen = scene_.isOpen();
    const auto* offline = scene_.getOfflineLayer();
    s.overlay = offline->isOfflineShown() ? "offline" : offline->isWaitShown() ? "wait" : "none";
    s.tutorialMode = scene_.isTutorialMode();
    describePictures(s);
    s.paused = scene_.isSchedulerAndActionsPaused();
    s.helpBoardPending = scene_.isHelpBoardPending();
    s.backKey = scene_.isKeypadEnabled();
    describeTravel(scene_.getSwitchFarmLayer(), s);
    describeBalloon(scene_.getTwitterBalloon(), s);
    if (scene_.getHelpBoard() && Scene::kNextFarmBoardPicture)
        s.helpBoard = Scene::kNextFarmBoardPicture;
    if constexpr (kHasTutorial)
        describeTutorial(scene_.getTutorialLayer(), s);
    if constexpr (kHasLucky)
        describeLucky(scene_.getLuckyLayer(), s);
    return s;
}

template <class Scene>
void FarmSceneDescription<Scene>::describeScore(FarmSceneState& s) const {
    const auto* score = scene_.getScoreLayer();
    s.score = score->getScore();
    s.total = score->getTotalScore();
    s.shownScore = score->getAtlasScore();
    s.shownTotal = score->getAtlasTotalScore();
    s.level = score->getLevel();
    const auto* fever = scene_.getFeverLayer();
    s.fever = {fever->isFeverMode(), fever->getElapsedTicks(), fever->getTotalTicks()};
}

template <class Scene>
void FarmSceneDescription<Scene>::describeField(FarmSceneState& s) const {
    using Manager = typename Scene::Manager;
    using FactoryType = typename Scene::FactoryType;
    const Manager* manager = scene_.getFactoryManager();
    s.production = manager->onceMakeMoneyAllFactory();
    for (int type = 0; type < Manager::kFactoryTypes; ++type) {
        const auto t = static_cast<FactoryType>(type);
        s.factories.push_back(
            {type, manager->checkLine(t), manager->checkPrice(t), manager->checkMaxLine(t)});
    }
    const auto* field = scene_.getCoinLayer();
    const auto* counter = field->getCoinCounter();
    using Counter = std::remove_cvref_t<decltype(*counter)>;
    for (int type = 0; type < Counter::kCoinTypes; ++type) {
        const auto t = static_cast<typename Counter::CoinType>(type);
        s.counterCount.push_back(counter->getCount(t));
        s.counterVacuum.push_back(counter->getVacuumCount(t));
    }
    scene_description::describeCoins(field->getCoinBatch(), s);
}

template <class Scene>
void FarmSceneDescription<Scene>::describePictures(FarmSceneState& s) const {
    using namespace scene_description;
    const engine::Node* message = scene_.getChildByTag(Scene::kLevelUpMessageTag);
    if (const char* picture = shownPicture(message, {"message.png", "message_2.png"}))
        s.levelUpMessage = picture;
    s.factoryLevel =
        factoryLevel(scene_.getCoinLayer()->getFactorySprite(), Scene::kFactoryPicture);
}

template <class Scene>
std::optional<engine::Vec2> FarmSceneDescription<Scene>::controlCentre(
    const std::string& name) const {
    using namespace scene_description;
    const auto* background = scene_.getBackgroundLayer();
    if (name == "shop")
        return centreOnScreen(buttonOf(background->shopMenu()));
    if (name == "leaderboard")
        return centreOnScreen(buttonOf(background->gamecenterMenu()));
    if (name == "shop-back")
        return centreOnScreen(scene_.getShopLayer()->getBackButton());
    if constexpr (kHasTutorial) {
        if (Claim claim = tutorialControlCentre(name, scene_.getTutorialLayer()))
            return *claim;
    }
    if constexpr (kHasLucky) {
        if (Claim claim = luckyControlCentre(name, scene_.getCoinLayer()->getLuckyMachineSprite(),
                                             scene_.getLuckyLayer()))
            return *claim;
    }
    if (auto flow = flowControlCentre(name, background->twitterMenu(), background->changeFarmMenu(),
                                      background->notChangeFarmMenu(), scene_.getHelpBoard(),
                                      scene_.getSwitchFarmLayer()))
        return flow;
    return scene_.FarmScene::controlCentre(name);
}

template <class Scene>
std::optional<engine::Vec2> FarmSceneDescription<Scene>::buyButtonCentre(int factoryType) const {
    auto* shop = scene_.getShopLayer();
    if (factoryType < 0 || factoryType >= shop->getRowCount())
        return std::nullopt;
    shop->showRow(factoryType);
    return shop->getBuyButtonPosition(factoryType);
}
