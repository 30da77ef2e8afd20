/*
 * Shows a travel board with a left and a right farm slot and turns a press into a delegate call;
 * the travelling itself is left to the delegate. The farm's sheet gives each slot its farm and
 * picture, and init builds an on and an off button per slot, all hidden. showSwitchFarmBoard picks
 * one of each pair from the stored totals, then switches on touch and the back key. Choosing a
 * farm switches the controls off but leaves the board on screen, while closing hides it and tells
 * the delegate.
 */
#include "game/features/SwitchFarmLayer.h"

#include "game/farms/FarmSheets.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/store/BackupFileManager.h"
#include "game/util/AppToolBox.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

using engine::Menu;
using engine::Vec2;

namespace {

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

}  // namespace

SwitchFarmLayer* SwitchFarmLayer::create(SwitchFarmLayerDelegate* delegate,
                                         FarmCore::FARM_TYPE farm) {
    return create(delegate, FarmSheets::of(farm));
}

SwitchFarmLayer* SwitchFarmLayer::create(SwitchFarmLayerDelegate* delegate,
                                         const FarmSheet& sheet) {
    return engine::finishCreate(new SwitchFarmLayer(),
                                [&](SwitchFarmLayer* l) { return l->init(delegate, sheet); });
}

bool SwitchFarmLayer::init(SwitchFarmLayerDelegate* delegate, const FarmSheet& sheet) {
    if (!Layer::init())
        return false;
    delegate_ = delegate;
    farmType_ = sheet.farm;
    // slotOf reads this pointer, so it has to be set before the slots are built further down.
    sheet_ = &sheet;
    setKeypadEnabled(false);

    const engine::Size win = engine::Director::getInstance().getWinSize();
    travelBoard_ = engine::Sprite::create("bg_travel.png");
    // The centre sits h(40) above the middle of the height left after the ad band: with a window
    // of 960, a band of 100 and h(40) giving 40, y is (960 - 100) / 2 + 40 = 470.
    travelBoard_->setPosition(win.width / 2,
                              (win.height - AppToolBox::getADynamicHeight()) / 2 + h(40));
    travelBoard_->setVisible(false);
    addChild(travelBoard_);
    const engine::Size board = travelBoard_->getContentSize();

    closeMenu_ = Menu::create(AppToolBox::geneartorMenuItem(
        "btn_close.png", 0, this, &SwitchFarmLayer::selector_clickedCloseSwitchFarmBoardMenu));
    closeMenu_->setPosition(board.width / 2, h(54));
    closeMenu_->setTouchEnabled(false);
    travelBoard_->addChild(closeMenu_);

    // Buttons and pictures keep the same w(138) from their side of the board, so each button stays
    // in line with its picture.
    const Vec2 left(w(138), board.height - h(82));
    const Vec2 right(board.width - w(138), board.height - h(82));
    const FarmSheet::TravelSlot& leftSlot = slotOf(LEFT);
    const FarmSheet::TravelSlot& rightSlot = slotOf(RIGHT);
    leftOnMenu_ = addSlotMenu("btn_change_on.png", leftSlot.farm, left, true);
    leftOffMenu_ = addSlotMenu("btn_change_off.png", leftSlot.farm, left, false);
    rightOnMenu_ = addSlotMenu("btn_change_on.png", rightSlot.farm, right, true);
    rightOffMenu_ = addSlotMenu("btn_change_off.png", rightSlot.farm, right, false);

    engine::Sprite* leftPicture = engine::Sprite::create(leftSlot.picture);
    leftPicture->setPosition(w(138), board.height - h(138));
    travelBoard_->addChild(leftPicture);
    engine::Sprite* rightPicture = engine::Sprite::create(rightSlot.picture);
    rightPicture->setPosition(board.width - w(138), board.height - h(138));
    travelBoard_->addChild(rightPicture);
    return true;
}

// The farm travels as the item's tag, which is how the shared handlers learn which slot was
// pressed. The menu starts hidden and untouchable until showSwitchFarmBoard brings it up.
Menu* SwitchFarmLayer::addSlotMenu(const char* picture, FarmCore::FARM_TYPE farm, Vec2 at,
                                   bool on) {
    auto handler = on ? &SwitchFarmLayer::selector_clickedFarmOnMenu
                      : &SwitchFarmLayer::selector_clickedFarmOffMenu;
    Menu* menu = Menu::create(AppToolBox::geneartorMenuItem(picture, farm, this, handler));
    menu->setPosition(at);
    menu->setVisible(false);
    menu->setTouchEnabled(false);
    travelBoard_->addChild(menu);
    return menu;
}

