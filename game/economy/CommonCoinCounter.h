#pragma once

#include <array>
#include <limits>
#include <optional>

#include "engine/base/Ref.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/TableRows.h"
#include "game/store/FarmRecords.h"

// What the three coin counters share: per coin type, the coins resting on the field and the
// coins a merge has decided on but the field has not yet put down; the plain merge rule of the
// farm's table; and the money value of the field, which is what a save keeps.
// T is the farm's table (JapanTable, ZimbabweTable, EdoTable).
template <class T>
class CommonCoinCounter : public engine::Ref {
public:
    using Table = T;
    using CoinType = typename Table::CoinType;
    static constexpr int kCoinTypes = static_cast<int>(Table::kCoins.size());

    // The answers of countupSpecial (Zimbabwe and Edo): which merge a landing starts.
    static constexpr int kNoMerge = 0;
    static constexpr int kDoubleMerge = 1;  // low and high coins together make the pair's result
    static constexpr int kJumpMerge = 2;    // a group of high coins skips a denomination
    static constexpr int kPlainMerge = 3;   // low coins make one high coin

    void cleanValue() {
        count_.fill(0);
        vacuum_.fill(0);
    }

    // The merge size of the type; `full` says whether every factory of the farm is owned.
    int maxCount(CoinType type, bool full) const {
        if (!inRange(type))
            return 0;
        const CoinRow& row = Table::kCoins[type];
        return full ? row.fullMergeSize : row.mergeSize;
    }

    // One coin of this type has come to rest. True when it completes a group: the group leaves
    // the count at once and its result is booked as being made, so a save during the merge
    // animation holds the right amount. Special types answer false here: see countupSpecial.
    bool countup(CoinType type, bool full) {
        if (!inRange(type))
            return false;
        const CoinRow& row = Table::kCoins[type];
        switch (row.rule) {
            case CountRule::Merges: {
                int size = full ? row.fullMergeSize : row.mergeSize;
                int result = full ? row.fullMergeResult : row.mergeResult;
                addTo(count_[type], 1, 0);
                if (count_[type] < size)
                    return false;
                count_[type] -= size;
                addTo(vacuum_[result], 1, 0);
                return true;
            }
            case CountRule::CountsOnly:
                addTo(count_[type], 1, row.countLimit);
                return false;
            case CountRule::Special:
                return false;
        }
        return false;
    }

    // The field has put down the coin a merge produced.
    void countdownVacuum(CoinType type) {
        if (inRange(type) && vacuum_[type] != 0)
            --vacuum_[type];
    }

    // The money value of the field: each coin resting or being made at its face value,
    // saturating at the farm's field limit rather than wrapping into a negative total.
    long long fieldValue() const {
        long long total = 0;
        for (int type = 0; type < Table::kFixedValueCoins; ++type) {
            long long coins = static_cast<long long>(count_[type]) + vacuum_[type];
            total = MoneyMath::add(total, MoneyMath::multiply(Table::kCoins[type].value, coins));
        }
        return MoneyMath::atMost(total, Table::kFieldLimit);
    }

    // Saves the field value for rebuilding the field after the game was closed; true when it
    // was committed.
    [[nodiscard]] bool backup() const {
        return FarmRecords::backupFieldValue(Table::kFarm, fieldValue());
    }

    int getCount(CoinType type) const { return inRange(type) ? count_[type] : 0; }
    int getVacuumCount(CoinType type) const { return inRange(type) ? vacuum_[type] : 0; }

protected:
    CommonCoinCounter() { cleanValue(); }

    static constexpr bool inRange(int type) { return type >= 0 && type < kCoinTypes; }

    // One coin of this type has been collected; never below 0.
    void countdownOne(int type) {
        if (inRange(type) && count_[type] != 0)
            --count_[type];
    }

    // n more, at most `limit` (0: only the int range bounds it).
    static void addTo(int& count, long long n, int limit) {
        long long sum = static_cast<long long>(count) + n;
        int cap = limit > 0 ? limit : std::numeric_limits<int>::max();
        count = MoneyMath::toCount(MoneyMath::atMost(sum, cap));
    }

    // The special pair the type belongs to, or none.
    static const SpecialPair* pairOf(int type) {
        for (const SpecialPair& pair : Table::kSpecialPairs) {
            if (pair.low == type || pair.high == type)
                return &pair;
        }
        return nullptr;
    }

    // A coin of a special pair has landed: it is counted and its pair returned; none (and not
    // counted) for a type of no pair.
    const SpecialPair* landSpecial(int type) {
        const SpecialPair* pair = pairOf(type);
        if (pair)
            addTo(count_[type], 1, 0);
        return pair;
    }

    // A landed coin of a special pair and the pair's counts, the landed coin counted.
    struct Landing {
        const SpecialPair& pair;
        int low;
        int high;
    };
    // landSpecial with the pair's counts after it; none (and not counted) for a type of no pair.
    std::optional<Landing> landOnPair(int type) {
        const SpecialPair* pair = landSpecial(type);
        if (!pair)
            return std::nullopt;
        return Landing{*pair, count_[pair->low], count_[pair->high]};
    }

    // A double merge of the pair: its low and high coins leave the count and the result waits
    // to land.
    int bookDoubleMerge(const SpecialPair& pair) {
        count_[pair.low] -= pair.lowInDouble;
        count_[pair.high] -= pair.highInDouble;
        addTo(vacuum_[pair.doubleResult], 1, 0);
        return kDoubleMerge;
    }

    // How many low coins of the pair make one high coin.
    static int plainMergeSize(const SpecialPair& pair) { return Table::kCoins[pair.low].mergeSize; }

    // A plain merge of the pair: its low coins leave the count and one high coin waits to land.
    int bookPlainMerge(const SpecialPair& pair) {
        count_[pair.low] -= plainMergeSize(pair);
        addTo(vacuum_[pair.high], 1, 0);
        return kPlainMerge;
    }

    // A jump merge of the pair: a group of high coins leaves the count and the coin a
    // denomination further up waits to land.
    int bookJumpMerge(const SpecialPair& pair) {
        count_[pair.high] -= pair.jumpSize;
        addTo(vacuum_[pair.jumpResult], 1, 0);
        return kJumpMerge;
    }

    std::array<int, kCoinTypes> count_{};
    std::array<int, kCoinTypes> vacuum_{};
};
