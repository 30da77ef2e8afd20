#include "game/economy/EdoCoinCounter.h"

#include "game/store/BackupFileManager.h"

EdoCoinCounter::EdoCoinCounter(EdoCoinCounterDelegate* owner) : owner_(owner) {}

int EdoCoinCounter::countupSpecial(EDO_COIN_TYPE type, bool /*full*/) {
    const SpecialPair* pair = pairOf(type);
    if (!pair)
        return kNoMerge;
    int& low = count_[pair->low];
    int& high = count_[pair->high];
    if (type == pair->low) {
        addTo(low, 1, 0);
        if (high >= pair->highInDouble) {
            return low >= pair->lowInDouble ? bookDoubleMerge(*pair) : kNoMerge;
        }
        int plain = EdoTable::kCoins[pair->low].mergeSize;
        if (low < plain)
            return kNoMerge;
        low -= plain;
        addTo(vacuum_[pair->high], 1, 0);
        return kPlainMerge;
    }
    addTo(high, 1, 0);
    if (high < pair->highInDouble)
        return kNoMerge;
    if (low >= pair->lowInDouble)
        return bookDoubleMerge(*pair);
    if (high < pair->jumpSize)
        return kNoMerge;
    high -= pair->jumpSize;
    addTo(vacuum_[pair->jumpResult], 1, 0);
    return kJumpMerge;
}

void EdoCoinCounter::countdown(EDO_COIN_TYPE type) {
    countdownOne(type);
}

void EdoCoinCounter::backupLuckyLotItem(long long total) const {
    BackupFileManager::backupEdoSpecialItemTotalValue(
        MoneyMath::atMost(total, EdoTable::kLuckyLotItemLimit));
}
