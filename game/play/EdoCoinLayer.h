#pragma once

#include "game/economy/LuckyLotItem.h"
#include "game/play/CoinMerge.h"
#include "game/play/EdoField.h"

extern template class CoinField<EdoField>;
extern template class CoinMerge<EdoField>;

// The Edo farm's coin field. Besides the shared field it shows the lucky lot machine, which the
// player taps to bet and which throws the payout: in coins, or as one special item when the
// payout is too large for coins. Special items are saved apart from the field's value and come
// back after a restart as one item worth their sum.
class EdoCoinLayer : public CoinMerge<EdoField> {
public:
    // A payout above this comes out as one special item.
    static constexpr long long kCoinPayoutLimit = 10000000000000LL;
    static constexpr long long kItemLimit = EdoTable::kLuckyLotItemLimit;
    // The tag of a throw from the machine.
    static constexpr int kPayoutThrowTag = 0x10770;

    static EdoCoinLayer* create(EdoCoinLayerDelegate* delegate);

    // Called by the factory manager: from the factory or from the machine.
    void maked(EDO_COIN_TYPE type, MAKE_POINT point) override;

    // A touch-began outside fever time: a tap on the visible machine asks to bet; anywhere else
    // it collects as touch() does.
    void touchBegan(const engine::Vec2& point);
    void showLuckyMachine();
    void hiddenLuckyMachine();
    // Throws a lucky lot result from the machine.
    void makeCoinFromMachine(long long amount);
    void makeLuckyLotItem(long long value);
    void makeLuckyLotMachineAction();
    // Throws from the machine instead of the factory.
    void makedLuckyMachineSetoTouchDownPoint(Money* coin, const engine::Vec2& target);
    // The payout still in the air lands now, counted: on the way to the background, whose save
    // must hold it (the field is rebuilt from that save on the way back).
    void landThrownPayout();
    // A random point of the special items' area (above the lower fence's rim).
    engine::Vec2 createSTouchDownPoint();

    [[nodiscard]] bool backup() override;
    // The value of every special item on the field, whatever its state, at most the limit.
    long long luckyLotItemTotal() const;

    engine::Sprite* getLuckyMachineSprite() const { return luckyMachineSprite_; }
    float getItemAreaMinY() const { return itemAreaMinY_; }
    float getItemAreaMaxY() const { return itemAreaMaxY_; }
    int getItemAreaHeight() const { return itemAreaHeight_; }

protected:
    void addBehindUpperFence() override;
    void rebuilt() override;

private:
    EdoCoinLayer() = default;
    bool init(EdoCoinLayerDelegate* delegate);

    float itemAreaMinY_ = 0;
    float itemAreaMaxY_ = 0;
    int itemAreaHeight_ = 0;
    engine::Sprite* luckyMachineSprite_ = nullptr;  // a child
};
