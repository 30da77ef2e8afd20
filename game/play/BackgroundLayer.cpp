/*
 * Builds a farm's backdrop with the menu buttons over it, and swaps the city and fever pictures
 * when told to. Both kinds of picture are children of the background sprite and are found again by
 * tag. A change is made at once by swapIn or blinks in through blinkIn, whose callback removes the
 * old picture and gives its tag to the new one. Button presses go to the delegate, and after init
 * it is up to the caller which buttons are enabled and which travel button is visible.
 */
#include "game/play/BackgroundLayer.h"

#include "game/farms/FarmSheets.h"

#include <cstdio>
#include <string>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "game/util/AppToolBox.h"
#include "game/util/WindowUtility.h"

namespace {

// How far below the background's top a level's stage hangs, in design units.
float stageDrop(const FarmSheet::Background& row, int level) {
    // Levels 1 to 6 map to entries 0 to 5: level 3 reads entry 2, while 0 or 7 falls back to entry
    // 5, so no level reads outside the table.
    const int index = level >= 1 && level <= 6 ? level - 1 : 5;
    return row.stageDrop[index];
}

// The pattern is a printf format that must take one int: pic_%d.png with level 3 would give
// pic_3.png. A name longer than 63 characters is cut there.
std::string pictureName(const char* pattern, int level) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, level);
    return name;
}

constexpr int kFeverZ = 1;

}  // namespace

BackgroundLayer* BackgroundLayer::create(BackgroundLayerDelegate* delegate,
                                         FarmCore::FARM_TYPE farm) {
    return create(delegate, FarmSheets::of(farm));
}

BackgroundLayer* BackgroundLayer::create(BackgroundLayerDelegate* delegate,
                                         const FarmSheet& sheet) {
    return engine::finishCreate(new BackgroundLayer(), [&](BackgroundLayer* layer) {
        return layer->initWithFarm(delegate, sheet);
    });
}

bool BackgroundLayer::initWithFarm(BackgroundLayerDelegate* delegate, const FarmSheet& sheet) {
    if (!Layer::init())
        return false;
    delegate_ = delegate;
    // The picture methods read this row long after init, so the sheet has to outlive the layer.
    row_ = &sheet.background;
    const FarmSheet::Background& row = *row_;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float band = AppToolBox::getADynamicHeight();

    backgroundSprite_ = engine::Sprite::create(row.background);
    backgroundSprite_->setAnchorPoint(engine::Vec2(0.5f, 1));
    backgroundSprite_->setPosition(win.width / 2, win.height);
    addChild(backgroundSprite_, 0);

    if (row.staged)
        addStageSurroundings(win);

    const float gx = WindowUtility::resizeWidthOnDisplayType(12);
    const float gy = WindowUtility::resizeHeightOnDisplayType(10);
    const float gt = WindowUtility::resizeHeightOnDisplayType(16);
    // These sprites only lend their sizes: margins are kept from a button's edge, but a menu is
    // placed by its centre. With gx 12 and a shop button 80 wide, the centre goes to 12 + 40 = 52.
    const engine::Size shop = engine::Sprite::create("btn_shop.png")->getContentSize();
    const engine::Size tweet = engine::Sprite::create("bg_t.png")->getContentSize();
    const engine::Size leader = engine::Sprite::create("btn_leader_board.png")->getContentSize();
    const engine::Size travelOn = engine::Sprite::create("btn_change_on.png")->getContentSize();
    const engine::Size travelOff = engine::Sprite::create("btn_change_off.png")->getContentSize();
    // Both travel buttons hang h(100) below the leader board button, measured by its height.
    const float travelY =
        win.height - band - WindowUtility::resizeHeightOnDisplayType(116) - leader.height / 2;

    shopMenu_ = addButton("btn_shop.png", &BackgroundLayer::selector_clickedShopButton,
                          engine::Vec2(gx + shop.width / 2, gy + shop.height / 2));
    shopMenu_->setEnabled(false);
    twitterMenu_ = addButton("bg_t.png", &BackgroundLayer::selector_clickedTwitterButton,
                             engine::Vec2(win.width - gx - tweet.width / 2, gy + tweet.height / 2));
    twitterMenu_->setEnabled(false);
    // With a window of 960, a band of 100, a button 60 high and unscaled units, the centre is at
    // 960 - 100 - 16 - 30 = 814, and that of the travel buttons at 714.
    gamecenterMenu_ =
        addButton("btn_leader_board.png", &BackgroundLayer::selector_clickedGameCenterButton,
                  engine::Vec2(win.width - gx - leader.width / 2,
                               win.height - band - gt - leader.height / 2));
    gamecenterMenu_->setEnabled(false);
    notChangeFarmMenu_ =
        addButton("btn_change_off.png", &BackgroundLayer::selector_clickedNotChangeFarmButton,
                  engine::Vec2(win.width - gx - travelOff.width / 2, travelY));
    changeFarmMenu_ =
        addButton("btn_change_on.png", &BackgroundLayer::selector_clickedChangeFarmButton,
                  engine::Vec2(win.width - gx - travelOn.width / 2, travelY));

    // The off button holds the travel spot at first, not yet enabled. Visibility and enabling are
    // separate switches, so a caller that exchanges the two travel buttons must set both on each.
    changeFarmMenuOff();
    notChangeFarmMenuOff();
    changeFarmMenuInvisible();
    notChangeFarmMenuVisible();
    return true;
}

