#pragma once

#include <cstddef>
#include <utility>

#include "game/economy/CoinOf.h"

// Makes the coin class of a type number known only at run time, from a farm's fixed-value
// coins; none for a number outside them.
template <class CoinBase, std::size_t... Types>
CoinBase* createCoinOfType(int type, bool landed, std::index_sequence<Types...>) {
    using Maker = CoinBase* (*)(bool);
    static constexpr Maker makers[] = {
        [](bool l) -> CoinBase* { return CoinOf<CoinBase, Types>::create(l); }...};
    if (type < 0 || type >= static_cast<int>(sizeof...(Types)))
        return nullptr;
    return makers[type](landed);
}
