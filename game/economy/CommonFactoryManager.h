#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/economy/BaseFactory.h"
#include "game/economy/CommonFactory.h"
#include "game/economy/MoneyMath.h"
#include "game/store/FarmRecords.h"

// What the three factory managers share: owning the farm's factories, answering the shop,
// purchases, saving and restoring line counts, and the production sum. Change-making differs
// per farm (eligibility, delegate calls) and lives in FactoryManager, ZFactoryManager and
// EdoFactoryManager. FactoryBase is the farm's factory base (Factory, ZFactory, EdoFactory).
template <class FactoryBase>
class CommonFactoryManager : public engine::Ref, public FactoryDelegate {
public:
    using Table = typename FactoryBase::Table;
    using FactoryType = typename Table::FactoryType;
    using CoinType = typename Table::CoinType;
    static constexpr int kFactoryTypes = static_cast<int>(Table::kFactories.size());

    // The price of the next purchase of this type: the first price while it is not owned.
    long long checkPrice(FactoryType type) const {
        if (!inRange(type))
            return 0;
        if (!slots_[type])
            return Table::kFactories[type].firstPrice;
        return slots_[type]->howMuch();
    }

    int checkLine(FactoryType type) const {
        if (!inRange(type) || !slots_[type])
            return 0;
        return slots_[type]->getLine();
    }

    int checkMaxLine(FactoryType type) const {
        return inRange(type) ? Table::kFactories[type].maxLine : 0;
    }

    // Takes no money: the caller checks and deducts the price.
    void buy(FactoryType type) {
        if (!inRange(type))
            return;
        if (slots_[type]) {
            slots_[type]->lineUp();
            return;
        }
        ++ownedCount_;
        FactoryBase* factory = build(type, this);
        slots_[type] = factory;
        owned_.push_back(factory);
        factory->release();  // the slot and the list hold it now
    }

    // Saves the lines of this type; true when they were committed.
    [[nodiscard]] bool backup(FactoryType type) const {
        if (!inRange(type))
            return false;
        return FarmRecords::backupLine(Table::kFarm, type, checkLine(type));
    }

    // The farm's production per tick, capped on every farm.
    long long onceMakeMoneyAllFactory() const {
        long long sum = 0;
        for (const auto& factory : owned_) {
            if (!factory)
                break;
            sum = MoneyMath::add(sum, factory->onceMakeMoney());
        }
        return MoneyMath::atMost(sum, MoneyMath::kProductionCap);
    }

    // Every factory type is owned, whatever its lines.
    bool checkFullCompleteFactory() const { return ownedCount_ == kFactoryTypes; }
    bool checkFullCompleteFactoryExceptLastFactory() const {
        return ownedCount_ >= kFactoryTypes - 1;
    }

    int getOwnedCount() const { return ownedCount_; }
    // The owned factory of this type, or none; not passed on.
    FactoryBase* getFactory(FactoryType type) const {
        return inRange(type) ? slots_[type].get() : nullptr;
    }

protected:
    CommonFactoryManager() { restore(); }

    // Rebuilds the saved factories in type order; a saved 0 means not owned. A saved line is
    // outside input: one outside 0 .. the factory's maximum line is repaired to the nearest end
    // (and said once), so a corrupt record cannot make production absurd.
    void restore() {
        for (int type = FactoryBase::getEnumFactoryTypeMin();
             type <= FactoryBase::getEnumFactoryTypeMax(); ++type) {
            const int saved = FarmRecords::restoreLine(Table::kFarm, type);
            const int line = std::clamp(saved, 0, Table::kFactories[type].maxLine);
            if (line != saved) {
                ENGINE_LOGW("FactoryManager",
                            "saved line count %d of factory type %d is outside 0..%d; taken as %d",
                            saved, type, Table::kFactories[type].maxLine, line);
            }
            if (line == 0)
                continue;
            buy(static_cast<FactoryType>(type));
            slots_[type]->restoreLine(line);
        }
    }

    // One change-making step's arithmetic: as many coins of this value as fit into the amount.
    static int takeCoins(long long& amount, long long value) {
        if (value <= 0 || amount < value)
            return 0;
        int n = MoneyMath::toCount(amount / value);
        amount -= value * n;
        return n;
    }

    // Hands n new coins of the type to the farm's field: thrown (with where they come from, on
    // Edo) or put down at once, landed and counted.
    template <class Delegate, class... Where>
    static void deliver(Delegate* delegate, CoinType type, int n, bool animate, Where... where) {
        if (!delegate)
            return;
        for (int i = 0; i < n; ++i) {
            if (animate) {
                delegate->maked(type, where...);
            } else {
                delegate->makedNotAnimation(type);
            }
        }
    }

    static constexpr bool isMadeCoin(int coinType) {
        return coinType >= 0 && coinType < Table::kFixedValueCoins;
    }

private:
    static constexpr bool inRange(int type) { return type >= 0 && type < kFactoryTypes; }

    template <std::size_t... Types>
    static FactoryBase* buildOf(int type, FactoryDelegate* owner, std::index_sequence<Types...>) {
        using Builder = FactoryBase* (*)(FactoryDelegate*);
        static constexpr Builder builders[] = {[](FactoryDelegate* o) -> FactoryBase* {
            return new FactoryOf<FactoryBase, Types>(o);
        }...};
        return builders[type](owner);
    }

    static FactoryBase* build(int type, FactoryDelegate* owner) {
        return buildOf(type, owner, std::make_index_sequence<kFactoryTypes>{});
    }

    std::array<engine::RefPtr<FactoryBase>, kFactoryTypes> slots_;
    // Every owned factory once, in the order of creation: the order production is summed in.
    std::vector<engine::RefPtr<FactoryBase>> owned_;
    int ownedCount_ = 0;
};