// A staged background's water strip at the bottom and the fixed sky under the stage.
void BackgroundLayer::addStageSurroundings(const engine::Size& win) {
    // The water belongs to the layer and so stays at the window's bottom. Added after the
    // background at the same depth, it is drawn over it and over the pictures hung from it.
    engine::Sprite* water = engine::Sprite::create("bg_e_water.png");
    water->setAnchorPoint(engine::Vec2(0.5f, 0));
    water->setPosition(win.width / 2, 0);
    addChild(water, 0);
    engine::Sprite* sky = engine::Sprite::create("bg_1.png");
    sky->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size bg = backgroundSprite_->getContentSize();
    sky->setPosition(bg.width / 2, bg.height);
    backgroundSprite_->addChild(sky, 0);
}

// The item sits at the menu's origin and the menu carries the position. screenRectOf counts on the
// button being the menu's first child.
engine::Menu* BackgroundLayer::addButton(const char* picture,
                                         void (BackgroundLayer::*handler)(engine::Node*),
                                         engine::Vec2 centre) {
    engine::MenuItemSprite* button = AppToolBox::geneartorMenuItem(picture, 1, this, handler);
    engine::Menu* menu = engine::Menu::create(button);
    button->setPosition(0, 0);
    menu->setPosition(centre);
    addChild(menu, 0);
    return menu;
}

void BackgroundLayer::shopMenuOn() {
    shopMenu_->setEnabled(true);
}
void BackgroundLayer::shopMenuOff() {
    shopMenu_->setEnabled(false);
}
void BackgroundLayer::twitterMenuOn() {
    twitterMenu_->setEnabled(true);
}
void BackgroundLayer::twitterMenuOff() {
    twitterMenu_->setEnabled(false);
}
void BackgroundLayer::gamecenterMenuOn() {
    gamecenterMenu_->setEnabled(true);
}
void BackgroundLayer::gamecenterMenuOff() {
    gamecenterMenu_->setEnabled(false);
}
void BackgroundLayer::changeFarmMenuOn() {
    changeFarmMenu_->setEnabled(true);
}
void BackgroundLayer::changeFarmMenuOff() {
    changeFarmMenu_->setEnabled(false);
}
void BackgroundLayer::notChangeFarmMenuOn() {
    notChangeFarmMenu_->setEnabled(true);
}
void BackgroundLayer::notChangeFarmMenuOff() {
    notChangeFarmMenu_->setEnabled(false);
}
void BackgroundLayer::changeFarmMenuVisible() {
    changeFarmMenu_->setVisible(true);
}
void BackgroundLayer::changeFarmMenuInvisible() {
    changeFarmMenu_->setVisible(false);
}
void BackgroundLayer::notChangeFarmMenuVisible() {
    notChangeFarmMenu_->setVisible(true);
}
void BackgroundLayer::notChangeFarmMenuInvisible() {
    notChangeFarmMenu_->setVisible(false);
}

// The item's position is its centre, so half the size is taken off to reach the lower left corner:
// a button of 80 x 60 centred at (52, 40) gives the rectangle (12, 10, 80, 60).
engine::Rect BackgroundLayer::screenRectOf(const engine::Menu* menu) {
    const engine::Node* button = menu->getChildren().front();
    const engine::Vec2 p = menu->convertToWorldSpace(button->getPosition());
    const engine::Size size = button->getContentSize();
    return engine::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
}

engine::Rect BackgroundLayer::getShopMenuBoundingBox() const {
    return screenRectOf(shopMenu_);
}

engine::Rect BackgroundLayer::getTwitterMenuBoundingBox() const {
    return screenRectOf(twitterMenu_);
}

