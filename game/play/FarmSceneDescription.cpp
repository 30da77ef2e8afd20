/*
 * Turns the live nodes of a farm scene into plain data. The describe functions copy what is shown
 * into a FarmSceneState, while the control functions turn a control's name into the point on
 * screen where it can be pressed. Optional parts of the scene are passed as null when absent:
 * their fields then keep the values the state came with, and their controls have no centre.
 * Pictures are recognised by comparing a sprite's texture with those in the texture cache.
 */
#include "game/play/FarmSceneDescription.h"

#include <cstdio>

#include "engine/res/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/economy/Money.h"
#include "game/features/LuckyLayer.h"
#include "game/features/SwitchFarmLayer.h"
#include "game/features/TutorialLayer.h"
#include "game/play/Leveles.h"

namespace scene_description {

// The bounding box is in the parent's coordinates, so the parent converts it; converting through
// the node itself would count its position twice. A box at (10, 20) of size 40 x 20 has its centre
// at (30, 30), and under an unscaled root parent at (100, 0) that becomes (130, 30). Without a
// parent the centre is returned unconverted.
std::optional<engine::Vec2> centreOnScreen(const engine::Node* node) {
    if (!node)
        return std::nullopt;
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

const engine::Node* buttonOf(const engine::Menu* menu) {
    if (!menu || menu->getChildren().empty())
        return nullptr;
    return menu->getChildren().front();
}

// A missing menu reads as disabled and invisible, the same as one switched off and hidden.
FarmSceneState::Menu menuState(const char* name, const engine::Menu* menu) {
    return {name, menu && menu->isEnabled(), menu && menu->isVisible()};
}

// Answers one of the caller's own strings, not a copy, or null when the node is no sprite or shows
// none of the pictures. If two names share a texture, the later one wins.
const char* shownPicture(const engine::Node* node, std::initializer_list<const char*> pictures) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite)
        return nullptr;
    auto& textures = engine::TextureCache::getInstance();
    const char* shown = nullptr;
    for (const char* picture : pictures) {
        if (sprite->getTexture() == textures.textureForKey(picture))
            shown = picture;
    }
    return shown;
}

// The batch must not be null. Coins are appended, so a state that already holds some would list
// them twice; children that are not Money are skipped.
void describeCoins(const engine::Node* batch, FarmSceneState& s) {
    for (const engine::Node* node : batch->getChildren()) {
        const auto* coin = dynamic_cast<const Money*>(node);
        if (!coin)
            continue;
        s.coins.push_back({coin->getTag(), coin->getPositionX(), coin->getPositionY(),
                           coin->getZOrder(), coin->canTouch(), coin->getValue()});
    }
}

// The format must take exactly one int, the level: "f_%d.png" is tried as f_1.png, f_2.png and so
// on when the levels count from 1. Zero means no factory or no matching picture.
int factoryLevel(const engine::Sprite* factory, const char* format) {
    if (!factory)
        return 0;
    auto& textures = engine::TextureCache::getInstance();
    int shown = 0;
    for (int level = LEVEL_1; level <= LEVEL_6; ++level) {
        char picture[64];
        // Names over 63 characters are cut to fit the buffer and would then miss their cache key.
        std::snprintf(picture, sizeof picture, format, level);
        if (factory->getTexture() == textures.textureForKey(picture))
            shown = level;
    }
    return shown;
}

// The slots go in left first, then right, so their index tells the side. They are listed even
// while the board is not shown.
void describeTravel(const SwitchFarmLayer* board, FarmSceneState& s) {
    if (!board)
        return;
    s.travel.open = board->isBoardShown();
    for (auto side : {SwitchFarmLayer::LEFT, SwitchFarmLayer::RIGHT})
        s.travel.slots.push_back({static_cast<int>(board->slotFarm(side)), board->isSlotOn(side)});
}

void describeBalloon(const engine::Sprite* balloon, FarmSceneState& s) {
    if (balloon)
        s.balloon = {balloon->getScaleX(), balloon->isVisible()};
}

void describeTutorial(const TutorialLayer* tutorial, FarmSceneState& s) {
    if (tutorial)
        s.tutorialStep = tutorial->getStep();
}

