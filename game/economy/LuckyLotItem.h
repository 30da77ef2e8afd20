#pragma once

#include "game/economy/Mon.h"

// The lucky lot machine's prize on the Edo field: a coin of any amount, for a payout too large
// to be paid in ordinary coins.
class LuckyLotItem final : public Mon {
public:
    static LuckyLotItem* create(long long value, bool landed);

    void setShadow() override;

private:
    explicit LuckyLotItem(long long value) : Mon(value) {}
};