bool SwitchFarmLayer::isUnlocked(FarmCore::FARM_TYPE from, FarmCore::FARM_TYPE to) {
    // The Edo farm's board offers both other farms whatever the totals say.
    if (from != FarmCore::JAPAN && from != FarmCore::ZIMBABWE)
        return to != FarmCore::EDO;
    // From here on `from` is Japan or Zimbabwe. Japan is open from Zimbabwe without any total,
    // Zimbabwe needs Japan's total, and Edo needs Zimbabwe's even when the player stands in Japan.
    // A total of exactly 10,000,000,000,000,000 is enough; one less is not.
    switch (to) {
        case FarmCore::JAPAN:
            return from != FarmCore::JAPAN;
        case FarmCore::ZIMBABWE:
            return from != FarmCore::ZIMBABWE &&
                   BackupFileManager::restoreGameTotalScore(FarmCore::JAPAN) >= kUnlockTotal;
        default:
            return BackupFileManager::restoreGameTotalScore(FarmCore::ZIMBABWE) >= kUnlockTotal;
    }
}

void SwitchFarmLayer::showSwitchFarmBoard() {
    travelBoard_->setVisible(true);
    closeMenu_->setTouchEnabled(true);
    // Read the stored totals every time, so a farm unlocked since the last look is offered.
    const bool leftOn = isUnlocked(farmType_, slotOf(LEFT).farm);
    const bool rightOn = isUnlocked(farmType_, slotOf(RIGHT).farm);
    // One button of each pair becomes visible, and this must be settled before switchSlots, which
    // gives touch only to visible menus.
    leftOnMenu_->setVisible(leftOn);
    leftOffMenu_->setVisible(!leftOn);
    rightOnMenu_->setVisible(rightOn);
    rightOffMenu_->setVisible(!rightOn);
    switchSlots(true);
    setKeypadEnabled(true);
}

// Passing true does not wake a hidden button, so the on and off menus lying on the same spot
// cannot both take a press.
void SwitchFarmLayer::switchSlots(bool touchable) {
    for (Menu* menu : {leftOnMenu_, leftOffMenu_, rightOnMenu_, rightOffMenu_})
        menu->setTouchEnabled(touchable && menu->isVisible());
}

void SwitchFarmLayer::selector_clickedFarmOnMenu(engine::Node* sender) {
    Sound::air();
    // The scene is about to fade away: a second press must not travel twice.
    switchSlots(false);
    closeMenu_->setTouchEnabled(false);
    setKeypadEnabled(false);
    switch (sender->getTag()) {
        case FarmCore::JAPAN:
            delegate_->delegate_goJapan();
            break;
        case FarmCore::ZIMBABWE:
            delegate_->delegate_goZimbabwe();
            break;
        case FarmCore::EDO:
            delegate_->delegate_goEdo();
            break;
        default:
            break;
    }
}

// Only Zimbabwe and Edo have an explanation; any other tag just plays the sound. Touch stays on,
// so the player can press again.
void SwitchFarmLayer::selector_clickedFarmOffMenu(engine::Node* sender) {
    Sound::pushButton();
    if (sender->getTag() == FarmCore::ZIMBABWE)
        NativeCodeLauncher::showZimbabweHelpAlert();
    else if (sender->getTag() == FarmCore::EDO)
        NativeCodeLauncher::showEdoHelpAlert();
}

void SwitchFarmLayer::selector_clickedCloseSwitchFarmBoardMenu(engine::Node*) {
    Sound::pushButton();
    closeSwitchFarmBoard();
}

void SwitchFarmLayer::closeSwitchFarmBoard() {
    // A board already hidden returns early, so the delegate is not told twice about one closing.
    if (!travelBoard_->isVisible())
        return;
    setKeypadEnabled(false);
    switchSlots(false);
    for (Menu* menu : {leftOnMenu_, leftOffMenu_, rightOnMenu_, rightOffMenu_})
        menu->setVisible(false);
    closeMenu_->setTouchEnabled(false);
    travelBoard_->setVisible(false);
    // Told last, when the board has given up touch and the back key, so the delegate can take them
    // over at once.
    delegate_->delegate_closedSwitchFarmBoard();
}

void SwitchFarmLayer::keyBackClicked() {
    selector_clickedCloseSwitchFarmBoardMenu(nullptr);
}

const FarmSheet::TravelSlot& SwitchFarmLayer::slotOf(Side side) const {
    return side == LEFT ? sheet_->travelLeft : sheet_->travelRight;
}

FarmCore::FARM_TYPE SwitchFarmLayer::slotFarm(Side side) const {
    return slotOf(side).farm;
}

bool SwitchFarmLayer::isSlotOn(Side side) const {
    return (side == LEFT ? leftOnMenu_ : rightOnMenu_)->isVisible();
}

namespace {
// Takes the front child without a check, which holds because each menu here is created with one
// item.
engine::MenuItem* firstItem(const Menu* menu) {
    return static_cast<engine::MenuItem*>(menu->getChildren().front());
}
}  // namespace

engine::MenuItem* SwitchFarmLayer::onButton(Side side) const {
    return firstItem(side == LEFT ? leftOnMenu_ : rightOnMenu_);
}

engine::MenuItem* SwitchFarmLayer::offButton(Side side) const {
    return firstItem(side == LEFT ? leftOffMenu_ : rightOffMenu_);
}

engine::MenuItem* SwitchFarmLayer::closeButton() const {
    return firstItem(closeMenu_);
}
