#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/action/ActionTween.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/core/FarmCore.h"
#include "game/farms/FarmSheet.h"
#include "game/play/Leveles.h"
#include "game/play/ScoreLayerDelegate.h"

// The farm's money: the score the player spends and the total ever earned, shown on one of two
// boards at the bottom (the player taps to swap them), with the production per tick at the top
// right. Every change counts the shown numbers to the true ones; the farm level follows the
// total and only rises.
class ScoreLayer : public engine::Layer, public engine::ActionTweenDelegate {
public:
    static constexpr float kCountDuration = 0.4f;
    static constexpr const char* kCountUpKey = "countup";
    static constexpr const char* kCountDownKey = "countdown";
    // Board taps above this design height belong to the play field.
    static constexpr float kBoardTouchHeight = 180;

    static ScoreLayer* create(ScoreLayerDelegate* delegate, FarmCore::FARM_TYPE farm);
    // The same from the farm's sheet, which outlives the layer.
    static ScoreLayer* create(ScoreLayerDelegate* delegate, const FarmSheet& sheet);

    // The true and the shown amounts; every setter keeps them within 0 .. maxAmount().
    void setScore(long long value);
    long long getScore() const { return score_.get(); }
    void setTotalScore(long long value);
    long long getTotalScore() const { return totalScore_.get(); }
    void setAtlasScore(long long value);
    long long getAtlasScore() const { return atlasScore_.get(); }
    void setAtlasTotalScore(long long value);
    long long getAtlasTotalScore() const { return atlasTotalScore_.get(); }
    // The largest amount the farm holds.
    long long maxAmount() const;

    void restore();
    // True only when the amount was committed to the store.
    [[nodiscard]] bool backupScore();
    [[nodiscard]] bool backupTotalScore();
    void revert();

    void scoreCountUp(long long amount);
    void scoreCountUpAtlas(long long amount);
    // When the total has reached a level above the one shown, shows the rise (and on a farm
    // that keeps its level, records it).
    void checkLevelUp();
    void scoreCountDown(long long amount);
    void reloadOnceMakeMoneyAllFactory(long long amount);

    LEVELES currentLevel() const;
    int getLevel() const { return level_; }
    bool isMaxLevel() const { return level_ == LevelTable::kMaxLevel; }

    engine::Rect getScoreBoardBoundingBox() const;
    void touch(engine::Vec2 point);
    void changeScoreBoard();
    void changeTotalScoreBoard();
    void twitter();
    void twittered();
    void luckyLot();
    void luckyLotted();

    std::string getTotalScoreForTwitterMessage() const;
    // The tweet's spelling of an amount: the digits with 京, 兆, 億 and 万 after each group
    // of four from the right.
    static std::string twitterMessageFor(long long totalScore);
    void transmitGameCenter() const;
    void checkCompletedAchievement() {}
    void transmitAchievement() {}

    // Lay out a label and its unit marks after its text changed from `previousLength` digits.
    void refreshScoreAtlas(int previousLength);
    void refreshTotalScoreAtlas(int previousLength);
    void refreshOnceMakeMoneyAtlas(int previousLength);

    void updateTweenAction(float value, const std::string& key) override;

    // The label scale for a number of that many digits.
    static float labelScaleFor(int digits);

    engine::Sprite* moneyBoard() const { return moneyBoard_; }
    engine::Sprite* totalBoard() const { return totalBoard_; }
    engine::Sprite* productionBoard() const { return productionBoard_; }
    engine::AtlasLabel* scoreLabel() const { return scoreLabel_.label; }
    engine::AtlasLabel* totalLabel() const { return totalLabel_.label; }
    engine::AtlasLabel* productionLabel() const { return productionLabel_.label; }
    // The currency unit (0) and the marks of 10^4, 10^8, 10^12 and 10^16 (1 .. 4) of a label.
    engine::Sprite* scoreUnit(int i) const { return scoreLabel_.units[i]; }
    engine::Sprite* totalUnit(int i) const { return totalLabel_.units[i]; }
    engine::Sprite* productionUnit(int i) const { return productionLabel_.units[i]; }
    const engine::Vec2& getBoardHome() const { return boardHome_; }

private:
    // An amount held as its value plus a fixed offset, so a memory editor does not find it.
    template <uint64_t Offset>
    class Masked {
    public:
        void set(long long value) { held_ = static_cast<uint64_t>(value) + Offset; }
        long long get() const { return static_cast<long long>(held_ - Offset); }

    private:
        uint64_t held_ = Offset;
    };

    // A number label with its currency unit and four group marks hanging below it.
    struct UnitLabel {
        engine::AtlasLabel* label = nullptr;
        std::array<engine::Sprite*, 5> units{};
    };
    struct LayoutRule {
        float scaleFactor;
        float unitScaleCap;
        float unitGap;
    };

    ScoreLayer() = default;
    bool initWithFarm(ScoreLayerDelegate* delegate, const FarmSheet& sheet);
    UnitLabel makeUnitLabel(engine::Node* board, long long value, float rightInset, float raise);
    void layOut(UnitLabel& label, int previousLength, const LayoutRule& rule);
    void showScore(long long value);
    void showTotalScore(long long value);
    void startCount(const char* key);
    void shakeBoards();
    long long clamped(long long value) const;

    engine::Vec2 boardHome_;
    Masked<0x5a17c3e9b2d4f681ULL> tweenStart_;
    bool boardSwitched_ = false;
    ScoreLayerDelegate* delegate_ = nullptr;
    FarmCore::FARM_TYPE farmType_ = FarmCore::JAPAN;
    const FarmSheet::Score* row_ = nullptr;
    Masked<0x3c6ef372fe94f82bULL> score_;
    Masked<0x1f83d9abfb41bd6bULL> atlasScore_;
    Masked<0x6a09e667f3bcc908ULL> totalScore_;
    Masked<0x510e527fade682d1ULL> atlasTotalScore_;
    engine::Sprite* moneyBoard_ = nullptr;
    engine::Sprite* totalBoard_ = nullptr;
    engine::Sprite* productionBoard_ = nullptr;
    UnitLabel scoreLabel_;
    UnitLabel totalLabel_;
    UnitLabel productionLabel_;
    int level_ = LEVEL_1;
};
