#pragma once

#include "engine/base/Geometry.h"
#include "game/economy/Yen.h"

// Dark matter: one sprite in the middle of the Japan field gathers every unit of it. Its count
// says how many units it stands for; it grows in steps as the count passes powers of ten, and
// as it absorbs more it creeps toward the field's centre.
class DarkMatter final : public Yen {
public:
    static constexpr int kCountLimit = JapanTable::kDarkMatterLimit;
    static constexpr float kFrameDelay = 0.4f;
    static constexpr int kFrames = 10;

    static constexpr long long value() { return JapanTable::kCoins[COIN_DARK_MATTER].value; }
    // Small at first; landed, it starts its frame animation at once.
    static DarkMatter* create(bool landed);

    // value x count: what collecting the whole gathered dark matter earns.
    long long getValue() const override;
    // Stops its animation and any shake before it leaves the player's reach.
    void statusMove() override;
    void setShadow() override;

    // The ten animation frames in turn, for ever.
    void animation();
    // One unit more; while auto-adjusting, one step toward the centre point.
    void countup();
    // n units more at once.
    void countup(int n);
    // Starts the count at n (at most the limit) with its size.
    void initCountup(int n);
    int getCount() const { return count_; }

    void setCenter() { center_ = true; }
    bool isCenter() const { return center_; }
    void setCenterPoint(const engine::Vec2& point) { centerPoint_ = point; }
    const engine::Vec2& getCenterPoint() const { return centerPoint_; }
    void autoAdjustOn() { autoAdjust_ = true; }
    bool isAutoAdjusting() const { return autoAdjust_; }

    // A short shake to the sides; one asked for while another runs is dropped.
    void shake();
    void callback_shaked(engine::Node* node);
    bool isShakeReady() const { return shakeReady_; }

private:
    DarkMatter() : Yen(value()) {}
    // The size for a count reached in one jump (by ranges rather than exact steps).
    void scaleForCountRange();

    bool center_ = false;
    engine::Vec2 centerPoint_;
    bool autoAdjust_ = false;
    int count_ = 1;
    bool shakeReady_ = true;
};
