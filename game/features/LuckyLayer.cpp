/*
 * Runs the lucky lot machine: the player types a bet, a paper slides in and unrolls, and a random
 * draw pays a multiple of the bet. One state leads through it, from HIDDEN to BETTING, DRAWING,
 * RESULT and back to HIDDEN, and refreshTouch derives from it what can be touched. The bet is
 * taken through the delegate before the paper moves and the prize is handed over when the result
 * is tapped, so a draw under way has to be finished with finishRunningDraw rather than dropped.
 */
#include "game/features/LuckyLayer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/res/Animation.h"
#include "engine/res/AnimationCache.h"
#include "engine/res/SpriteFrameCache.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/economy/MoneyMath.h"
#include "game/store/MGRecordIO.h"
#include "game/store/SavePoint.h"
#include "game/util/AppToolBox.h"
#include "game/util/MGAtlas.h"
#include "game/util/RandomSource.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

using engine::Menu;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// Any values will do; they only keep the live amounts from reading as themselves.
constexpr uint64_t kBetOffset = 0x5a3c96e1d2b4f087ULL;
constexpr uint32_t kMultiplierOffset = 0x6b1d3f29U;

// Each row is first and last number (both included), prize class, multiplier and whether it is
// drawn in gold. The ranges do not overlap, so row order does not affect the result. Of the 1000
// numbers 391 win: 1, 10, 30, 50, 100 and 200 from class 1 to class 6. The multipliers add up to
// 100 + 100 + 150 + 150 + 200 + 200 = 900, so on average a draw returns 0.9 of the bet.
constexpr LuckyLayer::Prize kDrawTable[] = {
    {777, 777, 1, 100, true}, {530, 539, 2, 10, false}, {320, 349, 3, 5, false},
    {640, 689, 4, 3, false},  {200, 299, 5, 2, false},  {800, 999, 6, 1, false},
};

constexpr float kSlideSeconds = 0.7f;
constexpr float kPauseSeconds = 0.6f;
constexpr float kPaperFrameSeconds = 0.08f;
constexpr int kPaperFrames = 5;
// The four buttons while the bet is typed: greyed and faded, as switched-off buttons look.
constexpr engine::Color3B kButtonsOffTint{130, 130, 130};
constexpr uint8_t kButtonsOffOpacity = 150;

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

// Relies on the menu having been created around an item; an empty menu would have no front child.
engine::MenuItem* itemOf(const Menu* menu) {
    return static_cast<engine::MenuItem*>(menu->getChildren().front());
}

Sprite* resultPicture(const char* frame, Vec2 at) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(at);
    return picture;
}

}  // namespace

// Takes the first row whose range holds d: 535 lies in 530 to 539 and gives class 2, ten times the
// bet.
LuckyLayer::Prize LuckyLayer::prizeFor(unsigned d) {
    for (const Prize& prize : kDrawTable)
        if (d >= static_cast<unsigned>(prize.first) && d <= static_cast<unsigned>(prize.last))
            return prize;
    // The miss, for a number in no row, such as 500. Its multiplier of 0 is what showResult and
    // payoutFor recognise it by.
    return Prize{0, 999, 0, 0, false};
}

// A miss or an empty bet pays 0. A bet of 200 at multiplier 10 comes to 2000, and whatever comes
// out is held to kPayoutCap.
long long LuckyLayer::payoutFor(long long bet, int multiplier) {
    if (multiplier <= 0 || bet <= 0)
        return 0;
    return MoneyMath::atMost(MoneyMath::multiply(bet, multiplier), kPayoutCap);
}

// Reads the leading digits and stops at the first other character: "12a3" gives 12, while "" and
// "-5" give 0. A comma stops it as well, so grouped text has to go through removeCommas first.
uint64_t LuckyLayer::readBetNumber(const std::string& text) {
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // A pasted text of more than 19 digits must not wrap into a small bet.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return std::numeric_limits<uint64_t>::max();
        // The check above lets 18446744073709551615 through exactly; one more returns the maximum
        // instead. That is larger than a long long score can be, so the enter button turns it down
        // as too much money.
        value = value * 10 + digit;
    }
    return value;
}

