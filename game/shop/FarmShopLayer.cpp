/*
 * Builds a shop board below the screen, slides it in and out, and turns presses on its rows into
 * buy reports. The landscape is built first because the rows need its list and row height; the
 * scroll view then takes the filled list. For a visit, refreshForOpening sets the score and the
 * buttons, open slides the board up, and touches work once unlock is called. A press that counts
 * locks the board again before it is reported. opened_ and moving_ are shared by both slides, so
 * one cannot start during the other.
 */
#include "game/shop/FarmShopLayer.h"

#include <algorithm>

#include "engine/action/CallFunc.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "game/bridge/NativeCodeAD.h"
#include "game/shop/ShopLabelScale.h"
#include "game/util/AppToolBox.h"
#include "game/util/MGAtlas.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kMoneyPlate = "bg_money_shop.png";
constexpr const char* kBush = "bg_shop_bush.png";
constexpr const char* kFiller = "bg_item1null.png";
constexpr const char* kOddRow = "bg_item2.png";
constexpr const char* kEvenRow = "bg_item1.png";
constexpr const char* kBackButton = "btn_back.png";
constexpr const char* kGroupMarkPictures[] = {"count_unit_man.png", "count_unit_oku.png",
                                              "count_unit_cho.png", "count_unit_kei.png"};

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}
Size winSize() {
    return engine::Director::getInstance().getWinSize();
}

}  // namespace

bool FarmShopLayer::initWithLook(const ShopLook& look, const ShopStock& stock) {
    // Without a factory there is no last type to build from, and buildRows calls makeRow without
    // checking it.
    if (!Layer::init() || look.factoryTypes <= 0 || !look.makeRow)
        return false;
    look_ = look;
    setKeypadEnabled(false);
    opened_ = false;
    buildLandscape();
    return buildRows(stock);
}

void FarmShopLayer::buildLandscape() {
    const Size win = winSize();
    landscape_ = Sprite::create(look_.landscape);
    landscape_->setAnchorPoint(Vec2(0.5f, 0));
    // Completely below the screen until opened.
    landscape_->setPosition(win.width / 2, -landscape_->getContentSize().height);
    addChild(landscape_);
    const float middle = landscape_->getContentSize().width / 2;

    shopBack_ = Sprite::create(look_.back);
    shopBack_->setAnchorPoint(Vec2(0.5f, 0));
    // A design height of 960 is centred on the screen; the back stands on its lower edge, or
    // backDrop below it.
    shopBack_->setPosition(middle, (win.height - h(960)) / 2 - h(look_.backDrop));
    landscape_->addChild(shopBack_);

    // Only positioned here, like the bush: buildRows adds both after the scroll view, since later
    // children are drawn on top.
    roof_ = Sprite::create(look_.roof);
    roof_->setAnchorPoint(Vec2(0.5f, 1));
    roof_->setPosition(middle,
                       shopBack_->getPositionY() + shopBack_->getContentSize().height - h(88));
    buildScorePlate();

    bush_ = Sprite::create(kBush);
    bush_->setAnchorPoint(Vec2(0.5f, 0));
    bush_->setPosition(middle, 0);

    itemList_ = engine::Layer::create();
    Sprite* bottomFiller = Sprite::create(kFiller);
    bottomFiller->setAnchorPoint(Vec2(0, 0));
    bottomFiller->setPosition(0, 0);
    itemList_->addChild(bottomFiller, 0, kFillerTag);
    // The filler's size sets the grid of the list: rows sit at multiples of its height, and the
    // scroll view is as wide as it is.
    rowHeight_ = bottomFiller->getContentSize().height;
    rowWidth_ = bottomFiller->getContentSize().width;
    rows_.assign(look_.factoryTypes, nullptr);
}

