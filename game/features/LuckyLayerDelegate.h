#pragma once

// What the lucky lot machine asks of the Edo farm scene.
class LuckyLayerDelegate {
public:
    virtual ~LuckyLayerDelegate() = default;
    // The machine closed without paying: the scene takes its menus, touch and back key back.
    virtual void delegate_closedLuckyLayer() = 0;
    // The machine closed after a draw: the payout (0 for a miss) goes onto the field.
    virtual void delegate_presentResultCoin(long long payout) = 0;
    // The score the player may bet.
    virtual long long delegate_getNowScore() = 0;
    // The accepted bet leaves the score and the total at once and is saved.
    virtual void delegate_consumeCoin(long long bet) = 0;
};
