/*
 * Checks single shop rows without a board: how the price and level are laid out, which picture a
 * row shows, and when its buy button is live. A row is in one of three states, normal, closed or
 * at its maximum level, and the state decides which calls still have an effect. The closed state
 * is left by opening the row with a farm, and the maximum state holds against the later calls
 * tried here. Press reports come back to the fixture, which acts as the rows' delegate.
 */
#include "game/shop/ItemCellSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/res/TextureCache.h"
#include "game/economy/EdoTable.h"
#include "game/economy/JapanTable.h"
#include "game/economy/ZimbabweTable.h"
#include "game/shop/LastItemCellSprite.h"
#include "tests/game/shop/ShopFixture.h"

using engine::Texture;
using engine::TextureCache;

namespace {

// The fixture is itself the delegate and keeps just the latest press. The tag starts at -1 because
// 0 is a real factory type.
class ItemCellSpriteTest : public ShopTest, public ItemCellSpriteDelegate {
protected:
    void clickedItemBuyButton(ItemCellSprite* row, int tag) override {
        pressedRow_ = row;
        pressedTag_ = tag;
    }

    static Texture* picture(const char* name) { return TextureCache::getInstance().addImage(name); }
    static int shownMarks(const ItemCellSprite* row) {
        int shown = 0;
        for (int i = 0; i < ItemCellSprite::kPriceMarks; ++i)
            shown += row->getPriceMark(i)->isVisible() ? 1 : 0;
        return shown;
    }

    ItemCellSprite* pressedRow_ = nullptr;
    int pressedTag_ = -1;
};

TEST_F(ItemCellSpriteTest, APriceShrinksWithItsDigitsAndIsMarkedEveryFourDigitsFromTheRight) {
    ItemCellSprite* row = ItemCellSprite::create("bg_item1.png", FACTORY_YEN1);
    // The price label keeps its right end in place, so this x can be read once and used for every
    // case.
    const float right = row->getPriceLabel()->getPositionX();
    struct Case {
        long long price;
        float scale;
        // Marks follow the digit count less one, divided by four and rounded down: 4 digits give
        // 0, 5 give 1, 9 give 2, 13 give 3. The scale stays at 1 up to 10 digits and drops from
        // the 11th.
        int marks;
    } cases[] = {
        {0, 1.0f, 0},
        {9999, 1.0f, 0},
        {10000, 1.0f, 1},
        {99999999, 1.0f, 1},
        {100000000, 1.0f, 2},
        {9999999999, 1.0f, 2},
        {10000000000, 0.91f, 2},
        {1000000000000, 0.77f, 3},
        {99999999999999999, 0.59f, 4},
        {999999999999999999, 0.56f, 4},
        {9000000000000000000, 0.53f, 4},
        {12345, 1.0f, 1},  // back down from 19 digits: the upper marks go again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        row->setPrice(c.price);
        EXPECT_EQ(row->getPriceLabel()->getString(), std::to_string(c.price));
        EXPECT_FLOAT_EQ(row->getPriceLabel()->getScale(), c.scale);
        ASSERT_EQ(shownMarks(row), c.marks);
        // Each mark sits on the border between two groups of four glyphs, just below centre.
        const float glyph = 16 * c.scale;
        // The drop below 32 stops growing at scale 0.63: a full-size price puts the marks at 32 -
        // 5.04 = 26.96, and one at 0.53 puts them at 27.76.
        const float y = 32 - 8 * std::min(c.scale, 0.63f);
        for (int i = 0; i < c.marks; ++i) {
            // At full size a group of four glyphs is 64 wide, so the marks sit 64 and 128 left of
            // the right end; at 0.91 the second sits 116.48 left.
            EXPECT_FLOAT_EQ(row->getPriceMark(i)->getPositionX(), right - 4 * (i + 1) * glyph);
            EXPECT_FLOAT_EQ(row->getPriceMark(i)->getPositionY(), y);
            // The marks move with the shrinking price but keep their own size.
            EXPECT_FLOAT_EQ(row->getPriceMark(i)->getScale(), 1.0f);
        }
    }
}

TEST_F(ItemCellSpriteTest, TheLevelTagAndNumberMoveLeftAsTheLevelGrowsADigit) {
    ItemCellSprite* row = ItemCellSprite::create("bg_item1.png", FACTORY_YEN1);
    engine::Sprite* tag = row->getLevelTag();
    engine::AtlasLabel* label = row->getLevelLabel();
    const float tagX = tag->getPositionX(), labelX = label->getPositionX();

    // Level 0 keeps the level-0 picture and no number.
    row->setLevel(0);
    // The level-0 picture hangs on the tag as a child, so the child count tells whether it is
    // still there once a real level is set.
    EXPECT_EQ(tag->getChildrenCount(), 1u);
    EXPECT_FALSE(label->isVisible());

    row->setLevel(9);
    EXPECT_EQ(tag->getChildrenCount(), 0u);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "9");
    EXPECT_FLOAT_EQ(tag->getPositionX(), tagX);
    EXPECT_FLOAT_EQ(label->getPositionX(), labelX);

