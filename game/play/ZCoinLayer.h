#pragma once

#include "game/play/CoinMerge.h"
#include "game/play/ZimbabweField.h"

extern template class CoinField<ZimbabweField>;
extern template class CoinMerge<ZimbabweField>;

// The Zimbabwe farm's coin field: the shared field with its notes, the jump merges (five
// 20,000 notes into one 100,000) and the double merges (one 10,000 and two 20,000 into one
// 50,000). It produces only while something is bought.
class ZCoinLayer : public CoinMerge<ZimbabweField> {
public:
    static ZCoinLayer* create(ZCoinLayerDelegate* delegate);

    // Called by the factory manager: one note thrown from the factory.
    void maked(ZDOLLAR_COIN_TYPE type) override;

private:
    ZCoinLayer() = default;
};