std::string LuckyLayer::removeCommas(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ',')
            out.push_back(c);
    return out;
}

// Going through the number also tidies the text: leading zeros vanish and empty text becomes "0".
// "12345678" becomes "1234,5678".
std::string LuckyLayer::getConvertedCommaStringInteraval4(const std::string& text) {
    // Digits copied from the right with a comma before every fourth (building anew, where an
    // insert into the growing string trips a false overlap warning in GCC 12 at -O3).
    const std::string digits = std::to_string(readBetNumber(text));
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 4);
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in "12345" four are left at i = 1, which gives
        // "1,2345". The test on i keeps "1234" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 4 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

LuckyLayer* LuckyLayer::create(LuckyLayerDelegate* delegate, const engine::Color4B& colour) {
    return engine::finishCreate(new LuckyLayer(),
                                [&](LuckyLayer* l) { return l->init(delegate, colour); });
}

// The edit box holds a bare pointer to this layer as its delegate and may outlive it, so the
// pointer is cleared here. The check covers a layer whose init stopped before the box was made.
LuckyLayer::~LuckyLayer() {
    if (betInput_)
        betInput_->setDelegate(nullptr);
}

// Builds every part once and leaves it all hidden with touch off; showInputBoard brings the layer
// up for each game.
bool LuckyLayer::init(LuckyLayerDelegate* delegate, const engine::Color4B& colour) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (!initWithColor(colour, win.width, win.height))
        return false;
    delegate_ = delegate;
    setKeypadEnabled(false);
    // Zero has to go through the setters: a raw 0 in the field would decode as minus the offset.
    setBetCoint(0);
    setLotResultPer(0);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(false);

    // The middle of the height that remains without the ad: a window 960 high with an ad of 100
    // gives 430.
    const float bannerless = (win.height - AppToolBox::getADynamicHeight()) / 2;
    betBoard_ = Sprite::createWithSpriteFrameName("bg_a_lot_shop.png");
    betBoard_->setPosition(win.width / 2, bannerless + h(148));
    addChild(betBoard_);
    const engine::Size board = betBoard_->getContentSize();

    Sprite* plate = Sprite::createWithSpriteFrameName("bg_a_lot_money.png");
    plate->setPosition(board.width / 2, h(246));
    betBoard_->addChild(plate);

    inputPosition_ = Vec2(plate->getPositionX() - w(3), plate->getPositionY() - h(4));
    betInput_ = engine::EditBox::create(engine::Size(w(340), h(70)), "bg_a_lot_money_dummy.png");
    betInput_->setAnchorPoint(Vec2(0.5f, 0.5f));
    betInput_->setTouchPriority(engine::EditBox::kTouchPriority);
    betInput_->setPosition(inputPosition_);
    betInput_->setFontColor(engine::Color3B{255, 255, 255});
    betInput_->setPlaceHolder("");
    betInput_->setMaxLength(kMaxInputLength);
    betInput_->setFontName("Arial");
    betInput_->setFontSize(static_cast<int>(w(27)));
    betInput_->setInputMode(engine::EditBoxInputMode::Decimal);
    betInput_->setReturnType(engine::EditBoxReturnType::Done);
    betInput_->setDelegate(this);
    betInput_->setTouchEnabled(false);
    // The enter button stores this text without commas; showInputBoard groups it before the player
    // sees it. With nothing stored the box starts at "0".
    const std::string lastBet = MGRecordIO::maxRecordString(kLastValueKey);
    betInput_->setText(lastBet.empty() ? "0" : lastBet);
    betBoard_->addChild(betInput_);

    enterMenu_ = addBoardMenu("btn_a_lot_push.png", Vec2(board.width / 2, h(74)),
                              &LuckyLayer::selector_clickedEnterButton);
    helpMenu_ = addBoardMenu("btn_a_lot_help.png", Vec2(board.width / 2 + w(136), h(166)),
                             &LuckyLayer::selector_clickedHelpButton);
    allBetMenu_ = addBoardMenu("btn_a_lot_total.png", Vec2(board.width / 2 - w(136), h(166)),
                               &LuckyLayer::selector_clickedAllBetButton);
    closeMenu_ =
        addBoardMenu("btn_a_lot_close.png", Vec2(board.width - w(10), board.height - h(14)),
                     &LuckyLayer::selector_clickedCloseButton);

    lotHelpBoard_ = Sprite::create("bg_a_lot_help.png");
    lotHelpBoard_->setPosition(win.width / 2, bannerless);
    lotHelpBoard_->setVisible(false);
    addChild(lotHelpBoard_);
    const engine::Size help = lotHelpBoard_->getContentSize();
    lotHelpCloseMenu_ = Menu::create(AppToolBox::geneartorMenuItemWithSpriteFrameName(
        "btn_a_lot_close.png", 0, this, &LuckyLayer::selector_clickedCloseHelpButton));
    lotHelpCloseMenu_->setPosition(help.width - w(10), help.height - h(14));
    lotHelpCloseMenu_->setTouchEnabled(false);
    lotHelpBoard_->addChild(lotHelpCloseMenu_);

    lotPaper_ = Sprite::createWithSpriteFrameName("a_lot_paper_0.png");
    lotPaper_->setPosition(win.width / 2, win.height / 2);
    lotPaper_->setVisible(false);
    addChild(lotPaper_);

    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < kPaperFrames; ++i) {
        const std::string name = "a_lot_paper_" + std::to_string(i) + ".png";
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance().spriteFrameByName(name))
            frames.push_back(frame);
    }
    // With no frame found nothing is registered, and callback_movedLuckyLot waits out the same
    // time instead of animating.
    if (!frames.empty())
        engine::AnimationCache::getInstance().addAnimation(
            engine::Animation::create(frames, kPaperFrameSeconds), kPaperAnimation);

    betInput_->setVisible(false);
    betBoard_->setVisible(false);
    setVisible(false);
    // Comes last because refreshTouch uses the edit box and all five menus, which must exist by
    // now.
    refreshTouch();
    return true;
}

