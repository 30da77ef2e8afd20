/*
 * Makes the Zimbabwe note object for a type known only at run time.
 */
#include "game/economy/ZDollar.h"

#include "game/economy/CoinOfType.h"

ZDollar* ZDollar::createOfType(ZDOLLAR_COIN_TYPE type, bool landed) {
    return createCoinOfType<ZDollar>(type, landed,
                                     std::make_index_sequence<ZimbabweTable::kFixedValueCoins>{});
}
