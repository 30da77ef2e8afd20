/*
 * Drives the shop boards of three farms through their life in the scene and compares what they
 * report with an event list kept by the delegate. A board is refreshed with a factory manager and
 * a score, slides in, reports that it is open and then waits, locked, until its owner unlocks it.
 * A counted buy press locks it again, and closing reports once the board has slid out. Several
 * tests run the same checks on boards of different farms, while the rest use one farm to pin down
 * rows, score layout, scrolling and the back key.
 */
#include "game/shop/FarmShopLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/res/TextureCache.h"
#include "game/shop/LastItemCellSprite.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"
#include "tests/game/shop/ShopFixture.h"

using engine::Vec2;

namespace {

using Strings = std::vector<std::string>;

// Puts a row's centre at a height in the board by scrolling the list.
void centreRowAt(FarmShopLayer* board, int type, float y) {
    ItemCellSprite* row = board->getRow(type);
    float rowCentre = row->getPositionY() + row->getContentSize().height / 2;
    // A row's centre on the board is the scroll view's y plus the offset plus the centre inside
    // the container, solved here for the offset. With the view at 100, the row centre at 900 and a
    // target of 500, the offset is 500 - 100 - 900 = -500.
    board->getScrollView()->setContentOffset(
        Vec2(0, y - board->getScrollView()->getPositionY() - rowCentre));
}

// The sprite of the board's landscape that shows a picture (the roof, the bush).
const engine::Sprite* landscapePart(FarmShopLayer* board, const char* picture) {
    // The sprite is found by texture identity, which relies on the cache handing out the same
    // texture for the same picture name.
    const auto* texture = engine::TextureCache::getInstance().addImage(picture);
    for (const engine::Node* child : board->getLandscape()->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->getTexture() == texture)
            return sprite;
    }
    // Callers must check for null before they read the sprite's position.
    return nullptr;
}

// Whether a row lies wholly inside the scroll view's window.
bool rowInView(FarmShopLayer* board, int type) {
    ItemCellSprite* row = board->getRow(type);
    float offset = board->getScrollView()->getContentOffset().y;
    // Adding the offset turns the row's place in the container into a height above the window's
    // lower edge, so 0 is the lowest bottom that still counts as in view.
    float bottom = offset + row->getPositionY();
    return bottom >= 0 &&
           bottom + row->getContentSize().height <= board->getScrollView()->getViewSize().height;
}

class FarmShopLayerTest : public ShopTest {
protected:
    ShopLayer* japanBoard() { return show(ShopLayer::create(&delegate_, japan_.get())); }

    // The scene's way in: refresh, slide in, and once it reports, unlock and take the key.
    void openUnlocked(ShopLayer* board, long long score) {
        board->openRefresh(japan_.get(), score);
        board->open();
        slide();
        board->unlock();
        board->setKeypadEnabled(true);
    }

    // The boards are given a raw pointer to the manager, so the fixture holds the reference for
    // the whole test; the other farms' managers are held by locals in the tests that need them.
    engine::RefPtr<FactoryManager> japan_ = newManager<FactoryManager>();
};

