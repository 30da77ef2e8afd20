/*
 * Creates the lucky lot prize with the caller's amount as its value; only the pictures come from
 * its row in the Edo table.
 */
#include "game/economy/LuckyLotItem.h"

namespace {
const CoinRow& prize() {
    return EdoTable::kCoins[EDO_LUCKY_LOT_ITEM];
}
}  // namespace

LuckyLotItem* LuckyLotItem::create(long long value, bool landed) {
    return finish(new LuckyLotItem(value), landed ? prize().landedPicture : prize().flightPicture,
                  EDO_LUCKY_LOT_ITEM);
}

void LuckyLotItem::setShadow() {
    showFrame(prize().landedPicture);
}