// The position is in the bet board's coordinates. The menu starts untouchable, and refreshTouch
// decides from then on.
Menu* LuckyLayer::addBoardMenu(const char* frame, Vec2 at, void (LuckyLayer::*handler)(Node*)) {
    Menu* menu =
        Menu::create(AppToolBox::geneartorMenuItemWithSpriteFrameName(frame, 0, this, handler));
    menu->setPosition(at);
    menu->setTouchEnabled(false);
    betBoard_->addChild(menu);
    return menu;
}

long long LuckyLayer::getBetCoint() const {
    return static_cast<long long>(betAmount_ - kBetOffset);
}

// Unsigned addition wraps, and the subtraction in getBetCoint undoes it exactly, so any bet
// survives the round trip, even if the sum passes 2^64. The multiplier works the same way in 32
// bits.
void LuckyLayer::setBetCoint(long long bet) {
    betAmount_ = static_cast<uint64_t>(bet) + kBetOffset;
}

int LuckyLayer::getLotResultPer() const {
    return static_cast<int>(lotMultiplier_ - kMultiplierOffset);
}

void LuckyLayer::setLotResultPer(int multiplier) {
    lotMultiplier_ = static_cast<uint32_t>(multiplier) + kMultiplierOffset;
}

// Works out all touch settings anew from state_, the help board and the edit box, so it must run
// after a change to any of them. While betting, the box and the four buttons respond; with help
// open, just its close button; in RESULT, the layer itself; in HIDDEN and DRAWING, nothing.
void LuckyLayer::refreshTouch() {
    const bool betting = state_ == State::BETTING && !isHelpShown();
    betInput_->setTouchEnabled(betting);
    // The buttons wait while the player is typing, and look switched off so the player sees why.
    const bool typing = betting && betInput_->isEditing();
    const bool buttons = betting && !typing;
    for (Menu* menu : {enterMenu_, helpMenu_, allBetMenu_, closeMenu_}) {
        menu->setTouchEnabled(buttons);
        menu->setColor(typing ? kButtonsOffTint : engine::Color3B::white());
        menu->setOpacity(typing ? kButtonsOffOpacity : 255);
    }
    lotHelpCloseMenu_->setTouchEnabled(state_ == State::BETTING && isHelpShown());
    setTouchEnabled(state_ == State::RESULT);
}