TEST_F(FarmShopLayerTest, EachFarmListsOneRowPerFactoryTypeWithTypeZeroShownFirst) {
    auto zimbabwe = newManager<ZFactoryManager>();
    auto edo = newManager<EdoFactoryManager>();
    struct Case {
        FarmShopLayer* board;
        int rows;
        const char* back;
        float backY;
    } cases[] = {
        {japanBoard(), 21, "bg_shop.png", 88},
        {show(ZShopLayer::create(&delegate_, zimbabwe.get())), 27, "bg_shop.png", 88},
        // The Edo back is taller and sits 86 lower.
        {show(EdoShopLayer::create(&delegate_, edo.get())), 18, "bg_shop_e.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ASSERT_NE(c.board, nullptr);
        ASSERT_EQ(c.board->getRowCount(), c.rows);
        EXPECT_EQ(c.board->getShopBack()->getTexture(),
                  engine::TextureCache::getInstance().addImage(c.back));
        EXPECT_FLOAT_EQ(c.board->getShopBack()->getPositionY(), c.backY);
        // Hidden below the screen, locked, and without the back key.
        EXPECT_LE(c.board->getLandscape()->boundingBox().getMaxY(), 0);
        EXPECT_TRUE(c.board->isLocked());
        EXPECT_FALSE(c.board->isKeypadEnabled());
        EXPECT_FALSE(c.board->isOpen());

        for (int type = 0; type < c.rows; ++type) {
            ItemCellSprite* row = c.board->getRow(type);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->getTag(), type);
            EXPECT_EQ(row->getDelegate(), c.board);
            bool last = type == c.rows - 1;
            // Comparing the cast with the flag catches both a missing special row at the end and a
            // stray one higher up.
            EXPECT_EQ(dynamic_cast<LastItemCellSprite*>(row) != nullptr, last);
            EXPECT_EQ(row->getCellState(),
                      last ? ItemCellSprite::kClosed : ItemCellSprite::kNormal);
            // Type 0 at the top; each later type one row lower.
            if (type > 0) {
                // Heights grow upwards, so a smaller y means further down the list.
                EXPECT_LT(row->getPositionY(), c.board->getRow(type - 1)->getPositionY());
            }
        }
        // The top of the list shows first: type 0 in view and inside the buy band, the last
        // factory out of view until the list is scrolled to its other end.
        EXPECT_TRUE(rowInView(c.board, 0));
        EXPECT_LE(c.board->getRowCentreY(0), c.board->getBuyAreaTop());
        EXPECT_FALSE(rowInView(c.board, c.rows - 1));
        // The largest offset is the far end of the list: the last row comes into view there and
        // type 0 leaves it.
        c.board->getScrollView()->setContentOffset(c.board->getScrollView()->maxContainerOffset());
        EXPECT_TRUE(rowInView(c.board, c.rows - 1));
        EXPECT_GE(c.board->getRowCentreY(c.rows - 1), c.board->getBuyAreaBottom());
        EXPECT_FALSE(rowInView(c.board, 0));
    }
}

