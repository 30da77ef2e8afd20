/*
 * Builds a shop row as a small tree of sprites and switches its parts according to cellState_. The
 * create functions pick a farm's picture by factory type and hand it to initWithRow, which adds
 * picture, level, price and button in that order. Level and button calls act only while the state
 * is kNormal, so a closed last row must be opened first, and maxLevel ends them. Price changes go
 * through refreshPriceAtlas in any state. A button press is passed to the delegate with the row's
 * tag.
 */
#include "game/shop/ItemCellSprite.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "game/economy/EdoTable.h"
#include "game/economy/JapanTable.h"
#include "game/economy/ZimbabweTable.h"
#include "game/shop/LastItemCellSprite.h"
#include "game/shop/ShopLabelScale.h"
#include "game/util/AppToolBox.h"
#include "game/util/MGAtlas.h"
#include "game/util/WindowUtility.h"

using engine::Vec2;

namespace {

constexpr const char* kLevelTag = "count_lv_shop.png";
constexpr const char* kLevelZero = "count_lv0_shop.png";
constexpr const char* kPriceMark = "count_shop.png";
constexpr const char* kMaxLevelPicture = "count_max_shop.png";
constexpr const char* kBuyOff = "btn_buy_off.png";
constexpr const char* kBuy = "btn_buy.png";

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

// The farm's picture of a factory type; none for a type outside the farm's range.
template <class FarmTable>
const char* itemPicture(int type) {
    // The range test comes before the lookup, so a type of -1, or one equal to the table's size,
    // gives null instead of reading outside the table.
    if (type < 0 || type >= static_cast<int>(FarmTable::kShopItems.size()))
        return nullptr;
    return FarmTable::kShopItems[type];
}

// The rows are allocated by the create functions and not here, because both classes keep their
// constructors out of a free function's reach.
template <class Row>
Row* buildRow(Row* row, const char* background, const char* picture, int state) {
    return engine::finishCreate(row,
                                [&](Row* r) { return r->initWithRow(background, picture, state); });
}

}  // namespace

ItemCellSprite* ItemCellSprite::create(const char* background, FACTORY_TYPE type) {
    return buildRow(new ItemCellSprite(), background, itemPicture<JapanTable>(type), kNormal);
}

ItemCellSprite* ItemCellSprite::createZimbabwe(const char* background, ZDOLLAR_FACTORY_TYPE type) {
    return buildRow(new ItemCellSprite(), background, itemPicture<ZimbabweTable>(type), kNormal);
}

ItemCellSprite* ItemCellSprite::createEdo(const char* background, EDO_FACTORY_TYPE type) {
    return buildRow(new ItemCellSprite(), background, itemPicture<EdoTable>(type), kNormal);
}

// Starting as kClosed makes the row ignore level and buy-button calls until open has run.
LastItemCellSprite* LastItemCellSprite::create(const char* background, FACTORY_TYPE type) {
    return buildRow(new LastItemCellSprite(), background, itemPicture<JapanTable>(type), kClosed);
}

LastItemCellSprite* LastItemCellSprite::createZimbabwe(const char* background,
                                                       ZDOLLAR_FACTORY_TYPE type) {
    return buildRow(new LastItemCellSprite(), background, itemPicture<ZimbabweTable>(type),
                    kClosed);
}

LastItemCellSprite* LastItemCellSprite::createEdo(const char* background, EDO_FACTORY_TYPE type) {
    return buildRow(new LastItemCellSprite(), background, itemPicture<EdoTable>(type), kClosed);
}

bool ItemCellSprite::initWithRow(const char* background, const char* picture, int cellState) {
    if (!initWithFile(background ? background : ""))
        return false;
    cellState_ = cellState;
    // The picture must exist before setLevelAtlas, which hangs its parts on itemImage_.
    placeItemImage(picture);
    setLevelAtlas();
    setPriceAtlas();
    setBuyMenu();
    return true;
}

void ItemCellSprite::placeItemImage(const char* picture) {
    // A second call only swaps the picture: a new sprite would lose the level tag and number that
    // hang on the old one.
    if (itemImage_) {
        changeItemPicture(picture);
        return;
    }
    // With no picture an empty sprite is still made, because the level parts need a parent.
    itemImage_ = picture ? engine::Sprite::create(picture) : engine::Sprite::create();
    const engine::Size& size = getContentSize();
    itemImage_->setPosition(size.width / 2, size.height / 2);
    addChild(itemImage_);
}