// Builds the picture without attaching it; swapIn or blinkIn does that. On a staged farm the top
// is lowered by the level's drop: with a background 960 high and a scaled drop of 200 it hangs
// from y = 760.
engine::Sprite* BackgroundLayer::cityPicture(int level) const {
    const FarmSheet::Background& row = *row_;
    engine::Sprite* picture = engine::Sprite::create(pictureName(row.cityPattern, level));
    picture->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size bg = backgroundSprite_->getContentSize();
    const float drop =
        row.staged ? WindowUtility::resizeHeightOnDisplayType(stageDrop(row, level)) : 0;
    picture->setPosition(bg.width / 2, bg.height - drop);
    return picture;
}

engine::Sprite* BackgroundLayer::feverPicture(int level) const {
    engine::Sprite* picture = engine::Sprite::create(pictureName(row_->feverPattern, level));
    picture->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size bg = backgroundSprite_->getContentSize();
    picture->setPosition(bg.width / 2, bg.height);
    return picture;
}

// The new picture replaces the one carrying the tag at once.
void BackgroundLayer::swapIn(engine::Sprite* picture, int tag) {
    // The old picture has to go first, since the new one takes the same tag.
    backgroundSprite_->removeChildByTag(tag);
    backgroundSprite_->addChild(picture, tag == kCityTag ? row_->cityZ : kFeverZ, tag);
}

// The new picture blinks in over the old one, which stays until the blink is over.
void BackgroundLayer::blinkIn(engine::Sprite* picture, int z,
                              void (BackgroundLayer::*done)(engine::Node*)) {
    // The picture is added without a tag, so the callback can still find the old one by it.
    picture->setVisible(false);
    backgroundSprite_->addChild(picture, z);
    picture->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::Blink::create(kChangeDuration, kChangeBlinks),
                               kChangeEaseRate),
        engine::CallFuncN::create([this, done](engine::Node* node) { (this->*done)(node); })));
}

// Takes one of three ways. Without animation the city is swapped at once and `fever` has no
// effect. With animation the new city blinks in, and a staged farm does this during fever too. On
// an unstaged farm in fever the city is swapped at once and the new level's fever picture blinks
// in instead.
void BackgroundLayer::changeCitySpaceBackground(int level, bool animated, bool fever) {
    const FarmSheet::Background& row = *row_;
    engine::Sprite* city = cityPicture(level);
    if (!animated) {
        swapIn(city, kCityTag);
        return;
    }
    if (!fever || row.staged) {
        blinkIn(city, row.cityZ, &BackgroundLayer::callback_changedCitySpaceBackground);
        return;
    }
    swapIn(city, kCityTag);
    engine::Sprite* overlay = feverPicture(level);
    blinkIn(overlay, kFeverZ, &BackgroundLayer::callback_changedCitySpaceBackgroundTypeFever);
}

void BackgroundLayer::callback_changedCitySpaceBackground(engine::Node* sender) {
    // The picture began hidden, so it is shown explicitly whatever state the blink left it in.
    sender->setVisible(true);
    // Remove before tagging: the other way round two children would share the tag, and the new
    // picture could be the one taken away.
    backgroundSprite_->removeChildByTag(kCityTag);
    sender->setTag(kCityTag);
}

void BackgroundLayer::callback_changedCitySpaceBackgroundTypeFever(engine::Node* sender) {
    sender->setVisible(true);
    // The same handover as for the city, but with the fever tag, so endFeverTime can find the new
    // overlay afterwards.
    backgroundSprite_->removeChildByTag(kFeverTag);
    sender->setTag(kFeverTag);
}

// Adds the overlay at once, already tagged, and does not take away an earlier one, so each start
// needs its endFeverTime before the next.
void BackgroundLayer::startFeverTime(int level) {
    backgroundSprite_->addChild(feverPicture(level), kFeverZ, kFeverTag);
}

void BackgroundLayer::endFeverTime() {
    backgroundSprite_->removeChildByTag(kFeverTag);
}

void BackgroundLayer::selector_clickedShopButton(engine::Node*) {
    // A layer made without a delegate ignores the press; the other button handlers check in the
    // same way.
    if (delegate_)
        delegate_->clickedShopButton();
}
void BackgroundLayer::selector_clickedTwitterButton(engine::Node*) {
    if (delegate_)
        delegate_->clickedTwitterButton();
}
void BackgroundLayer::selector_clickedGameCenterButton(engine::Node*) {
    if (delegate_)
        delegate_->clickedGameCenterButton();
}
void BackgroundLayer::selector_clickedChangeFarmButton(engine::Node*) {
    if (delegate_)
        delegate_->clickedChangeFarmButton();
}
void BackgroundLayer::selector_clickedNotChangeFarmButton(engine::Node*) {
    if (delegate_)
        delegate_->clickedNotChangeFarmButton();
}