TEST_F(FarmShopLayerTest, ABuyPressCountsOnlyWithTheRowCentreBetweenTheRoofAndTheBush) {
    auto zimbabwe = newManager<ZFactoryManager>();
    auto edo = newManager<EdoFactoryManager>();
    struct Case {
        FarmShopLayer* board;
        const char* roof;
    } cases[] = {
        {japanBoard(), "bg_shop_roof.png"},
        {show(ZShopLayer::create(&delegate_, zimbabwe.get())), "bg_shop_roof_z.png"},
        // The Edo back, and with it the roof, sits lower: so does the band's top.
        {show(EdoShopLayer::create(&delegate_, edo.get())), "bg_shop_roof_e.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roof);
        FarmShopLayer* board = c.board;
        board->open();
        slide();
        board->unlock();
        const engine::Sprite* roof = landscapePart(board, c.roof);
        const engine::Sprite* bush = landscapePart(board, "bg_shop_bush.png");
        ASSERT_NE(roof, nullptr);
        ASSERT_NE(bush, nullptr);
        // From h(38) above the roof's lower edge to h(34) below the bush's top: rows half
        // under the roof or the bush do not sell.
        const float top = roof->getPositionY() - roof->getContentSize().height +
                          WindowUtility::resizeHeightOnDisplayType(38);
        const float bottom = bush->getPositionY() + bush->getContentSize().height -
                             WindowUtility::resizeHeightOnDisplayType(34);
        EXPECT_FLOAT_EQ(board->getBuyAreaTop(), top);
        EXPECT_FLOAT_EQ(board->getBuyAreaBottom(), bottom);
        // Both ends of the band lie strictly inside the scroll window, so a row can be visible and
        // still refuse a press.
        EXPECT_LT(top, board->getScrollView()->getPositionY() +
                           board->getScrollView()->getViewSize().height);
        EXPECT_GT(bottom, board->getScrollView()->getPositionY());
        struct Press {
            float centre;
            // Both edges belong to the band: a centre exactly on the top or the bottom sells, and
            // one unit beyond either does not.
            bool counts;
        } presses[] = {{top, true}, {top + 1, false}, {bottom, true}, {bottom - 1, false}};
        for (const Press& p : presses) {
            SCOPED_TRACE(p.centre);
            // The list is shared by the three boards and already holds the report of this board's
            // opening, so it is emptied before each press.
            delegate_.events.clear();
            centreRowAt(board, 3, p.centre);
            // The press proves nothing unless the row really reached the wanted height, so that is
            // confirmed first.
            ASSERT_FLOAT_EQ(board->getRowCentreY(3), p.centre);
            // Calling the handler directly leaves out touch handling, so that the row's height
            // alone decides the result.
            board->getRow(3)->selector_clickedBuyButton(nullptr);
            EXPECT_EQ(delegate_.events, p.counts ? Strings{"buy 3"} : Strings{});
            // A press that counts locks the board, while a refused one leaves it unlocked for
            // another try. The unlock below gives the next case the same start.
            EXPECT_EQ(board->isLocked(), p.counts);
            board->unlock();
        }
    }
}

TEST_F(FarmShopLayerTest, ARowIsAffordableAtItsPriceAndNotOneBelow) {
    ShopLayer* board = japanBoard();
    // Row 0 is checked with lines already owned, so its price is the one the manager asks after
    // three purchases and not the starting price.
    buyLines(*japan_, FACTORY_YEN1, FACTORY_YEN1, 3);
    board->buyRefresh(japan_.get(), FACTORY_YEN1);
    // The 21 rows run from 0 to 20 and row 20 starts closed, which makes 19 the last ordinary row.
    for (int type : {0, 1, 7, 19}) {
        auto factory = static_cast<FACTORY_TYPE>(type);
        long long price = japan_->checkPrice(factory);
        SCOPED_TRACE(price);
        board->openRefresh(japan_.get(), price);
        // Unlocking before each check leaves the price as the one thing that can grey the button.
        board->unlock();
        EXPECT_TRUE(board->getRow(type)->isBuyButtonLive());
        board->openRefresh(japan_.get(), price - 1);
        board->unlock();
        EXPECT_FALSE(board->getRow(type)->isBuyButtonLive());
    }
}

TEST_F(FarmShopLayerTest, TheLastRowOpensAtTheFirstRefreshAfterEveryOtherFactoryAndStaysOpen) {
    ShopLayer* board = japanBoard();
    ItemCellSprite* last = board->getRow(FACTORY_DARK_MATTER);
    // This is close to the top of a signed 64-bit number, which ends at 9223372036854775807, so
    // money cannot be what keeps the row shut.
    const long long rich = 9000000000000000000LL;
    // The range stops two short of the last type, which leaves one ordinary factory for the
    // purchase further down.
    buyLines(*japan_, FACTORY_YEN1, FACTORY_DARK_MATTER - 2);
    board->openRefresh(japan_.get(), rich);
    board->unlock();
    // One factory short: still closed, greyed however rich the player is.
    EXPECT_EQ(last->getCellState(), ItemCellSprite::kClosed);
    EXPECT_FALSE(last->isBuyButtonLive());

    japan_->buy(FACTORY_ADAMANTITE);
    // Buying through the manager does not touch the board; the row changes when a refresh next
    // looks at what is owned.
    EXPECT_EQ(last->getCellState(), ItemCellSprite::kClosed) << "opens at a refresh, not before";
    board->openRefresh(japan_.get(), rich);
    board->unlock();
    EXPECT_EQ(last->getCellState(), ItemCellSprite::kNormal);
    EXPECT_EQ(last->getItemImage()->getTexture(),
              engine::TextureCache::getInstance().addImage("item_dark_matter.png"));
    EXPECT_TRUE(last->isBuyButtonLive());

    // Later refreshes, a second open and a purchase of it keep it an ordinary row.
    board->openRefresh(japan_.get(), 0);
    last->open(FarmCore::JAPAN);
    EXPECT_EQ(last->getCellState(), ItemCellSprite::kNormal);
    japan_->buy(FACTORY_DARK_MATTER);
    board->buyRefresh(japan_.get(), FACTORY_DARK_MATTER);
    board->openRefresh(japan_.get(), rich);
    EXPECT_EQ(last->getCellState(), ItemCellSprite::kNormal);
}

TEST_F(FarmShopLayerTest, ABoardBuiltWithEveryOtherFactoryOwnedOpensItsLastRowAtOnce) {
    auto edo = newManager<EdoFactoryManager>();
    // The purchases come before the board is created and the test asks for no refresh, so creation
    // itself has to look at what is owned.
    buyLines(*edo, EDO_FACTORY_MON1, EDO_FACTORY_GORYOUBAN);
    EdoShopLayer* board = show(EdoShopLayer::create(&delegate_, edo.get()));
    ItemCellSprite* last = board->getRow(EDO_FACTORY_OOBAN);
    EXPECT_EQ(last->getCellState(), ItemCellSprite::kNormal);
    EXPECT_EQ(last->getItemImage()->getTexture(),
              engine::TextureCache::getInstance().addImage("item_e_coin_l.png"));
}

TEST_F(FarmShopLayerTest, ARowAtItsMaximumLineStaysGreyedThroughLaterRefreshes) {
    ShopLayer* board = japanBoard();
    const int maxLine = japan_->checkMaxLine(FACTORY_YEN5);
    // One line short of the maximum, the row must still be ordinary; the single purchase below
    // takes it over the edge.
    buyLines(*japan_, FACTORY_YEN5, FACTORY_YEN5, maxLine - 1);
    board->buyRefresh(japan_.get(), FACTORY_YEN5);
    EXPECT_EQ(board->getRow(FACTORY_YEN5)->getCellState(), ItemCellSprite::kNormal);

    japan_->buy(FACTORY_YEN5);
    board->buyRefresh(japan_.get(), FACTORY_YEN5);
    ItemCellSprite* row = board->getRow(FACTORY_YEN5);
    EXPECT_EQ(row->getCellState(), ItemCellSprite::kMaxLevel);
    board->openRefresh(japan_.get(), 9000000000000000000LL);
    board->unlock();
    EXPECT_FALSE(row->isBuyButtonLive());
    EXPECT_TRUE(row->getBuyOffImage()->isVisible());
    // An ordinary row is live after the same refresh and unlock, so the greying belongs to the
    // full row and not to the board.
    EXPECT_TRUE(board->getRow(FACTORY_YEN1)->isBuyButtonLive());
}

TEST_F(FarmShopLayerTest, OpenPressAndCloseReachTheSceneInOrderWithTheBoardLockedInBetween) {
    ShopLayer* board = japanBoard();
    board->openRefresh(japan_.get(), 100);
    // Reading the log also empties it, so this call throws away whatever came before the opening;
    // sounds() is used the same way further down.
    shellCalls();
    board->open();
    EXPECT_TRUE(board->isOpen());
    EXPECT_TRUE(delegate_.events.empty()) << "reported only once it has slid in";
    slide();
    EXPECT_EQ(delegate_.events, Strings{"opened"});
    EXPECT_EQ(shellCalls(), Strings{"displayAst"});
    // Height 0 is the resting place of the open board.
    EXPECT_FLOAT_EQ(board->getLandscape()->getPositionY(), 0);
    EXPECT_TRUE(board->isLocked()) << "the scene unlocks it";

    board->unlock();
    board->setKeypadEnabled(true);
    tap(board->getBuyButtonPosition(FACTORY_YEN1));
    EXPECT_EQ(delegate_.events, (Strings{"opened", "buy 0"}));
    // Until the scene unlocks it, no second press, back button or back key gets through.
    EXPECT_TRUE(board->isLocked());
    // A different row from the pressed one is checked, because the lock has to cover the whole
    // list.
    EXPECT_FALSE(board->getRow(FACTORY_YEN10)->getBuyMenu()->isTouchEnabled());
    tap(board->getBuyButtonPosition(FACTORY_YEN1));
    tap(board->getBackButton()->convertToWorldSpaceAR(Vec2()));
    director().handleBackKey();
    slide();
    EXPECT_EQ(delegate_.events, (Strings{"opened", "buy 0"}));
    EXPECT_TRUE(board->isOpen());

    board->unlock();
    sounds();
    tap(board->getBackButton()->convertToWorldSpaceAR(Vec2()));
    EXPECT_TRUE(board->isLocked());
    EXPECT_TRUE(board->isOpen()) << "open until it has slid out";
    // The two signals of closing come at different times: the shell is told at the press, the
    // delegate after the slide.
    EXPECT_EQ(shellCalls(), Strings{"nonDisplayAst"});
    EXPECT_EQ(sounds(), Strings{Sound::kPushButton});
    slide();
    EXPECT_EQ(delegate_.events, (Strings{"opened", "buy 0", "closed"}));
    EXPECT_FALSE(board->isOpen());
    EXPECT_LE(board->getLandscape()->boundingBox().getMaxY(), 0);
}

TEST_F(FarmShopLayerTest, TheBackKeyClosesTheOpenBoardAndHandsTheKeyBack) {
    ShopLayer* board = japanBoard();
    openUnlocked(board, 0);
    delegate_.events.clear();
    EXPECT_TRUE(director().getKeyDispatcher().isRegistered(board));
    director().handleBackKey();
    // The key is given up as soon as closing starts, before the slide has run.
    EXPECT_FALSE(board->isKeypadEnabled());
    EXPECT_FALSE(director().getKeyDispatcher().isRegistered(board));
    slide();
    EXPECT_EQ(delegate_.events, Strings{"closed"});
    // A second key after closing is the scene's again; the board ignores it.
    director().handleBackKey();
    slide();
    EXPECT_EQ(delegate_.events, Strings{"closed"});
}

TEST_F(FarmShopLayerTest, TheTutorialUnlocksOnlyTheBuyButtons) {
    ShopLayer* board = japanBoard();
    board->openRefresh(japan_.get(), 10);
    board->open();
    slide();
    board->tutorialUnlock();
    EXPECT_TRUE(board->getRow(FACTORY_YEN1)->isBuyButtonLive());
    EXPECT_FALSE(board->getScrollView()->isTouchEnabled());
    EXPECT_FALSE(board->getBackMenu()->isTouchEnabled());

    // A drag does not scroll and the back button does not close.
    const float offset = board->getScrollView()->getContentOffset().y;
    // The finger travels 200 down in two moves, and frames are run after it lifts so that a scroll
    // continuing on its own would show too.
    director().handleTouchBegan(1, Vec2(320, 500));
    director().handleTouchMoved(1, Vec2(320, 450));
    director().handleTouchMoved(1, Vec2(320, 300));
    director().handleTouchEnded(1, Vec2(320, 300));
    runFrames(30);
    EXPECT_FLOAT_EQ(board->getScrollView()->getContentOffset().y, offset);
    tap(board->getBackButton()->convertToWorldSpaceAR(Vec2()));
    slide();
    EXPECT_TRUE(board->isOpen());

    // The arrow points at the first row's buy button.
    Vec2 arrow = board->getPositionTutorialArrowItemBuyButton();
    Vec2 button = board->getBuyButtonPosition(FACTORY_YEN1);
    // The arrow points from beside the button, so closeness is tested and not equality.
    EXPECT_NEAR(arrow.x, button.x, 60);
    EXPECT_NEAR(arrow.y, button.y, 60);
    tap(button);
    EXPECT_EQ(delegate_.events, (Strings{"opened", "buy 0"}));
}

TEST_F(FarmShopLayerTest, EachFarmReportsItsOwnPurchaseOperation) {
    auto zimbabwe = newManager<ZFactoryManager>();
    auto edo = newManager<EdoFactoryManager>();
    FarmShopLayer* boards[] = {japanBoard(), show(ZShopLayer::create(&delegate_, zimbabwe.get())),
                               show(EdoShopLayer::create(&delegate_, edo.get()))};
    for (FarmShopLayer* board : boards) {
        board->unlock();
        // No scrolling is done, so this relies on row 2 lying inside the buy band when the list is
        // at its top. Each press locks its own board, which leaves the next one free to report.
        board->getRow(2)->selector_clickedBuyButton(nullptr);
    }
    EXPECT_EQ(delegate_.events, (Strings{"buy 2", "buy 2", "buy 2"}));
}

TEST_F(FarmShopLayerTest, TheScoreShrinksWithItsDigitsUnderItsUnitAndGroupMarks) {
    auto zimbabwe = newManager<ZFactoryManager>();
    ZShopLayer* board = show(ZShopLayer::create(&delegate_, zimbabwe.get()));
    engine::AtlasLabel* label = board->getScoreLabel();
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(board->getCurrencyUnit()->getTexture(),
              engine::TextureCache::getInstance().addImage("count_unit_zd.png"));
    // The label is placed by its right end, so this point stays put as the number grows and the
    // marks are measured leftwards from it.
    const Vec2 right = label->getPosition();
    struct Case {
        long long score;
        float scale;
        // The number of marks is the digit count less one, divided by four and rounded down: 5
        // digits give 1, 12 give 2, 13 give 3 and 19 give 4. The short score at the end checks
        // that shrinking and marks are undone.
        int marks;
    } cases[] = {
        {0, 1.0f, 0},
        {9999, 1.0f, 0},
        {12345, 1.0f, 1},
        {99999999999, 1.0f, 2},
        {100000000000, 0.91f, 2},
        {1234567890123, 0.83f, 3},
        {99999999999999999, 0.63f, 4},
        {9000000000000000000, 0.59f, 4},
        {777, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        board->openRefresh(zimbabwe.get(), c.score);
        EXPECT_EQ(label->getString(), std::to_string(c.score));
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
        // The unit and the marks hang from a line just below the digits, never above 0.71.
        const float unit = std::min(c.scale, 0.71f);
        // At scale 1 the unit is 0.71, so the line lies 21 + 2.84 = 23.84 below the label's y; at
        // 0.63 it lies 13.23 + 2.52 = 15.75 below.
        const float y = right.y - 42 * c.scale / 2 - 4 * unit;
        EXPECT_EQ(board->getCurrencyUnit()->getPosition(), Vec2(right.x, y));
        EXPECT_FLOAT_EQ(board->getCurrencyUnit()->getScale(), unit);
        // Hidden marks are visited as well, so one left over from a longer score fails the test.
        for (int i = 0; i < FarmShopLayer::kGroupMarks; ++i) {
            engine::Sprite* mark = board->getGroupMark(i);
            ASSERT_EQ(mark->isVisible(), i < c.marks) << "mark " << i;
            if (!mark->isVisible())
                continue;
            // A digit is 26 wide before scaling, so at full size the first mark is 104 left of the
            // right end and the second 208.
            EXPECT_FLOAT_EQ(mark->getPositionX(), right.x - 4 * (i + 1) * 26 * c.scale);
            EXPECT_FLOAT_EQ(mark->getPositionY(), y);
            EXPECT_FLOAT_EQ(mark->getScale(), unit);
        }
    }
}

TEST_F(FarmShopLayerTest, ShowRowScrollsAnyRowIntoTheBuyBand) {
    auto zimbabwe = newManager<ZFactoryManager>();
    ZShopLayer* board = show(ZShopLayer::create(&delegate_, zimbabwe.get()));
    // The order jumps between the ends and the middle, so the list has to scroll both ways and
    // does not start from its top each time.
    for (int type : {26, 13, 0, 25, 1}) {
        SCOPED_TRACE(type);
        board->showRow(type);
        EXPECT_TRUE(rowInView(board, type));
        EXPECT_LE(board->getRowCentreY(type), board->getBuyAreaTop());
        EXPECT_GE(board->getRowCentreY(type), board->getBuyAreaBottom());
        // Never past an end of the list.
        float offset = board->getScrollView()->getContentOffset().y;
        EXPECT_GE(offset, board->getScrollView()->minContainerOffset().y);
        EXPECT_LE(offset, board->getScrollView()->maxContainerOffset().y);
    }
}

TEST_F(FarmShopLayerTest, OpeningOrClosingTwiceSlidesOnce) {
    ShopLayer* board = japanBoard();
    board->openRefresh(japan_.get(), 0);
    board->open();
    // Three frames leave the slide unfinished, so the second open and the close both arrive in the
    // middle of it and must be dropped.
    runFrames(3);
    board->open();
    board->selector_clickedCloseButton();  // still sliding in
    slide();
    EXPECT_FLOAT_EQ(board->getLandscape()->getPositionY(), 0);
    EXPECT_EQ(delegate_.events, Strings{"opened"});
    // The board has not been unlocked here, yet the close goes through: the lock stops touches,
    // while this handler is called directly. The second call finds the board already closing.
    board->selector_clickedCloseButton();
    board->selector_clickedCloseButton();
    slide();
    EXPECT_LE(board->getLandscape()->boundingBox().getMaxY(), 0);
    // The closed board rests exactly its own height below 0, which puts its upper edge on the
    // screen's lower edge.
    EXPECT_FLOAT_EQ(board->getLandscape()->getPositionY(),
                    -board->getLandscape()->getContentSize().height);
    EXPECT_EQ(delegate_.events, (Strings{"opened", "closed"}));
}

}  // namespace
