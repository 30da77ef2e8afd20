#include "game/economy/ZCoinCounter.h"

ZCoinCounter::ZCoinCounter(ZCoinCounterDelegate* owner) : owner_(owner) {}

int ZCoinCounter::countupSpecial(ZDOLLAR_COIN_TYPE type, bool /*full*/) {
    const SpecialPair* pair = pairOf(type);
    if (!pair)
        return kNoMerge;
    int& low = count_[pair->low];
    int& high = count_[pair->high];
    if (type == pair->low) {
        addTo(low, 1, 0);
        if (high >= pair->highInDouble)
            return bookDoubleMerge(*pair);
        if (low >= plainMergeSize(*pair))
            return bookPlainMerge(*pair);
        return kNoMerge;
    }
    addTo(high, 1, 0);
    if (high >= pair->jumpSize)
        return bookJumpMerge(*pair);
    if (high >= pair->highInDouble && low >= pair->lowInDouble)
        return bookDoubleMerge(*pair);
    return kNoMerge;
}

void ZCoinCounter::countdown(ZDOLLAR_COIN_TYPE type) {
    countdownOne(type);
}
