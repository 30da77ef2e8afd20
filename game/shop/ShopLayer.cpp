/*
 * Fits the shared shop board to the Japan farm by giving initWithFarm the farm's table and row
 * builder, and by turning the board's plain int types back into FACTORY_TYPE for rows and buy
 * presses.
 */
#include "game/shop/ShopLayer.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "game/economy/JapanTable.h"
#include "game/shop/LastItemCellSprite.h"
#include "game/util/WindowUtility.h"

namespace {

ItemCellSprite* japanRow(const char* background, int type, bool last) {
    auto factory = static_cast<FACTORY_TYPE>(type);
    if (last)
        return LastItemCellSprite::create(background, factory);
    return ItemCellSprite::create(background, factory);
}

}  // namespace

ShopLayer* ShopLayer::create(ShopLayerDelegate* delegate, FactoryManager* manager) {
    return engine::finishCreate(new ShopLayer(), [&](ShopLayer* board) {
        return board->initWithFarm(delegate, manager,
                                   ShopLook::of<JapanTable>(FarmCore::JAPAN, japanRow));
    });
}

void ShopLayer::reportBuy(int type) {
    if (delegate_)
        delegate_->clickedItemBuyButton(static_cast<FACTORY_TYPE>(type));
}

void ShopLayer::tutorialUnlock() {
    unlockRowsOnly();
}

// The point is taken from the window's centre and the board's current position. Without resizing,
// a 640-wide window gives x = 320 + 170 = 490, and a board at y 100 with height 800 gives y = 900
// - 346 = 554.
engine::Vec2 ShopLayer::getPositionTutorialArrowItemBuyButton() const {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Sprite* back = getShopBack();
    return engine::Vec2(win.width / 2 + WindowUtility::resizeWidthOnDisplayType(170),
                        back->getPositionY() + back->getContentSize().height -
                            WindowUtility::resizeHeightOnDisplayType(346));
}
