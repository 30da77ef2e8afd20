/*
 * Fits the shared shop board to the Edo farm: create hands over the Edo table's look with edoRow
 * as the row maker, and a buy press comes back through reportBuy as a plain number, cast to the
 * factory type the delegate expects.
 */
#include "game/shop/EdoShopLayer.h"

#include "engine/base/Create.h"
#include "game/economy/EdoTable.h"
#include "game/shop/LastItemCellSprite.h"

namespace {

ItemCellSprite* edoRow(const char* background, int type, bool last) {
    auto factory = static_cast<EDO_FACTORY_TYPE>(type);
    if (last)
        return LastItemCellSprite::createEdo(background, factory);
    return ItemCellSprite::createEdo(background, factory);
}

}  // namespace

EdoShopLayer* EdoShopLayer::create(EdoShopLayerDelegate* delegate, EdoFactoryManager* manager) {
    return engine::finishCreate(new EdoShopLayer(), [&](EdoShopLayer* board) {
        return board->initWithFarm(delegate, manager,
                                   ShopLook::of<EdoTable>(FarmCore::EDO, edoRow));
    });
}

void EdoShopLayer::reportBuy(int type) {
    if (delegate_)
        delegate_->clickedItemBuyButtonForEdo(static_cast<EDO_FACTORY_TYPE>(type));
}
