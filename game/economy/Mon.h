#pragma once

#include "game/economy/CoinOf.h"
#include "game/economy/CoinType.h"
#include "game/economy/EdoTable.h"
#include "game/economy/Money.h"

// A coin of the Edo farm.
class Mon : public Money {
public:
    using Table = EdoTable;

    // The coin of a type up to EDO_OOBAN; none otherwise: the lucky lot prize needs its amount
    // (LuckyLotItem::create).
    static Mon* createOfType(EDO_COIN_TYPE type, bool landed);

protected:
    using Money::Money;
};

using Mon1 = CoinOf<Mon, EDO_MON1>;
using Mon4 = CoinOf<Mon, EDO_MON4>;
using Mon10 = CoinOf<Mon, EDO_MON10>;
using Mon100 = CoinOf<Mon, EDO_MON100>;
using Namako = CoinOf<Mon, EDO_NAMAKO>;
using Awabi = CoinOf<Mon, EDO_AWABI>;
using Hukahire = CoinOf<Mon, EDO_HUKAHIRE>;
using Silver1 = CoinOf<Mon, EDO_SILVER1>;
using Silver2 = CoinOf<Mon, EDO_SILVER2>;
using Gold1 = CoinOf<Mon, EDO_GOLD1>;
using Gold2 = CoinOf<Mon, EDO_GOLD2>;
using Hari = CoinOf<Mon, EDO_HARI>;
using Ruri = CoinOf<Mon, EDO_RURI>;
using Sango = CoinOf<Mon, EDO_SANGO>;
using Kohaku = CoinOf<Mon, EDO_KOHAKU>;
using Koban = CoinOf<Mon, EDO_KOBAN>;
using Goryouban = CoinOf<Mon, EDO_GORYOUBAN>;
using Ooban = CoinOf<Mon, EDO_OOBAN>;
// EDO_LUCKY_LOT_ITEM: class LuckyLotItem, game/economy/LuckyLotItem.h.
