#pragma once

#include "game/economy/CoinOf.h"
#include "game/economy/CoinType.h"
#include "game/economy/JapanTable.h"
#include "game/economy/Money.h"

// A coin of the Japan farm. It remembers whether every factory was owned when a merge into it
// started, which decides whether adamantite becomes dark matter.
class Yen : public Money {
public:
    using Table = JapanTable;

    // The coin of a type (DarkMatter for COIN_DARK_MATTER); none for a type outside the farm.
    static Yen* createOfType(COIN_TYPE type, bool landed);

    void setCheckFullCompleteFactory(bool full) { fullComplete_ = full; }
    bool getCheckFullCompleteFactory() const { return fullComplete_; }

protected:
    using Money::Money;

private:
    bool fullComplete_ = false;
};

using Yen1 = CoinOf<Yen, COIN_YEN1>;
using Yen5 = CoinOf<Yen, COIN_YEN5>;
using Yen10 = CoinOf<Yen, COIN_YEN10>;
using Yen50 = CoinOf<Yen, COIN_YEN50>;
using Yen100 = CoinOf<Yen, COIN_YEN100>;
using Yen500 = CoinOf<Yen, COIN_YEN500>;
using Yen1000 = CoinOf<Yen, COIN_YEN1000>;
using Yen5000 = CoinOf<Yen, COIN_YEN5000>;
using Yen10000 = CoinOf<Yen, COIN_YEN10000>;
using Copper = CoinOf<Yen, COIN_COPPER>;
using Silver = CoinOf<Yen, COIN_SILVER>;
using Gold = CoinOf<Yen, COIN_GOLD>;
using Platinum = CoinOf<Yen, COIN_PLATINUM>;
using Emerald = CoinOf<Yen, COIN_EMERALD>;
using Sapphire = CoinOf<Yen, COIN_SAPPHIRE>;
using Ruby = CoinOf<Yen, COIN_RUBY>;
using Diamond = CoinOf<Yen, COIN_DIAMOND>;
using Mythril = CoinOf<Yen, COIN_MYTHRIL>;
using Orichalcum = CoinOf<Yen, COIN_ORICHALCUM>;
using Adamantite = CoinOf<Yen, COIN_ADAMANTITE>;
using AdamantiteSilver = CoinOf<Yen, COIN_ADAMANTITE_SILVER>;
using AdamantiteGold = CoinOf<Yen, COIN_ADAMANTITE_GOLD>;
// COIN_DARK_MATTER: class DarkMatter, game/economy/DarkMatter.h.