void ItemCellSprite::changeItemPicture(const char* picture) {
    if (!itemImage_ || !picture)
        return;
    // This sprite serves only to load the picture. Its rectangle is taken along with its texture,
    // since the old rectangle belongs to the former picture.
    engine::Sprite* replacement = engine::Sprite::create(picture);
    itemImage_->setTexture(replacement->getTexture());
    itemImage_->setTextureRect(replacement->getTextureRect());
}

void ItemCellSprite::setMainItemImage(FACTORY_TYPE type) {
    placeItemImage(itemPicture<JapanTable>(type));
}

void ItemCellSprite::setMainItemImageZimbabwe(ZDOLLAR_FACTORY_TYPE type) {
    placeItemImage(itemPicture<ZimbabweTable>(type));
}

void ItemCellSprite::setMainItemImageEdo(EDO_FACTORY_TYPE type) {
    placeItemImage(itemPicture<EdoTable>(type));
}

void ItemCellSprite::setLevelAtlas() {
    if (levelTag_)
        return;
    levelTag_ = engine::Sprite::create(kLevelTag);
    // The tag is anchored at its right edge and the number at its left, so they stand side by side
    // around w(58) with a gap of w(2).
    levelTag_->setAnchorPoint(Vec2(1, 0));
    levelTag_->setPosition(w(58), h(10) + h(2));
    itemImage_->addChild(levelTag_);

    // The level-0 picture stands beside the tag until the first level is shown.
    engine::Sprite* zero = engine::Sprite::create(kLevelZero);
    zero->setAnchorPoint(Vec2(0, 0));
    zero->setPosition(levelTag_->getContentSize().width + w(2), -h(3));
    levelTag_->addChild(zero);

    levelLabel_ = MGAtlas::createShopSceneLevelAtlas(0);
    levelLabel_->setAnchorPoint(Vec2(0, 0));
    levelLabel_->setPosition(w(58) + w(2), h(10));
    levelLabel_->setVisible(false);
    itemImage_->addChild(levelLabel_);
}

void ItemCellSprite::setPriceAtlas() {
    if (priceLabel_)
        return;
    priceLabel_ = MGAtlas::createShopScenePriceAtlas(0);
    // The right edge is the fixed point: longer or rescaled prices spread to the left, and the
    // marks are measured from here.
    priceLabel_->setAnchorPoint(Vec2(1, 0.5f));
    priceLabel_->setPosition(w(340), h(32));
    addChild(priceLabel_);
    for (engine::Sprite*& mark : priceMarks_) {
        mark = engine::Sprite::create(kPriceMark);
        mark->setAnchorPoint(Vec2(0.5f, 0.5f));
        mark->setVisible(false);
        addChild(mark);
    }
    refreshPriceAtlas(0);
}

void ItemCellSprite::setBuyMenu() {
    if (buyMenu_)
        return;
    buyOffImage_ = engine::Sprite::create(kBuyOff);
    engine::MenuItemSprite* button =
        AppToolBox::geneartorMenuItem(kBuy, 0, this, &ItemCellSprite::selector_clickedBuyButton);
    button->setPosition(0, 0);
    buyMenu_ = engine::Menu::create(button);

    const engine::Size& size = getContentSize();
    // The button sits at the menu's origin, so placing the menu places the button. With a row 600
    // wide, a button 100 wide and a margin of 26, x is 600 - 26 - 50 = 524.
    Vec2 place(size.width - w(26) - button->getContentSize().width / 2, size.height / 2);
    buyOffImage_->setPosition(place);
    buyMenu_->setPosition(place);
    addChild(buyOffImage_);
    addChild(buyMenu_);
    // A new row starts greyed and deaf to touches; it needs both availableBuyButton, which swaps
    // the pictures, and unlock, which turns touches on.
    buyOffImage_->setVisible(true);
    buyMenu_->setVisible(false);
    buyMenu_->setTouchEnabled(false);
}

void ItemCellSprite::open(FarmCore::FARM_TYPE farm) {
    (void)farm;
}

void LastItemCellSprite::open(FarmCore::FARM_TYPE farm) {
    if (cellState_ != kClosed)
        return;
    // Leaving kClosed makes a second call return early. The level and button keep their look, but
    // calls that change them now take effect.
    cellState_ = kNormal;
    switch (farm) {
        case FarmCore::JAPAN:
            changeItemPicture(JapanTable::kShopLastItemOpened);
            break;
        case FarmCore::ZIMBABWE:
            changeItemPicture(ZimbabweTable::kShopLastItemOpened);
            break;
        default:
            changeItemPicture(EdoTable::kShopLastItemOpened);
            break;
    }
}

