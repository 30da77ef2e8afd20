/*
 * Picks the Japan coin class for a run-time type.
 */
#include "game/economy/Yen.h"

#include "game/economy/CoinOfType.h"
#include "game/economy/DarkMatter.h"

Yen* Yen::createOfType(COIN_TYPE type, bool landed) {
    // Dark matter has its own class, so the index sequence below stops just before it.
    if (type == COIN_DARK_MATTER)
        return DarkMatter::create(landed);
    return createCoinOfType<Yen>(type, landed, std::make_index_sequence<COIN_DARK_MATTER>{});
}