// Starts a game from HIDDEN and ignores the call in any other state, so a running draw is not
// reset.
void LuckyLayer::showInputBoard() {
    if (state_ != State::HIDDEN)
        return;
    setBetCoint(0);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Puts the paper's centre half a window height beyond the edge, from where the enter button
    // slides it to the middle.
    lotPaper_->setPosition(win.width / 2, win.height * 1.5f);
    state_ = State::BETTING;
    drawn_ = false;
    betBoard_->setVisible(true);
    betInput_->setVisible(true);
    refreshTouch();
    // Commas go first because readBetNumber would take "1,0000" for 1. If the last bet reads as 0,
    // the keyboard opens at once.
    const std::string text = removeCommas(betInput_->getText());
    if (readBetNumber(text) == 0)
        betInput_->openKeyboard();
    setCommaStringInterval4(text);
    setVisible(true);
    setKeypadEnabled(true);
}

void LuckyLayer::setCommaStringInterval4(const std::string& text) {
    betInput_->setText(getConvertedCommaStringInteraval4(text));
}

// A score below zero turns into "0" here, since reading stops at the minus sign.
void LuckyLayer::selector_clickedAllBetButton(Node*) {
    Sound::pushButton();
    setCommaStringInterval4(std::to_string(delegate_->delegate_getNowScore()));
}

// Checks the bet, takes it, and then starts the paper. Both refusals return before anything has
// changed, so the player can correct the number and try again.
void LuckyLayer::selector_clickedEnterButton(Node*) {
    if (state_ != State::BETTING)
        return;
    Sound::pushButton();
    const std::string text = removeCommas(betInput_->getText());
    const uint64_t wanted = readBetNumber(text);
    if (wanted == 0) {
        NativeCodeLauncher::showErrorMessageLuckyMachineNotInput();
        return;
    }
    // A score below zero (a damaged record) leaves nothing to bet.
    const long long score = delegate_->delegate_getNowScore();
    const uint64_t spendable = score > 0 ? static_cast<uint64_t>(score) : 0;
    if (wanted > spendable) {
        NativeCodeLauncher::showErrorMessageLuckyMachineNotEnoughMoney();
        return;
    }
    // The score check has passed, so limiting to kPayoutCap can only lower the bet; it also makes
    // the cast to a signed number fit.
    const long long bet =
        static_cast<long long>(std::min<uint64_t>(wanted, static_cast<uint64_t>(kPayoutCap)));
    // From here a second click stops at the check at the top, so one bet is taken once.
    state_ = State::DRAWING;
    drawn_ = false;
    {
        // The last bet and the farm's save with the bet paid are one save point. Refused, it
        // has been logged and the draw goes on with the bet already checked, as after any
        // refused save.
        SavePoint save("the bet");
        static_cast<void>(MGRecordIO::writeString(kLastValueKey, text));
        delegate_->delegate_consumeCoin(bet);
        static_cast<void>(save.commit());
    }
    setKeypadEnabled(false);
    // Kept until payAndClose, which works out the prize from it after the draw.
    setBetCoint(bet);
    // The state is already DRAWING, so if closing the keyboard triggers editingDidEnd, its
    // refreshTouch does not switch the buttons back on.
    betInput_->closeKeyboard();
    refreshTouch();
    betInput_->setVisible(false);
    betBoard_->setVisible(false);

    const engine::Size win = engine::Director::getInstance().getWinSize();
    lotPaper_->setVisible(true);
    lotPaper_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, Vec2(win.width / 2, win.height / 2)),
        engine::DelayTime::create(kPauseSeconds),
        engine::CallFuncN::create([this](Node* paper) { callback_movedLuckyLot(paper); })));
}