    // One more glyph: both move left by half a glyph (18 wide), so the pair stays centred.
    row->setLevel(10);
    EXPECT_EQ(label->getString(), "10");
    EXPECT_FLOAT_EQ(tag->getPositionX(), tagX - 9);
    EXPECT_FLOAT_EQ(label->getPositionX(), labelX - 9);
    // Level 11 has as many digits as 10, so nothing may move again: the shift depends on the digit
    // count and does not add up from call to call.
    row->setLevel(11);
    EXPECT_FLOAT_EQ(label->getPositionX(), labelX - 9);
}

TEST_F(ItemCellSpriteTest, AClosedLastRowIgnoresEverythingUntilItOpensOnce) {
    struct Case {
        ItemCellSprite* row;
        FarmCore::FARM_TYPE farm;
        const char* closed;
        const char* opened;
    } cases[] = {
        {LastItemCellSprite::create("bg_item2.png", FACTORY_DARK_MATTER), FarmCore::JAPAN,
         "item_dark_matter_off.png", "item_dark_matter.png"},
        {LastItemCellSprite::createZimbabwe("bg_item2.png", ZDOLLAR_FACTORY_100000000000000),
         FarmCore::ZIMBABWE, "item_last_off.png", "item_zd_100000000000000.png"},
        {LastItemCellSprite::createEdo("bg_item2.png", EDO_FACTORY_OOBAN), FarmCore::EDO,
         "item_item_e_coin_l_off.png", "item_e_coin_l.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closed);
        ItemCellSprite* row = c.row;
        EXPECT_EQ(row->getCellState(), ItemCellSprite::kClosed);
        EXPECT_EQ(row->getItemImage()->getTexture(), picture(c.closed));
        // These four calls would change an ordinary row; a closed one must come through them with
        // its state, button and hidden level number as they were.
        row->availableBuyButton();
        row->unlock();
        row->setLevel(3);
        row->maxLevel();
        EXPECT_EQ(row->getCellState(), ItemCellSprite::kClosed);
        EXPECT_FALSE(row->isBuyButtonLive());
        EXPECT_FALSE(row->getLevelLabel()->isVisible());
        // The price still shows while closed.
        row->setPrice(12345);
        EXPECT_EQ(row->getPriceLabel()->getString(), "12345");

        // Opening swaps the picture, and the place is noted first to show that the new one lands
        // where the old one was.
        const engine::Vec2 place = row->getItemImage()->getPosition();
        row->open(c.farm);
        EXPECT_EQ(row->getCellState(), ItemCellSprite::kNormal);
        EXPECT_EQ(row->getItemImage()->getTexture(), picture(c.opened));
        EXPECT_EQ(row->getItemImage()->getPosition(), place);
        // A second open, even with another farm, changes nothing.
        row->open(FarmCore::JAPAN);
        EXPECT_EQ(row->getItemImage()->getTexture(), picture(c.opened));
        // The same two calls that were ignored while the row was closed now bring the button to
        // life.
        row->availableBuyButton();
        row->unlock();
        EXPECT_TRUE(row->isBuyButtonLive());
    }
}

TEST_F(ItemCellSpriteTest, AnOrdinaryRowIgnoresOpen) {
    ItemCellSprite* row = ItemCellSprite::create("bg_item1.png", FACTORY_YEN10);
    // An ordinary row takes this call without harm, so a caller need not know which kind of row it
    // holds.
    row->open(FarmCore::JAPAN);
    EXPECT_EQ(row->getItemImage()->getTexture(), picture("item_yen_10.png"));
    EXPECT_EQ(row->getCellState(), ItemCellSprite::kNormal);
}

TEST_F(ItemCellSpriteTest, AtItsMaximumLevelARowStaysGreyedForGood) {
    ItemCellSprite* row = ItemCellSprite::createZimbabwe("bg_item1.png", ZDOLLAR_FACTORY_5);
    // Nine digits bring up two marks, so finding none after the maximum is reached shows that they
    // were hidden.
    row->setPrice(123456789);
    row->availableBuyButton();
    row->unlock();
    ASSERT_TRUE(row->isBuyButtonLive());

    row->maxLevel();
    EXPECT_EQ(row->getCellState(), ItemCellSprite::kMaxLevel);
    EXPECT_FALSE(row->getPriceLabel()->isVisible());
    EXPECT_EQ(shownMarks(row), 0);
    ASSERT_NE(row->getMaxLevelImage(), nullptr);
    EXPECT_EQ(row->getMaxLevelImage()->getParent(), row->getItemImage());
    EXPECT_FALSE(row->isBuyButtonLive());
    row->availableBuyButton();
    row->unlock();
    // This price would need three marks on a normal row; here it must not bring any back.
    row->setPrice(1234567890123);
    EXPECT_FALSE(row->isBuyButtonLive());
    EXPECT_TRUE(row->getBuyOffImage()->isVisible());
    EXPECT_EQ(shownMarks(row), 0);
}

TEST_F(ItemCellSpriteTest, EveryFactoryOfEveryFarmHasItsPictureInThePack) {
    Texture* empty = TextureCache::getInstance().emptyTexture();
    auto check = [&](ItemCellSprite* row, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(row->getItemImage()->getTexture(), picture(name));
        // The comparison above would also hold if both lookups ended in the empty texture, so that
        // outcome is ruled out separately.
        EXPECT_NE(row->getItemImage()->getTexture(), empty);
    };
    // The factory type doubles as the index into the table, so the tables must keep the order of
    // the enums.
    for (int t = 0; t < static_cast<int>(JapanTable::kShopItems.size()); ++t)
        check(ItemCellSprite::create("bg_item1.png", FACTORY_TYPE(t)), JapanTable::kShopItems[t]);
    for (int t = 0; t < static_cast<int>(ZimbabweTable::kShopItems.size()); ++t)
        check(ItemCellSprite::createZimbabwe("bg_item1.png", ZDOLLAR_FACTORY_TYPE(t)),
              ZimbabweTable::kShopItems[t]);
    for (int t = 0; t < static_cast<int>(EdoTable::kShopItems.size()); ++t)
        check(ItemCellSprite::createEdo("bg_item1.png", EDO_FACTORY_TYPE(t)),
              EdoTable::kShopItems[t]);
    for (const char* opened : {JapanTable::kShopLastItemOpened, ZimbabweTable::kShopLastItemOpened,
                               EdoTable::kShopLastItemOpened})
        EXPECT_NE(picture(opened), empty) << opened;
    // A type outside the farm still gives a row, with an empty picture.
    ItemCellSprite* outside = ItemCellSprite::createEdo("bg_item1.png", EDO_FACTORY_TYPE(18));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->getItemImage()->getTexture(), empty);
}

TEST_F(ItemCellSpriteTest, ABuyPressReportsTheRowAndItsTag) {
    ItemCellSprite* row = ItemCellSprite::createEdo("bg_item1.png", EDO_FACTORY_AWABI);
    // The row is given its tag by hand because the press reports the tag; on a board the rows
    // carry their type as tag.
    row->setTag(EDO_FACTORY_AWABI);
    row->selector_clickedBuyButton(nullptr);  // no delegate yet: nothing happens
    row->setDelegate(this);
    row->selector_clickedBuyButton(nullptr);
    EXPECT_EQ(pressedRow_, row);
    EXPECT_EQ(pressedTag_, EDO_FACTORY_AWABI);
}

}  // namespace
