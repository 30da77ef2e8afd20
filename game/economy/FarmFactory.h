#pragma once

#include "game/economy/BaseFactory.h"
#include "game/economy/MoneyMath.h"

// The factory base of one farm (Factory, ZFactory, EdoFactory): the price rule with the farm's
// limit and the farm's range of factory types.
template <class FarmTable>
class FarmFactory : public BaseFactory {
public:
    using Farm = FarmTable;

    static constexpr int getEnumFactoryTypeMin() { return 0; }
    static constexpr int getEnumFactoryTypeMax() {
        return static_cast<int>(Farm::kFactories.size()) - 1;
    }

    long long howMuch() const override { return price_; }

    // One step of growth: every purchase makes the next one 1.5 times dearer.
    void priceUp() { price_ = MoneyMath::grownPrice(price_, Farm::kPriceLimit); }

    // Rebuilds a factory saved with n lines; with the constructor's step it holds the price it
    // was saved with. The limit is a fixed point of growth, so a huge corrupt n ends early.
    void restoreLine(int n) {
        line_ = n;
        for (int i = 1; i < n && price_ != Farm::kPriceLimit; ++i)
            priceUp();
    }

protected:
    using BaseFactory::BaseFactory;
};

// A concrete factory of one farm, its constants from the farm's table row.
template <class FarmBase, int Type>
class FactoryOf final : public FarmBase {
public:
    using Farm = typename FarmBase::Farm;
    static_assert(Type >= 0 && Type < static_cast<int>(Farm::kFactories.size()));

    static constexpr int factoryType() { return Type; }
    static constexpr int coinType() { return Farm::kFactories[Type].coin; }
    static constexpr long long firstTimeHowMuch() { return Farm::kFactories[Type].firstPrice; }
    static constexpr int maxLine() { return Farm::kFactories[Type].maxLine; }

    // A freshly bought factory: line 1, asking the first price grown once for its second line.
    explicit FactoryOf(FactoryDelegate* owner) : FarmBase(owner, firstTimeHowMuch()) {
        this->priceUp();
    }

    void lineUp() override {
        if (this->line_ >= maxLine())
            return;
        ++this->line_;
        this->priceUp();
    }

    long long onceMakeMoney() const override {
        return MoneyMath::multiply(Farm::kCoins[coinType()].value, this->line_);
    }
};
