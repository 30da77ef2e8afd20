/*
 * Makes the Edo coin object for a type known only at run time.
 */
#include "game/economy/Mon.h"

#include "game/economy/CoinOfType.h"

Mon* Mon::createOfType(EDO_COIN_TYPE type, bool landed) {
    return createCoinOfType<Mon>(type, landed,
                                 std::make_index_sequence<EdoTable::kFixedValueCoins>{});
}
