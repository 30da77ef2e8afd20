#pragma once

#include "game/economy/DarkMatter.h"
#include "game/play/CoinMerge.h"
#include "game/play/JapanField.h"

extern template class CoinField<JapanField>;
extern template class CoinMerge<JapanField>;

// The Japan farm's coin field. Besides the shared field it gathers every dark matter into one
// centre coin that grows and creeps toward the field centre, its factory bumps on every tick,
// and it has the tutorial's hooks.
class CoinLayer : public CoinMerge<JapanField> {
public:
    static constexpr float kTutorialGap = 6.0f;

    static CoinLayer* create(CoinLayerDelegate* delegate);

    // Called by the factory manager.
    void maked(COIN_TYPE type) override;
    void makedNotAnimationDarkMatter(int count) override;

    void checkVacuum(Money* coin) override;
    // The landed dark matter flies into the centre, which grows by one and shakes.
    void vacuumDarkMatter(DarkMatter* centre, DarkMatter* darkMatter);
    void selector_finishedVacuumDarkMatter(engine::Node* darkMatter);

    // The tutorial's fever throws one 1-yen coin per tick to a slot across the middle of the
    // screen; the fifth, landing in the centre, completes a merge.
    void tutorialMakeCoin(int slot);
    // True when no coin is left on the field.
    bool tutorialCheckZanCoin() const;
    // Where the tutorial throws the coin of a slot (x = 0 outside 1 to 9).
    engine::Vec2 tutorialSlotPoint(int slot, float coinWidth) const;

    // The dark matter that absorbs every other, or none.
    DarkMatter* getCenterDarkMatter() const { return centerDarkMatter_; }

protected:
    void collected(Money* coin) override;
    void cleared() override;
    void countResting(Money* coin) override;

private:
    CoinLayer() = default;
    // Makes the coin the centre, gathering toward the field centre.
    void becomeCenter(DarkMatter* coin);

    DarkMatter* centerDarkMatter_ = nullptr;  // a coin of the batch
};
