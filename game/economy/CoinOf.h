#pragma once

#include "game/economy/Money.h"
#include "game/economy/TableRows.h"

// A coin of fixed face value of one farm (Yen1, ZDollar500, Koban...): its value and pictures
// come from the farm's table row. CoinBase is the farm's coin base (Yen, ZDollar, Mon).
template <class CoinBase, int Type>
class CoinOf final : public CoinBase {
public:
    using Table = typename CoinBase::Table;
    static_assert(Type >= 0 && Type < Table::kFixedValueCoins);

    static constexpr int coinType() { return Type; }
    static constexpr long long value() { return Table::kCoins[Type].value; }

    // In its landed look when `landed`, else in its in-flight look.
    static CoinOf* create(bool landed) {
        const CoinRow& row = Table::kCoins[Type];
        return Money::finish(new CoinOf(), landed ? row.landedPicture : row.flightPicture, Type);
    }

    void setShadow() override { this->showFrame(Table::kCoins[Type].landedPicture); }

private:
    CoinOf() : CoinBase(value()) {}
};