void FarmShopLayer::buildScorePlate() {
    Sprite* plate = Sprite::create(kMoneyPlate);
    const Size roof = roof_->getContentSize();
    plate->setPosition(roof.width / 2 - w(48), roof.height / 2 + h(40));
    roof_->addChild(plate);
    const Size size = plate->getContentSize();

    scoreLabel_ = MGAtlas::createGameSceneTotalGoldAtlas(0);
    scoreLabel_->setAnchorPoint(Vec2(1, 0.5f));
    scoreLabel_->setPosition(size.width - w(40), size.height / 2 + h(14));
    plate->addChild(scoreLabel_);
    currencyUnit_ = Sprite::create(look_.currencyUnit);
    currencyUnit_->setAnchorPoint(Vec2(0.5f, 1));
    plate->addChild(currencyUnit_);
    for (int i = 0; i < kGroupMarks; ++i) {
        groupMarks_[i] = Sprite::create(kGroupMarkPictures[i]);
        groupMarks_[i]->setAnchorPoint(Vec2(0.5f, 1));
        groupMarks_[i]->setVisible(false);
        plate->addChild(groupMarks_[i]);
    }
    // The text has not changed, but a previous length of 0 differs from that of any text shown,
    // which forces the first layout.
    refreshScoreAtlas(0);
}

bool FarmShopLayer::buildRows(const ShopStock& stock) {
    const int rows = look_.factoryTypes;
    const int lastType = rows - 1;
    // Row k from the bottom holds type (last - (k - 1)): type 0 ends up at the top.
    for (int k = 1; k <= rows; ++k) {
        // With 5 types, k = 1 gives type 4 and k = 5 gives type 0.
        const int type = lastType - (k - 1);
        const char* background = k % 2 == 1 ? kOddRow : kEvenRow;
        ItemCellSprite* row = look_.makeRow(background, type, type == lastType);
        // One failed row fails the whole board, because lock, unlock and refreshForOpening use the
        // entries of rows_ without a null check.
        if (!row)
            return false;
        if (type == lastType && stock.lastFactoryMayOpen())
            row->open(look_.farm);
        row->setAnchorPoint(Vec2(0, 0));
        row->setPosition(0, k * rowHeight_);
        row->setDelegate(this);
        row->setTag(type);
        itemList_->addChild(row);
        // Stored before the refresh, which finds the row through rows_.
        rows_[type] = row;
        refreshAfterPurchase(stock, type);
    }
    Sprite* topFiller = Sprite::create(kFiller);
    topFiller->setAnchorPoint(Vec2(0, 0));
    topFiller->setPosition(0, (rows + 1) * rowHeight_);
    itemList_->addChild(topFiller, 0, kFillerTag);

    buildScrollView();
    // Drawn over the ends of the list.
    landscape_->addChild(roof_);
    landscape_->addChild(bush_);
    // The band in which a row's centre must lie to sell. It reaches a little behind the roof's
    // lower edge and a little below the bush's top.
    buyAreaTop_ = roof_->getPositionY() - roof_->getContentSize().height + h(38);
    buyAreaBottom_ = bush_->getPositionY() + bush_->getContentSize().height - h(34);
    buildBackButton();
    return true;
}

void FarmShopLayer::buildScrollView() {
    const float roofBottom = roof_->getPositionY() - roof_->getContentSize().height;
    const float bushHeight = bush_->getContentSize().height;
    // From one row below the bush's top to one row above the roof's lower edge.
    const float viewHeight = (roofBottom - h(10)) + rowHeight_ - (bushHeight - rowHeight_);
    // The rows plus a filler at each end: 5 types of height 100 make 700. In a view 500 high the
    // starting offset is then -200, which brings the list's top to the view's top.
    const float contentHeight = (look_.factoryTypes + 2) * rowHeight_;

    scrollView_ = engine::ScrollView::create(Size(rowWidth_, viewHeight), itemList_);
    scrollView_->setPosition(landscape_->getContentSize().width / 2 - rowWidth_ / 2,
                             bushHeight - rowHeight_);
    landscape_->addChild(scrollView_);
    scrollView_->setTouchEnabled(false);
    scrollView_->setContentSize(Size(rowWidth_, contentHeight));
    scrollView_->setBounceable(true);
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    // The top of the list, factory type 0, shows first.
    scrollView_->setContentOffset(Vec2(0, viewHeight - contentHeight), false);
}

