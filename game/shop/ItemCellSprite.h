#pragma once

#include <array>

#include "engine/scene/AtlasLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/core/FarmCore.h"
#include "game/economy/FactoryType.h"
#include "game/shop/ItemCellSpriteDelegate.h"

// One line of a shop list: a factory's picture with its line level, the price of the next line
// and a buy button. The row never buys; its button reports to the delegate. The same row serves
// the three farms, which differ only in their factory pictures.
class ItemCellSprite : public engine::Sprite {
public:
    // cellState: a last row not yet opened, an ordinary row, a row at its maximum line.
    static constexpr int kClosed = 0;
    static constexpr int kNormal = 1;
    static constexpr int kMaxLevel = 2;
    static constexpr int kPriceMarks = 4;

    static ItemCellSprite* create(const char* background, FACTORY_TYPE type);
    static ItemCellSprite* createZimbabwe(const char* background, ZDOLLAR_FACTORY_TYPE type);
    static ItemCellSprite* createEdo(const char* background, EDO_FACTORY_TYPE type);

    // Only a last row opens; an ordinary row ignores it.
    virtual void open(FarmCore::FARM_TYPE farm);

    void setDelegate(ItemCellSpriteDelegate* delegate) { delegate_ = delegate; }
    ItemCellSpriteDelegate* getDelegate() const { return delegate_; }

    // Shows the line level (an ordinary row only; level 0 keeps the level-0 picture).
    void setLevel(int level);
    // Shows the price in any state, with marks between groups of four digits.
    void setPrice(long long price);
    void availableBuyButton();
    void notAvailableBuyButton();
    void lock();
    void unlock();
    // The row at its maximum line: no price, a "max" picture and the greyed button for good.
    void maxLevel();

    // Building steps and the price layout.
    void setMainItemImage(FACTORY_TYPE type);
    void setMainItemImageZimbabwe(ZDOLLAR_FACTORY_TYPE type);
    void setMainItemImageEdo(EDO_FACTORY_TYPE type);
    void setLevelAtlas();
    void setPriceAtlas();
    void setBuyMenu();
    // Lays the price label and its marks out after its text changed from `previousLength` chars.
    void refreshPriceAtlas(int previousLength);

    // The buy button's handler.
    void selector_clickedBuyButton(engine::Node* sender);

    int getCellState() const { return cellState_; }
    // Whether the live buy button is shown and takes touches.
    bool isBuyButtonLive() const;
    engine::Sprite* getItemImage() const { return itemImage_; }
    engine::Sprite* getLevelTag() const { return levelTag_; }
    engine::AtlasLabel* getLevelLabel() const { return levelLabel_; }
    engine::AtlasLabel* getPriceLabel() const { return priceLabel_; }
    engine::Sprite* getPriceMark(int index) const { return priceMarks_.at(index); }
    engine::Sprite* getBuyOffImage() const { return buyOffImage_; }
    engine::Menu* getBuyMenu() const { return buyMenu_; }
    engine::Sprite* getMaxLevelImage() const { return maxLevelImage_; }

    // Builds the row in the given state around the factory picture (none: an empty picture).
    bool initWithRow(const char* background, const char* picture, int cellState);

protected:
    ItemCellSprite() = default;
    // Replaces the factory picture, keeping its place (the last row's opening).
    void changeItemPicture(const char* picture);

    int cellState_ = kNormal;

private:
    void placeItemImage(const char* picture);

    ItemCellSpriteDelegate* delegate_ = nullptr;
    // Children, held by the row or its picture.
    engine::Sprite* itemImage_ = nullptr;
    engine::Sprite* levelTag_ = nullptr;
    engine::AtlasLabel* levelLabel_ = nullptr;
    engine::AtlasLabel* priceLabel_ = nullptr;
    std::array<engine::Sprite*, kPriceMarks> priceMarks_{};
    engine::Sprite* buyOffImage_ = nullptr;
    engine::Menu* buyMenu_ = nullptr;
    engine::Sprite* maxLevelImage_ = nullptr;
};
