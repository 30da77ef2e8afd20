#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/EditBox.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/features/LuckyLayerDelegate.h"

// The Edo farm's lucky lot machine: over the darkened screen the player types a bet (or takes
// the whole score) and pulls the lever; the bet leaves the score at once, a paper lot slides in,
// unrolls and shows a prize class with its multiplier or a miss, and the next touch closes the
// machine and hands bet x multiplier to the scene to pay onto the field.
class LuckyLayer : public engine::LayerColor, public engine::EditBoxDelegate {
public:
    static constexpr long long kPayoutCap = 9'000'000'000'000'000'000LL;
    // 19 digits grouped by fours.
    static constexpr int kMaxInputLength = 23;
    static constexpr const char* kLastValueKey = "luckylot_lastvalue";
    static constexpr const char* kPaperAnimation = "lukeylot";

    enum class State { HIDDEN, BETTING, DRAWING, RESULT };

    // One row of the draw table: d in [first, last] wins the class with its multiplier.
    struct Prize {
        int first, last;
        int prizeClass;
        int multiplier;
        bool gold;
    };
    // The prize for a draw d in 0..999; a miss has class and multiplier 0.
    static Prize prizeFor(unsigned d);
    // bet x multiplier, at most the cap; 0 for a miss.
    static long long payoutFor(long long bet, int multiplier);
    // The digits at the start of the text as an unsigned number (0 when there are none); a
    // number too long for 64 bits gives the largest value instead of wrapping.
    static uint64_t readBetNumber(const std::string& text);
    static std::string removeCommas(const std::string& text);

    static LuckyLayer* create(LuckyLayerDelegate* delegate, const engine::Color4B& colour);
    ~LuckyLayer() override;

    // Opens the betting board offering the last bet.
    void showInputBoard();
    // Text as an unsigned number grouped by fours from the right: 12345 -> 1,2345.
    void setCommaStringInterval4(const std::string& text);
    static std::string getConvertedCommaStringInteraval4(const std::string& text);

    void selector_clickedAllBetButton(engine::Node* sender);
    void selector_clickedEnterButton(engine::Node* sender);
    void selector_clickedHelpButton(engine::Node* sender);
    void selector_clickedCloseHelpButton(engine::Node* sender);
    void selector_clickedCloseButton(engine::Node* sender);
    void callback_movedLuckyLot(engine::Node* sender);
    void callback_openedLuckyLot(engine::Node* sender);
    void adjustEditBox() {}

    long long getBetCoint() const;
    void setBetCoint(long long bet);
    int getLotResultPer() const;
    void setLotResultPer(int multiplier);

    // A draw under way when the app leaves the foreground ends here and now: drawn if the paper
    // is still moving, then paid, so the save that follows holds the payout. False when no draw
    // was running.
    bool finishRunningDraw();

    void editingDidBegin(engine::EditBox* box) override;
    void editingDidEnd(engine::EditBox* box) override;
    void textChanged(engine::EditBox* box, const std::string& text) override;
    void editingReturn(engine::EditBox* box) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    State getState() const { return state_; }
    bool isHelpShown() const { return lotHelpBoard_->isVisible(); }
    engine::EditBox* getBetInput() const { return betInput_; }
    engine::Sprite* getLotPaper() const { return lotPaper_; }
    engine::MenuItem* leverButton() const;
    engine::MenuItem* allBetButton() const;
    engine::MenuItem* helpButton() const;
    engine::MenuItem* closeButton() const;
    engine::MenuItem* helpCloseButton() const;

private:
    LuckyLayer() = default;
    bool init(LuckyLayerDelegate* delegate, const engine::Color4B& colour);
    void addHelpBoard(const engine::Size& win, float bannerless);
    void addPaper(const engine::Size& win);
    engine::Menu* addBoardMenu(const char* frame, engine::Vec2 at,
                               void (LuckyLayer::*handler)(engine::Node*));
    void showResult(const Prize& prize);
    void payAndClose();
    // Switches every button, the input box and the layer's own touch to what the state allows.
    void refreshTouch();

    engine::Vec2 inputPosition_;
    LuckyLayerDelegate* delegate_ = nullptr;
    engine::Sprite* betBoard_ = nullptr;
    engine::EditBox* betInput_ = nullptr;
    engine::Menu* enterMenu_ = nullptr;
    engine::Menu* helpMenu_ = nullptr;
    engine::Menu* allBetMenu_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Sprite* lotHelpBoard_ = nullptr;
    engine::Menu* lotHelpCloseMenu_ = nullptr;
    engine::Sprite* lotPaper_ = nullptr;
    // Kept with an offset so the amounts do not sit in memory as they are shown.
    uint64_t betAmount_ = 0;
    uint32_t lotMultiplier_ = 0;
    State state_ = State::HIDDEN;
    bool drawn_ = false;  // the draw of the running lot has been made
};