// Unrolls the paper, or waits 5 * 0.08 = 0.4 seconds if the cache has no animation, so the draw
// goes on either way.
void LuckyLayer::callback_movedLuckyLot(Node*) {
    engine::Animation* unrolling =
        engine::AnimationCache::getInstance().animationByName(kPaperAnimation);
    engine::FiniteTimeAction* unroll =
        unrolling ? static_cast<engine::FiniteTimeAction*>(engine::Animate::create(unrolling))
                  : engine::DelayTime::create(kPaperFrames * kPaperFrameSeconds);
    lotPaper_->runAction(engine::Sequence::create(
        unroll,
        engine::CallFuncN::create([this](Node* paper) { callback_openedLuckyLot(paper); })));
}

// Makes the draw, reached from the end of the animation or directly from finishRunningDraw. The
// check lets just one of them through per bet, so a result cannot be drawn twice.
void LuckyLayer::callback_openedLuckyLot(Node*) {
    if (state_ != State::DRAWING || drawn_)
        return;
    setLotResultPer(0);
    // The remainder lies in 0 to 999, the range kDrawTable is written for.
    const unsigned d = RandomSource::shared().next() % 1000;
    const Prize prize = prizeFor(d);
    showResult(prize);
    drawn_ = true;
    setLotResultPer(prize.multiplier);
    state_ = State::RESULT;
    refreshTouch();
}

// Adds the result as children of the paper, in its coordinates; payAndClose removes them again, so
// results do not pile up from game to game.
void LuckyLayer::showResult(const Prize& prize) {
    const float paperWidth = lotPaper_->getContentSize().width;
    if (prize.multiplier == 0) {
        lotPaper_->addChild(resultPicture("text_miss.png", Vec2(paperWidth / 2, h(286))));
        lotPaper_->addChild(
            resultPicture("text_challenge_again.png", Vec2(paperWidth / 2, h(184))));
        return;
    }
    const bool gold = prize.gold;
    engine::AtlasLabel* classNumber = gold ? MGAtlas::createLuckyLotGoldFontAtlas(prize.prizeClass)
                                           : MGAtlas::createLuckyLotRedFontAtlas(prize.prizeClass);
    classNumber->setAnchorPoint(Vec2(0.5f, 0.5f));
    classNumber->setPosition(w(198), h(286));
    lotPaper_->addChild(classNumber);
    lotPaper_->addChild(
        resultPicture(gold ? "text_class_gold.png" : "text_class_red.png", Vec2(w(248), h(286))));
    lotPaper_->addChild(resultPicture(gold ? "text_multiply_gold.png" : "text_multiply_red.png",
                                      Vec2(w(174), h(196))));
    engine::AtlasLabel* multiplier = gold ? MGAtlas::createLuckyLotGoldFontAtlas(prize.multiplier)
                                          : MGAtlas::createLuckyLotRedFontAtlas(prize.multiplier);
    // Anchored at its right edge, the number grows to the left, so "5" and "10" keep the same gap
    // to the picture after them.
    multiplier->setAnchorPoint(Vec2(1, 0.5f));
    multiplier->setScale(0.64f);
    multiplier->setPosition(gold ? w(266) : w(258), h(196));
    lotPaper_->addChild(multiplier);
    lotPaper_->addChild(
        resultPicture(gold ? "text_double_gold.png" : "text_double_red.png", Vec2(w(290), h(196))));
    lotPaper_->addChild(resultPicture(gold ? "text_right_gold.png" : "text_right_red.png",
                                      Vec2(paperWidth / 2, h(152))));
}

// The result has no button: a touch on the layer collects the prize.
bool LuckyLayer::onTouchBegan(engine::Touch*) {
    if (state_ != State::RESULT)
        return false;
    payAndClose();
    return true;
}

