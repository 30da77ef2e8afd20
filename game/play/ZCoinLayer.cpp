/*
 * Makes the Zimbabwe coin field and throws single notes: the sprite comes first, then its landing
 * point, and a failed sprite ends the throw.
 */
#include "game/play/ZCoinLayer.h"

#include "engine/base/Create.h"

ZCoinLayer* ZCoinLayer::create(ZCoinLayerDelegate* delegate) {
    return engine::finishCreate(
        new ZCoinLayer(), [&](ZCoinLayer* layer) { return layer->initWithDelegate(delegate); });
}

void ZCoinLayer::maked(ZDOLLAR_COIN_TYPE type) {
    ZDollar* note = createYenSprite(type, false);
    if (!note)
        return;
    makedSetTouchDownPoint(note, createTouchDownPoint());
}
