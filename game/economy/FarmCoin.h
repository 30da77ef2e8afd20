#pragma once

#include "game/economy/TableRows.h"
#include "game/economy/Money.h"

// A coin of fixed face value of one farm (Yen1, ZDollar500, Koban...): its value and pictures
// come from the farm's table row.
template <class FarmBase, int Type>
class FarmCoin final : public FarmBase {
public:
    using Farm = typename FarmBase::Farm;
    static_assert(Type >= 0 && Type < Farm::kFixedValueCoins);

    static constexpr int coinType() { return Type; }
    static constexpr long long value() { return Farm::kCoins[Type].value; }

    // In its landed look when `landed`, else in its in-flight look.
    static FarmCoin* create(bool landed) {
        const CoinRow& row = Farm::kCoins[Type];
        return Money::finish(new FarmCoin(), landed ? row.landedPicture : row.flightPicture, Type);
    }

    void setShadow() override { this->showFrame(Farm::kCoins[Type].landedPicture); }

private:
    FarmCoin() : FarmBase(value()) {}
};
