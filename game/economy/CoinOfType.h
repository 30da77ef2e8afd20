#pragma once

#include <cstddef>
#include <utility>

// Makes the coin class of a type number known only at run time, from a farm's fixed-value
// coins; none for a number outside them.
template <class FarmBase, template <class, int> class CoinOf, std::size_t... Types>
FarmBase* createCoinOfType(int type, bool landed, std::index_sequence<Types...>) {
    using Maker = FarmBase* (*)(bool);
    static constexpr Maker makers[] = {
        [](bool l) -> FarmBase* { return CoinOf<FarmBase, Types>::create(l); }...};
    if (type < 0 || type >= static_cast<int>(sizeof...(Types)))
        return nullptr;
    return makers[type](landed);
}