// Works out the prize first, because the bet and multiplier are cleared at the end. The layer is
// already HIDDEN and reset when the delegate hears of it, and a miss is reported too, with 0.
void LuckyLayer::payAndClose() {
    const long long payout = payoutFor(getBetCoint(), getLotResultPer());
    state_ = State::HIDDEN;
    drawn_ = false;
    refreshTouch();
    setVisible(false);
    lotPaper_->stopAllActions();
    lotPaper_->removeAllChildren();
    // Unrolling changed the picture, so the rolled-up first frame is put back for the next game.
    lotPaper_->setDisplayFrame(
        engine::SpriteFrameCache::getInstance().spriteFrameByName("a_lot_paper_0.png"));
    lotPaper_->setVisible(false);
    delegate_->delegate_presentResultCoin(payout);
    setBetCoint(0);
    setLotResultPer(0);
}

// Settles a bet already taken without waiting for the animation or a tap. In DRAWING it stops the
// paper, draws at once and pays; in RESULT it just pays. It returns true if a draw was settled,
// and false in HIDDEN or BETTING, where no bet has been taken.
bool LuckyLayer::finishRunningDraw() {
    if (state_ == State::DRAWING) {
        lotPaper_->stopAllActions();
        callback_openedLuckyLot(lotPaper_);
    }
    if (state_ != State::RESULT)
        return false;
    payAndClose();
    return true;
}

void LuckyLayer::selector_clickedHelpButton(Node*) {
    Sound::pushButton();
    lotHelpBoard_->setVisible(true);
    refreshTouch();
}

void LuckyLayer::selector_clickedCloseHelpButton(Node*) {
    Sound::pushButton();
    lotHelpBoard_->setVisible(false);
    refreshTouch();
}

// Leaves without a bet, so the delegate hears delegate_closedLuckyLayer and no amount. During a
// draw or result the click is ignored.
void LuckyLayer::selector_clickedCloseButton(Node*) {
    if (state_ != State::BETTING)
        return;
    Sound::pushButton();
    setKeypadEnabled(false);
    state_ = State::HIDDEN;
    lotHelpBoard_->setVisible(false);
    betInput_->closeKeyboard();
    refreshTouch();
    setVisible(false);
    delegate_->delegate_closedLuckyLayer();
}

// The back key closes one thing at a time: the help board if it is open, otherwise the bet board.
void LuckyLayer::keyBackClicked() {
    if (isHelpShown())
        selector_clickedCloseHelpButton(nullptr);
    else
        selector_clickedCloseButton(nullptr);
}

// Typing dims and blocks the buttons through refreshTouch, so it has to run again when editing
// begins and when it ends.
void LuckyLayer::editingDidBegin(engine::EditBox*) {
    refreshTouch();
}

void LuckyLayer::editingDidEnd(engine::EditBox*) {
    refreshTouch();
}

void LuckyLayer::editingReturn(engine::EditBox*) {}

// Regroups the number as it is typed: "12345" becomes "1,2345" and "05" becomes "5". Empty text is
// left alone, so the player can clear the box.
void LuckyLayer::textChanged(engine::EditBox* box, const std::string& text) {
    std::string typed = text;
    // A leading zero goes as soon as a digit follows it; whatever follows the digits goes too.
    if (!typed.empty() && typed.front() == '0')
        typed.erase(0, 1);
    if (!text.empty())
        typed = getConvertedCommaStringInteraval4(removeCommas(typed));
    // Text already in its final form comes out the same, so setting it again is skipped and a
    // change reported for our own setText would end here.
    if (typed != text)
        box->setText(typed);
}

// These getters reach the item inside each menu through itemOf, so they need init to have run.
engine::MenuItem* LuckyLayer::leverButton() const {
    return itemOf(enterMenu_);
}
engine::MenuItem* LuckyLayer::allBetButton() const {
    return itemOf(allBetMenu_);
}
engine::MenuItem* LuckyLayer::helpButton() const {
    return itemOf(helpMenu_);
}
engine::MenuItem* LuckyLayer::closeButton() const {
    return itemOf(closeMenu_);
}
engine::MenuItem* LuckyLayer::helpCloseButton() const {
    return itemOf(lotHelpCloseMenu_);
}
