#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/FarmCoin.h"
#include "game/economy/JapanTable.h"
#include "game/economy/Money.h"

// A coin of the Japan farm. It remembers whether every factory was owned when a merge into it
// started, which decides whether adamantite becomes dark matter.
class Yen : public Money {
public:
    using Farm = JapanTable;

    // The coin of a type (DarkMatter for COIN_DARK_MATTER); none for a type outside the farm.
    static Yen* createOfType(COIN_TYPE type, bool landed);

    void setCheckFullCompleteFactory(bool full) { fullComplete_ = full; }
    bool getCheckFullCompleteFactory() const { return fullComplete_; }

protected:
    using Money::Money;

private:
    bool fullComplete_ = false;
};

using Yen1 = FarmCoin<Yen, COIN_YEN1>;
using Yen5 = FarmCoin<Yen, COIN_YEN5>;
using Yen10 = FarmCoin<Yen, COIN_YEN10>;
using Yen50 = FarmCoin<Yen, COIN_YEN50>;
using Yen100 = FarmCoin<Yen, COIN_YEN100>;
using Yen500 = FarmCoin<Yen, COIN_YEN500>;
using Yen1000 = FarmCoin<Yen, COIN_YEN1000>;
using Yen5000 = FarmCoin<Yen, COIN_YEN5000>;
using Yen10000 = FarmCoin<Yen, COIN_YEN10000>;
using Copper = FarmCoin<Yen, COIN_COPPER>;
using Silver = FarmCoin<Yen, COIN_SILVER>;
using Gold = FarmCoin<Yen, COIN_GOLD>;
using Platinum = FarmCoin<Yen, COIN_PLATINUM>;
using Emerald = FarmCoin<Yen, COIN_EMERALD>;
using Sapphire = FarmCoin<Yen, COIN_SAPPHIRE>;
using Ruby = FarmCoin<Yen, COIN_RUBY>;
using Diamond = FarmCoin<Yen, COIN_DIAMOND>;
using Mythril = FarmCoin<Yen, COIN_MYTHRIL>;
using Orichalcum = FarmCoin<Yen, COIN_ORICHALCUM>;
using Adamantite = FarmCoin<Yen, COIN_ADAMANTITE>;
using AdamantiteSilver = FarmCoin<Yen, COIN_ADAMANTITE_SILVER>;
using AdamantiteGold = FarmCoin<Yen, COIN_ADAMANTITE_GOLD>;
// COIN_DARK_MATTER: class DarkMatter, game/economy/DarkMatter.h.
