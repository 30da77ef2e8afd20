#pragma once

#include "game/economy/BaseFactory.h"
#include "game/economy/MoneyMath.h"

// The factory base of one farm (Factory, ZFactory, EdoFactory): the price rule with the farm's
// limit and the farm's range of factory types.
// T is the farm's table (JapanTable, ZimbabweTable, EdoTable).
template <class T>
class CommonFactory : public BaseFactory {
public:
    using Table = T;

    static constexpr int getEnumFactoryTypeMin() { return 0; }
    static constexpr int getEnumFactoryTypeMax() {
        return static_cast<int>(Table::kFactories.size()) - 1;
    }

    long long howMuch() const override { return price_; }

    // One step of growth: every purchase makes the next one 1.5 times dearer.
    void priceUp() { price_ = MoneyMath::grownPrice(price_, Table::kPriceLimit); }

    // Rebuilds a factory saved with n lines; with the constructor's step it holds the price it
    // was saved with. The limit is a fixed point of growth, so a huge corrupt n ends early.
    void restoreLine(int n) {
        line_ = n;
        for (int i = 1; i < n && price_ != Table::kPriceLimit; ++i)
            priceUp();
    }

protected:
    using BaseFactory::BaseFactory;
};

// A concrete factory of one farm, its constants from the farm's table row; FactoryBase is the
// farm's factory base (Factory, ZFactory, EdoFactory).
template <class FactoryBase, int Type>
class FactoryOf final : public FactoryBase {
public:
    using Table = typename FactoryBase::Table;
    static_assert(Type >= 0 && Type < static_cast<int>(Table::kFactories.size()));

    static constexpr int factoryType() { return Type; }
    static constexpr int coinType() { return Table::kFactories[Type].coin; }
    static constexpr long long firstTimeHowMuch() { return Table::kFactories[Type].firstPrice; }
    static constexpr int maxLine() { return Table::kFactories[Type].maxLine; }

    // A freshly bought factory: line 1, asking the first price grown once for its second line.
    explicit FactoryOf(FactoryDelegate* owner) : FactoryBase(owner, firstTimeHowMuch()) {
        this->priceUp();
    }

    void lineUp() override {
        if (this->line_ >= maxLine())
            return;
        ++this->line_;
        this->priceUp();
    }

    long long onceMakeMoney() const override {
        return MoneyMath::multiply(Table::kCoins[coinType()].value, this->line_);
    }
};