void ItemCellSprite::setLevel(int level) {
    if (cellState_ != kNormal || level == 0)
        return;
    // The level-0 picture is the tag's child and goes away here; the number takes its place.
    levelTag_->removeAllChildren();
    levelLabel_->setVisible(true);
    float before = levelLabel_->getContentSize().width;
    levelLabel_->setString(MGAtlas::createShopSceneLevelChar(level));
    float after = levelLabel_->getContentSize().width;
    // The tag and the number stay centred together as the number grows.
    if (after > before) {
        // Growth from 20 to 30 wide moves both parts left by 5, half of the extra width.
        float shift = (after - before) / 2;
        levelTag_->setPositionX(levelTag_->getPositionX() - shift);
        levelLabel_->setPositionX(levelLabel_->getPositionX() - shift);
    }
}

void ItemCellSprite::setPrice(long long price) {
    // The old length has to be read before the text is replaced, as refreshPriceAtlas compares the
    // two.
    int before = static_cast<int>(priceLabel_->getString().size());
    priceLabel_->setString(MGAtlas::createShopScenePriceChar(price));
    refreshPriceAtlas(before);
}

void ItemCellSprite::refreshPriceAtlas(int previousLength) {
    int digits = static_cast<int>(priceLabel_->getString().size());
    // The layout depends on the length alone: going from 12345 to 54321 changes nothing, while
    // 9999 to 12345 lays everything out again.
    if (digits == previousLength)
        return;
    for (engine::Sprite* mark : priceMarks_)
        mark->setVisible(false);

    // For example, 12 digits give 0.83, and anything from 19 digits up gives 0.53.
    float scale = ShopLabelScale::price(digits);
    priceLabel_->setScale(scale);
    float markScale = std::min(scale, ShopLabelScale::kPriceMarkLimit);
    // The marks are children of the row and not of the label, so the label's scale must be worked
    // into the digit width by hand.
    float glyph = w(MGAtlas::kShopScenePriceGlyphWidth) * scale;
    Vec2 right = priceLabel_->getPosition();
    float y = right.y - h(8) * markScale;
    // A hidden price (the maximum-level look) keeps its marks hidden too.
    if (!priceLabel_->isVisible())
        return;
    // A mark needs at least one digit to its left: 8 digits get one mark, 9 digits get two, at 4
    // and 8 digit widths from the right edge. Four marks are enough for the 19 digits of the
    // largest long long.
    for (int i = 0; i < kPriceMarks; ++i) {
        int groupEnd = 4 * (i + 1);
        if (digits <= groupEnd)
            break;
        priceMarks_[i]->setPosition(right.x - groupEnd * glyph, y);
        priceMarks_[i]->setVisible(true);
    }
}

void ItemCellSprite::availableBuyButton() {
    if (cellState_ != kNormal)
        return;
    buyOffImage_->setVisible(false);
    buyMenu_->setVisible(true);
}

void ItemCellSprite::notAvailableBuyButton() {
    if (cellState_ != kNormal)
        return;
    buyOffImage_->setVisible(true);
    buyMenu_->setVisible(false);
}

void ItemCellSprite::lock() {
    if (cellState_ == kNormal)
        buyMenu_->setTouchEnabled(false);
}

// Touch is kept apart from the button's look, so unlocking a greyed row does not show its buy
// button. Closed and maximum-level rows ignore the call and stay without touch.
void ItemCellSprite::unlock() {
    if (cellState_ == kNormal)
        buyMenu_->setTouchEnabled(true);
}

// The new state blocks later level and button calls, so the final level must be set before this
// one. It also makes a repeated call return before adding a second picture. The button is switched
// off directly, because notAvailableBuyButton and lock would now do nothing.
void ItemCellSprite::maxLevel() {
    if (cellState_ != kNormal)
        return;
    cellState_ = kMaxLevel;
    priceLabel_->setVisible(false);
    for (engine::Sprite* mark : priceMarks_)
        mark->setVisible(false);
    maxLevelImage_ = engine::Sprite::create(kMaxLevelPicture);
    maxLevelImage_->setPosition(itemImage_->getContentSize().width / 2, h(32));
    itemImage_->addChild(maxLevelImage_);
    buyOffImage_->setVisible(true);
    buyMenu_->setVisible(false);
    buyMenu_->setTouchEnabled(false);
}

// Looks and touch are switched by different methods, so all of these flags are needed to tell
// whether a press can land.
bool ItemCellSprite::isBuyButtonLive() const {
    return buyMenu_->isVisible() && buyMenu_->isTouchEnabled() && !buyOffImage_->isVisible();
}

void ItemCellSprite::selector_clickedBuyButton(engine::Node* sender) {
    (void)sender;
    // Without a delegate the press is dropped. The tag has to be set by whoever owns the row, as
    // nothing here sets it.
    if (delegate_)
        delegate_->clickedItemBuyButton(this, getTag());
}