void FarmShopLayer::buildBackButton() {
    const Size win = winSize();
    backButton_ = AppToolBox::geneartorMenuItem(kBackButton, 0, this,
                                                &FarmShopLayer::selector_clickedCloseButton);
    backButton_->setPosition(0, 0);
    backMenu_ = engine::Menu::create(backButton_);
    // The landscape is centred on the screen, so half the difference in width hangs over on each
    // side: 800 on a 640 wide screen puts the right screen edge at 720.
    const float landscapeWidth = landscape_->getContentSize().width;
    const Size item = backButton_->getContentSize();
    // At the right edge of the screen, just below the advertising band.
    backMenu_->setPosition(landscapeWidth - (landscapeWidth - win.width) / 2 - item.width / 2,
                           win.height - AppToolBox::getADynamicHeight() - h(32) - item.height / 2);
    landscape_->addChild(backMenu_);
    lockableMenus_.emplace_back(backMenu_);
    backMenu_->setTouchEnabled(false);
}

void FarmShopLayer::refreshScoreAtlas(int previousLength) {
    // The layout depends on the number of characters alone, so a new score of the same length
    // keeps it.
    const int digits = static_cast<int>(scoreLabel_->getString().size());
    if (digits == previousLength)
        return;
    for (Sprite* mark : groupMarks_)
        mark->setVisible(false);

    const float scale = ShopLabelScale::score(digits);
    scoreLabel_->setScale(scale);
    const float unitScale = std::min(scale, ShopLabelScale::kScoreUnitLimit);
    const float glyph = w(MGAtlas::kGameSceneTotalGoldGlyphWidth) * scale;
    const Vec2 right = scoreLabel_->getPosition();
    // The unit line runs just below the digits; the unit pictures hang from it.
    const float y =
        right.y - h(MGAtlas::kGameSceneTotalGoldGlyphHeight) * scale / 2 - h(4) * unitScale;
    currencyUnit_->setScale(unitScale);
    currencyUnit_->setPosition(right.x, y);
    for (int i = 0; i < kGroupMarks; ++i) {
        // A mark stands after each four digits from the right, but only if another digit follows
        // on its left: 8 digits show one mark, 9 digits show two.
        const int groupEnd = 4 * (i + 1);
        if (digits <= groupEnd)
            break;
        groupMarks_[i]->setScale(unitScale);
        groupMarks_[i]->setPosition(right.x - groupEnd * glyph, y);
        groupMarks_[i]->setVisible(true);
    }
}

void FarmShopLayer::refreshForOpening(const ShopStock& stock, long long score) {
    // Taken before the text is replaced, as refreshScoreAtlas needs the old length to see whether
    // the layout must change.
    const int before = static_cast<int>(scoreLabel_->getString().size());
    scoreLabel_->setString(MGAtlas::createGameSceneTotalGoldChar(score));
    refreshScoreAtlas(before);
    const int lastType = look_.factoryTypes - 1;
    for (int type = lastType; type >= 0; --type) {
        ItemCellSprite* row = rows_[type];
        // Asked again at each opening, since the other factories may have been bought after the
        // board was built.
        if (type == lastType && stock.lastFactoryMayOpen())
            row->open(look_.farm);
        // A price equal to the score can still be paid.
        if (stock.price(type) > score) {
            row->notAvailableBuyButton();
        } else {
            row->availableBuyButton();
        }
        row->lock();
    }
}

void FarmShopLayer::refreshAfterPurchase(const ShopStock& stock, int type) {
    ItemCellSprite* row = getRow(type);
    if (!row)
        return;
    const int line = stock.line(type);
    row->setLevel(line);
    // At the last line there is no further price to show, so the row gets its maximum look
    // instead.
    if (line == stock.maxLine(type)) {
        row->maxLevel();
    } else {
        row->setPrice(stock.price(type));
    }
}

void FarmShopLayer::open() {
    if (opened_ || moving_)
        return;
    opened_ = true;
    moving_ = true;
    // The slides are relative: the board starts at minus its height, rises to 0 and later sinks by
    // the same amount. Opening and closing must therefore alternate, which the flag checks ensure.
    const float height = landscape_->getContentSize().height;
    landscape_->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSlideDuration, Vec2(0, height)),
                                 engine::CallFunc::create([this] { callback_opened(); })));
}

void FarmShopLayer::callback_opened() {
    moving_ = false;
    NativeCodeAD::displayAst();
    reportOpened();
}

