/*
 * Fits the shared shop board to the Zimbabwe farm, supplying its table, its row builder and the
 * delegate call that carries a buy press as a ZDOLLAR_FACTORY_TYPE.
 */
#include "game/shop/ZShopLayer.h"

#include "engine/base/Create.h"
#include "game/economy/ZimbabweTable.h"
#include "game/shop/LastItemCellSprite.h"

namespace {

// The board passes a plain int, and the last flag alone decides whether the row starts closed or
// ordinary.
ItemCellSprite* zimbabweRow(const char* background, int type, bool last) {
    auto factory = static_cast<ZDOLLAR_FACTORY_TYPE>(type);
    if (last)
        return LastItemCellSprite::createZimbabwe(background, factory);
    return ItemCellSprite::createZimbabwe(background, factory);
}

}  // namespace

ZShopLayer* ZShopLayer::create(ZShopLayerDelegate* delegate, ZFactoryManager* manager) {
    return engine::finishCreate(new ZShopLayer(), [&](ZShopLayer* board) {
        return board->initWithFarm(delegate, manager,
                                   ShopLook::of<ZimbabweTable>(FarmCore::ZIMBABWE, zimbabweRow));
    });
}

void ZShopLayer::reportBuy(int type) {
    if (delegate_)
        delegate_->clickedItemBuyButtonForZimbabwe(static_cast<ZDOLLAR_FACTORY_TYPE>(type));
}
