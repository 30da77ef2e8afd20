/*
 * Decides what a landing mon 1 or mon 4 merges into, working from the counts landOnPair returns
 * and the thresholds in EdoTable. Each outcome is booked through a base class method, whose result
 * goes to the caller.
 */
#include "game/economy/EdoCoinCounter.h"

#include "game/store/BackupFileManager.h"

EdoCoinCounter::EdoCoinCounter(EdoCoinCounterDelegate* owner) : owner_(owner) {}

int EdoCoinCounter::countupSpecial(EDO_COIN_TYPE type, bool /*full*/) {
    const auto landing = landOnPair(type);
    if (!landing)
        return kNoMerge;
    const auto& [pair, low, high] = *landing;
    if (type == pair.low) {
        if (high >= pair.highInDouble) {
            return low >= pair.lowInDouble ? bookDoubleMerge(pair) : kNoMerge;
        }
        if (low < plainMergeSize(pair))
            return kNoMerge;
        return bookPlainMerge(pair);
    }
    if (high < pair.highInDouble)
        return kNoMerge;
    // The double merge goes first: the jump at 25 mon 4 is reached only with fewer than two mon 1.
    if (low >= pair.lowInDouble)
        return bookDoubleMerge(pair);
    if (high < pair.jumpSize)
        return kNoMerge;
    return bookJumpMerge(pair);
}

void EdoCoinCounter::countdown(EDO_COIN_TYPE type) {
    countdownOne(type);
}

bool EdoCoinCounter::backupLuckyLotItem(long long total) const {
    return BackupFileManager::backupEdoSpecialItemTotalValue(
        MoneyMath::atMost(total, EdoTable::kLuckyLotItemLimit));
}