void FarmShopLayer::selector_clickedCloseButton(engine::Node* sender) {
    (void)sender;
    if (!opened_ || moving_)
        return;
    // Locked before the slide, so no row sells on the way down. opened_ stays true until
    // callback_closed.
    lock();
    setKeypadEnabled(false);
    NativeCodeAD::nonDisplayAst();
    Sound::pushButton();
    moving_ = true;
    const float height = landscape_->getContentSize().height;
    landscape_->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSlideDuration, Vec2(0, -height)),
                                 engine::CallFunc::create([this] { callback_closed(); })));
}

void FarmShopLayer::callback_closed() {
    // Both flags are cleared before the report, so the delegate can already open the board again
    // from inside it.
    moving_ = false;
    opened_ = false;
    reportClosed();
}

void FarmShopLayer::keyBackClicked() {
    // Like the back button, the key does nothing while the board is locked.
    if (backMenu_->isTouchEnabled())
        selector_clickedCloseButton();
}

void FarmShopLayer::lock() {
    scrollView_->setTouchEnabled(false);
    for (const auto& menu : lockableMenus_)
        menu->setTouchEnabled(false);
    for (ItemCellSprite* row : rows_)
        row->lock();
}

void FarmShopLayer::unlock() {
    scrollView_->setTouchEnabled(true);
    for (const auto& menu : lockableMenus_)
        menu->setTouchEnabled(true);
    for (ItemCellSprite* row : rows_)
        row->unlock();
}

// The scroll view and the back menu keep their state, so after lock() the back key stays without
// effect too.
void FarmShopLayer::unlockRowsOnly() {
    for (ItemCellSprite* row : rows_)
        row->unlock();
}

bool FarmShopLayer::isLocked() const {
    return !scrollView_->isTouchEnabled() && !backMenu_->isTouchEnabled();
}

float FarmShopLayer::centreInLandscape(const ItemCellSprite* row) const {
    // The row's position belongs to the list, which moves as it scrolls, so it is taken through
    // world space into the landscape. Rows are anchored at the lower left, hence the added half
    // height.
    Vec2 world = itemList_->convertToWorldSpace(row->getPosition());
    return landscape_->convertToNodeSpace(world).y + row->getContentSize().height / 2;
}

void FarmShopLayer::clickedItemBuyButton(ItemCellSprite* row, int tag) {
    if (!row)
        return;
    // A row mostly hidden behind the roof or the bush does not sell.
    const float centre = centreInLandscape(row);
    // The limits themselves still sell: in a band from 200 to 700 a centre at 700 counts and one
    // at 701 does not.
    if (centre > buyAreaTop_ || centre < buyAreaBottom_)
        return;
    // Locked before the report, because the receiver may unlock the board within that call and a
    // later lock would undo it.
    lock();
    reportBuy(tag);
}

ItemCellSprite* FarmShopLayer::getRow(int type) const {
    if (type < 0 || type >= static_cast<int>(rows_.size()))
        return nullptr;
    return rows_[type];
}

float FarmShopLayer::getRowCentreY(int type) const {
    ItemCellSprite* row = getRow(type);
    return row ? centreInLandscape(row) : 0;
}

Vec2 FarmShopLayer::getBuyButtonPosition(int type) const {
    ItemCellSprite* row = getRow(type);
    if (!row)
        return Vec2();
    return row->convertToWorldSpace(row->getBuyMenu()->getPosition());
}

void FarmShopLayer::showRow(int type) {
    ItemCellSprite* row = getRow(type);
    if (!row)
        return;
    // The band is measured in the landscape, so the scroll view's own position is taken off to
    // compare it with the list.
    const float bandMiddle = (buyAreaTop_ + buyAreaBottom_) / 2 - scrollView_->getPositionY();
    const float rowMiddle = row->getPositionY() + row->getContentSize().height / 2;
    const Vec2 low = scrollView_->minContainerOffset();
    const Vec2 high = scrollView_->maxContainerOffset();
    // The offset is added to a row's place in the list: a band middle of 300 and a row middle of
    // 450 need -150. Clamping keeps the list from being pulled past its ends, so the outer rows
    // may stop short of the middle.
    const float y = std::clamp(bandMiddle - rowMiddle, low.y, high.y);
    scrollView_->setContentOffset(Vec2(0, y), false);
}