void describeLucky(const LuckyLayer* machine, FarmSceneState& s) {
    if (!machine)
        return;
    // Visibility and state are reported separately: open follows the layer's visibility, shown
    // follows the RESULT state. Likewise text is what stands in the input field and bet is what
    // the machine itself holds.
    FarmSceneState::Lucky& lucky = s.lucky;
    lucky.present = true;
    lucky.open = machine->isVisible();
    switch (machine->getState()) {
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
    lucky.text = machine->getBetInput()->getText();
    lucky.bet = machine->getBetCoint();
    lucky.multiplier = machine->getLotResultPer();
    lucky.shown = machine->getState() == LuckyLayer::State::RESULT;
    lucky.help = machine->isHelpShown();
    lucky.editing = machine->getBetInput()->isEditing();
}

// The menu buttons and the help board's ok are looked up first because they do not need the travel
// board; the names after them count only while that board is shown.
std::optional<engine::Vec2> flowControlCentre(const std::string& name, const engine::Menu* twitter,
                                              const engine::Menu* travel,
                                              const engine::Menu* travelHelp,
                                              const engine::Node* helpBoard,
                                              const SwitchFarmLayer* board) {
    if (name == "twitter")
        return centreOnScreen(buttonOf(twitter));
    if (name == "travel")
        return centreOnScreen(buttonOf(travel));
    if (name == "travel-help")
        return centreOnScreen(buttonOf(travelHelp));
    // The cast is unchecked: the help board's first child must be a menu, whose first item is the
    // button.
    if (name == "ok" && helpBoard && !helpBoard->getChildren().empty())
        return centreOnScreen(buttonOf(static_cast<engine::Menu*>(helpBoard->getChildren()[0])));
    if (!board || !board->isBoardShown())
        return std::nullopt;
    if (name == "travel-close")
        return centreOnScreen(board->closeButton());
    // With farm 2 on at the left and farm 3 off at the right, "travel-go 2" gives the left on
    // button, "travel-off" passes over the left slot and gives the right off button, and
    // "travel-go 3" finds nothing.
    for (auto side : {SwitchFarmLayer::LEFT, SwitchFarmLayer::RIGHT}) {
        const std::string farm = std::to_string(board->slotFarm(side));
        const bool on = board->isSlotOn(side);
        // travel-go N presses the farm's on button; travel-off its off button, or the first
        // off button shown.
        if (on && name == "travel-go " + farm)
            return centreOnScreen(board->onButton(side));
        if (!on && (name == "travel-off" || name == "travel-off " + farm))
            return centreOnScreen(board->offButton(side));
    }
    return std::nullopt;
}

// An empty claim means the name is not answered here, either because it is another control's or
// because the tutorial is not taking its OK now. Past that test the OK button must exist and have
// a parent, as neither is checked.
Claim tutorialControlCentre(const std::string& name, const TutorialLayer* tutorial) {
    if (name != "tutorial-ok" || !tutorial || !tutorial->isOkTouchable() || !tutorial->isDimmed())
        return std::nullopt;
    const engine::Node* ok = tutorial->okButton();
    const engine::Rect box = ok->boundingBox();
    return ok->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

namespace {

// Only a node on the scene has a centre to press.
std::optional<engine::Vec2> centreOf(const engine::Node* node) {
    // Stricter than centreOnScreen, which would give a node without a parent its raw centre.
    if (!node || !node->getParent())
        return std::nullopt;
    return centreOnScreen(node);
}

}  // namespace

// The result has two kinds of empty: std::nullopt leaves the name unclaimed, while an empty inner
// optional claims it and says it cannot be pressed. While the help board is shown, its close
// button has a centre and the other names that get that far are claimed without one.
Claim luckyControlCentre(const std::string& name, const engine::Sprite* machine,
                         const LuckyLayer* lucky) {
    // Tested before the layer's state, since the machine's sprite can be pressed when the layer is
    // absent or not betting.
    if (name == "lucky-machine") {
        if (!machine || !machine->isVisible())
            return std::optional<engine::Vec2>();
        return centreOf(machine);
    }
    if (!lucky || lucky->getState() != LuckyLayer::State::BETTING)
        return std::nullopt;
    // The help board covers the machine and the flows' buttons alike.
    if (lucky->isHelpShown())
        return name == "lucky-help-close" ? centreOf(lucky->helpCloseButton()) : std::nullopt;
    if (name == "lucky-lever")
        return centreOf(lucky->leverButton());
    if (name == "lucky-all")
        return centreOf(lucky->allBetButton());
    if (name == "lucky-help")
        return centreOf(lucky->helpButton());
    if (name == "lucky-close")
        return centreOf(lucky->closeButton());
    if (name == "lucky-input")
        return centreOf(lucky->getBetInput());
    return std::nullopt;
}

}  // namespace scene_description
