#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/EdoTable.h"
#include "game/economy/FarmCoin.h"
#include "game/economy/Money.h"

// A coin of the Edo farm.
class Mon : public Money {
public:
    using Farm = EdoTable;

    // The coin of a type up to EDO_OOBAN; none otherwise: the lucky lot prize needs its amount
    // (LuckyLotItem::create).
    static Mon* createOfType(EDO_COIN_TYPE type, bool landed);

protected:
    using Money::Money;
};

using Mon1 = FarmCoin<Mon, EDO_MON1>;
using Mon4 = FarmCoin<Mon, EDO_MON4>;
using Mon10 = FarmCoin<Mon, EDO_MON10>;
using Mon100 = FarmCoin<Mon, EDO_MON100>;
using Namako = FarmCoin<Mon, EDO_NAMAKO>;
using Awabi = FarmCoin<Mon, EDO_AWABI>;
using Hukahire = FarmCoin<Mon, EDO_HUKAHIRE>;
using Silver1 = FarmCoin<Mon, EDO_SILVER1>;
using Silver2 = FarmCoin<Mon, EDO_SILVER2>;
using Gold1 = FarmCoin<Mon, EDO_GOLD1>;
using Gold2 = FarmCoin<Mon, EDO_GOLD2>;
using Hari = FarmCoin<Mon, EDO_HARI>;
using Ruri = FarmCoin<Mon, EDO_RURI>;
using Sango = FarmCoin<Mon, EDO_SANGO>;
using Kohaku = FarmCoin<Mon, EDO_KOHAKU>;
using Koban = FarmCoin<Mon, EDO_KOBAN>;
using Goryouban = FarmCoin<Mon, EDO_GORYOUBAN>;
using Ooban = FarmCoin<Mon, EDO_OOBAN>;
// EDO_LUCKY_LOT_ITEM: class LuckyLotItem, game/economy/LuckyLotItem.h.
