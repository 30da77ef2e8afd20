/*
 * Books the merge that a landing special-pair note sets off, trying the pair's thresholds in a
 * fixed order and reporting the first that holds.
 */
#include "game/economy/ZCoinCounter.h"

ZCoinCounter::ZCoinCounter(ZCoinCounterDelegate* owner) : owner_(owner) {}

int ZCoinCounter::countupSpecial(ZDOLLAR_COIN_TYPE type, bool /*full*/) {
    const auto landing = landOnPair(type);
    if (!landing)
        return kNoMerge;
    const auto& [pair, low, high] = *landing;
    if (type == pair.low) {
        if (high >= pair.highInDouble)
            return bookDoubleMerge(pair);
        if (low >= plainMergeSize(pair))
            return bookPlainMerge(pair);
        return kNoMerge;
    }
    // Testing the double first could spend high notes on it even when there are enough for a jump.
    if (high >= pair.jumpSize)
        return bookJumpMerge(pair);
    if (high >= pair.highInDouble && low >= pair.lowInDouble)
        return bookDoubleMerge(pair);
    return kNoMerge;
}

void ZCoinCounter::countdown(ZDOLLAR_COIN_TYPE type) {
    countdownOne(type);
}
