/*
 * Keeps the true score and total apart from the amounts the labels show, and moves the shown ones
 * toward the true ones. For a gain, scoreCountUp() changes the true amounts first;
 * scoreCountUpAtlas() then checks the level and starts a tween, whose steps arrive in
 * updateTweenAction() and go through showScore() and showTotalScore() to the labels.
 * scoreCountDown() does both halves itself. A label is laid out again only when its number of
 * digits changes. Backups, level and reports read the true amounts, so they do not depend on a
 * running count.
 */
#include "game/play/ScoreLayer.h"

#include "game/farms/FarmSheets.h"

#include <algorithm>

#include "engine/action/ActionTween.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/economy/MoneyMath.h"
#include "game/store/BackupFileManager.h"
#include "game/util/AppToolBox.h"
#include "game/util/MGAtlas.h"
#include "game/util/WindowUtility.h"

namespace {

// The group marks of 10^4, 10^8, 10^12 and 10^16, after the currency unit.
constexpr const char* kGroupMarks[] = {"count_unit_man.png", "count_unit_oku.png",
                                       "count_unit_cho.png", "count_unit_kei.png"};

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

// a / 100 of the difference d, a in 0 .. 100. Large differences are divided first so that the
// product cannot overflow; d * a / 100 is kept exact (rounded toward zero) for the rest, also
// for large negative differences, by splitting d into hundreds and a remainder.
long long partOf(long long d, long long a) {
    // With d = 250 and a = 50 this gives 50 * 2 = 100, not 125: the remainder is dropped. The
    // caller therefore uses the exact target at a = 100.
    if (d >= 100)
        return a * (d / 100);
    // For d = -250 and a = 50: -2 * 50 + (-50 * 50) / 100 = -125.
    return (d / 100) * a + (d % 100) * a / 100;
}

// Subtracts, stopping at the end of the range that was overrun. A plain negative result is
// returned as it is; the setters then raise it to 0.
long long minus(long long amount, long long taken) {
    long long rest = 0;
    if (__builtin_sub_overflow(amount, taken, &rest))
        return taken > 0 ? MoneyMath::kMin : MoneyMath::kMax;
    return rest;
}

}  // namespace

ScoreLayer* ScoreLayer::create(ScoreLayerDelegate* delegate, FarmCore::FARM_TYPE farm) {
    return create(delegate, FarmSheets::of(farm));
}

ScoreLayer* ScoreLayer::create(ScoreLayerDelegate* delegate, const FarmSheet& sheet) {
    return engine::finishCreate(
        new ScoreLayer(), [&](ScoreLayer* layer) { return layer->initWithFarm(delegate, sheet); });
}

bool ScoreLayer::initWithFarm(ScoreLayerDelegate* delegate, const FarmSheet& sheet) {
    if (!Layer::init())
        return false;
    delegate_ = delegate;
    farmType_ = sheet.farm;
    row_ = &sheet.score;
    boardSwitched_ = false;
    const engine::Size win = engine::Director::getInstance().getWinSize();

    totalBoard_ = engine::Sprite::create("bg_total.png");
    boardHome_ = engine::Vec2(win.width / 2, h(10) + totalBoard_->getContentSize().height / 2);
    totalBoard_->setPosition(boardHome_);
    moneyBoard_ = engine::Sprite::create("bg_money.png");
    // Both boards share one home and exactly one is visible, so swapping them never moves
    // anything.
    moneyBoard_->setPosition(boardHome_);
    addChild(totalBoard_);
    addChild(moneyBoard_);
    if (BackupFileManager::restorePreviousTotalScoreBoard(farmType_))
        changeTotalScoreBoard();
    else
        changeScoreBoard();

    // Has to come before currentLevel() and the labels below, which read the restored amounts.
    restore();
    if (row_->storesLevel) {
        // No record yet reads as the first level; a damaged one cannot leave the levels.
        level_ = std::clamp(BackupFileManager::restoreEdoLevel(), static_cast<int>(LEVEL_1),
                            static_cast<int>(LevelTable::kMaxLevel));
    } else {
        level_ = currentLevel();
    }

    totalLabel_ = makeUnitLabel(totalBoard_, getTotalScore(), w(38), h(6));
    scoreLabel_ = makeUnitLabel(moneyBoard_, getScore(), w(38), h(6));
    // A previous length of 0 makes the first layout run; layOut() returns early on equal lengths.
    refreshTotalScoreAtlas(0);
    refreshScoreAtlas(0);

    productionBoard_ = engine::Sprite::create("bg_production.png");
    // Anchored at its top right corner, so the insets below are measured from that corner.
    productionBoard_->setAnchorPoint(engine::Vec2(1, 1));
    productionBoard_->setPosition(win.width - w(110),
                                  win.height - AppToolBox::getADynamicHeight() - h(12));
    addChild(productionBoard_);
    productionLabel_ = makeUnitLabel(productionBoard_, 0, w(40), h(3));
    refreshOnceMakeMoneyAtlas(0);
    return true;
}

// Puts the label and its five unit sprites on the board. Only the currency unit starts visible;
// the group marks wait for layOut(). Needs row_, which initWithFarm() sets first.
ScoreLayer::UnitLabel ScoreLayer::makeUnitLabel(engine::Node* board, long long value,
                                                float rightInset, float raise) {
    UnitLabel made;
    made.label = MGAtlas::createGameSceneTotalGoldAtlas(value);
    // The right end stays fixed, so longer numbers grow to the left and the last digit keeps its
    // place.
    made.label->setAnchorPoint(engine::Vec2(1, 0.5f));
    const engine::Size size = board->getContentSize();
    made.label->setPosition(size.width - rightInset, size.height / 2 + raise);
    board->addChild(made.label);
    made.units[0] = engine::Sprite::create(row_->currencyUnit);
    for (int i = 0; i < 4; ++i)
        made.units[i + 1] = engine::Sprite::create(kGroupMarks[i]);
    for (int i = 0; i < 5; ++i) {
        made.units[i]->setAnchorPoint(engine::Vec2(0.5f, 1));
        made.units[i]->setVisible(i == 0);
        board->addChild(made.units[i]);
    }
    return made;
}

long long ScoreLayer::maxAmount() const {
    return row_->maxAmount;
}

// An amount below zero becomes 0, so taking 800 from a score of 500 leaves 0.
long long ScoreLayer::clamped(long long value) const {
    return std::clamp(value, 0LL, maxAmount());
}

void ScoreLayer::setScore(long long value) {
    score_.set(clamped(value));
}
void ScoreLayer::setTotalScore(long long value) {
    totalScore_.set(clamped(value));
}
void ScoreLayer::setAtlasScore(long long value) {
    atlasScore_.set(clamped(value));
}
void ScoreLayer::setAtlasTotalScore(long long value) {
    atlasTotalScore_.set(clamped(value));
}

// Sets the shown amounts equal to the true ones but leaves the labels alone, since init calls this
// before they exist. revert() is the variant that also redraws them.
void ScoreLayer::restore() {
    setScore(BackupFileManager::restoreGameScore(farmType_));
    setAtlasScore(getScore());
    setTotalScore(BackupFileManager::restoreGameTotalScore(farmType_));
    setAtlasTotalScore(getTotalScore());
}

// Writes the true score, so a backup in the middle of a count is already complete.
bool ScoreLayer::backupScore() {
    return BackupFileManager::backupGameScore(getScore(), farmType_);
}

bool ScoreLayer::backupTotalScore() {
    return BackupFileManager::backupGameTotalScore(getTotalScore(), farmType_);
}

// The level is not recomputed here; level_ keeps its value even if the restored total is lower.
void ScoreLayer::revert() {
    restore();
    showScore(getScore());
    showTotalScore(getTotalScore());
}

// A negative amount is a spend: it lowers the score and leaves the total. With score 500 and total
// 900, an amount of -200 gives 300 and 900.
void ScoreLayer::scoreCountUp(long long amount) {
    // Saturating first: a sum past 2^63 would wrap negative before any cap could catch it.
    setScore(MoneyMath::add(getScore(), amount));
    if (amount > 0)
        setTotalScore(MoneyMath::add(getTotalScore(), amount));
}

// Reads the true total, so it must run after the total has changed. A jump over several levels is
// told once, with the highest: on the Japan farm a total going from 500 to 200000 rises from level
// 1 straight to 3.
void ScoreLayer::checkLevelUp() {
    const LEVELES reached = currentLevel();
    if (reached <= level_)
        return;
    // Raised before the delegate is told, so a nested check during that call finds nothing new and
    // returns.
    level_ = reached;
    if (delegate_)
        delegate_->observedLevelUp(reached);
    // A refused write is logged by the store; the level is written again at the next rise.
    if (row_->storesLevel)
        static_cast<void>(BackupFileManager::backupEdoLevel(level_));
}

// Expects scoreCountUp() to have applied the amount already; here it only picks how to show it. An
// amount of 1 is shown at once, a larger one counts up, and zero or less counts down.
void ScoreLayer::scoreCountUpAtlas(long long amount) {
    stopAllActions();
    moneyBoard_->stopAllActions();
    totalBoard_->stopAllActions();

    if (amount > 0)
        checkLevelUp();

    if (amount == 1) {
        showScore(getScore());
        showTotalScore(getTotalScore());
    } else {
        // The count starts from the number on the label, not from the old true score, so a count
        // that was cut short continues without a jump.
        tweenStart_.set(getAtlasScore());
        startCount(amount > 1 ? kCountUpKey : kCountDownKey);
    }
    shakeBoards();
}

// Takes the amount from the total as well, unlike a negative amount in scoreCountUp(). The total
// label is set at once because the count-down tween moves only the score label.
void ScoreLayer::scoreCountDown(long long amount) {
    setScore(minus(getScore(), amount));
    setTotalScore(minus(getTotalScore(), amount));
    showTotalScore(getTotalScore());
    if (amount == 1) {
        showScore(getScore());
    } else {
        tweenStart_.set(getAtlasScore());
        startCount(kCountDownKey);
    }
}

void ScoreLayer::startCount(const char* key) {
    // The tween carries a percentage, not the amount: a float holds whole numbers exactly only up
    // to 2^24, far below the amounts here.
    runAction(engine::ActionTween::create(kCountDuration, key, 0, 100));
}

void ScoreLayer::shakeBoards() {
    const float step = w(10);
    for (engine::Sprite* board : {moneyBoard_, totalBoard_}) {
        // A shake stopped halfway leaves its board off centre, so each new one starts from home.
        // The moves add up to zero (10 - 20 + 10), which brings the board back there.
        board->setPosition(boardHome_);
        board->runAction(
            engine::Sequence::create(engine::MoveBy::create(0.05f, engine::Vec2(step, 0)),
                                     engine::MoveBy::create(0.1f, engine::Vec2(-2 * step, 0)),
                                     engine::MoveBy::create(0.05f, engine::Vec2(step, 0))));
    }
}

void ScoreLayer::updateTweenAction(float value, const std::string& key) {
    const long long a = std::clamp(static_cast<long long>(value), 0LL, 100LL);
    const long long start = tweenStart_.get();
    const long long score = getScore();
    if (key == kCountUpKey) {
        // From 1000 to 1500 at a = 50: 1000 + 50 * 5 = 1250. If the label showed 1200 before, the
        // step is 50 and the total gains 50 too.
        const long long shown = a == 100 ? score : start + partOf(score - start, a);
        const long long step = shown - getAtlasScore();
        showScore(shown);
        // The total climbs in step with the score.
        showTotalScore(MoneyMath::add(getAtlasTotalScore(), step));
    } else if (key == kCountDownKey) {
        // From 1500 down to 1000 at a = 50 this shows 1250. When the label still lags below the
        // score, the difference is negative and the same line counts upward.
        const long long shown = a == 100 ? score : start - partOf(start - score, a);
        showScore(shown);
    }
}

void ScoreLayer::showScore(long long value) {
    setAtlasScore(value);
    // The old length must be read before the text is replaced, or the layout would see no change.
    const int previous = static_cast<int>(scoreLabel_.label->getString().size());
    scoreLabel_.label->setString(MGAtlas::createGameSceneTotalGoldChar(getAtlasScore()));
    refreshScoreAtlas(previous);
}

void ScoreLayer::showTotalScore(long long value) {
    setAtlasTotalScore(value);
    const int previous = static_cast<int>(totalLabel_.label->getString().size());
    totalLabel_.label->setString(MGAtlas::createGameSceneTotalGoldChar(getAtlasTotalScore()));
    refreshTotalScoreAtlas(previous);
}

// The production is replaced at once, with no counting and no cap.
void ScoreLayer::reloadOnceMakeMoneyAllFactory(long long amount) {
    const int previous = static_cast<int>(productionLabel_.label->getString().size());
    productionLabel_.label->setString(MGAtlas::createGameSceneTotalGoldChar(amount));
    refreshOnceMakeMoneyAtlas(previous);
}

float ScoreLayer::labelScaleFor(int digits) {
    // Long numbers shrink so that they still fit the board.
    static constexpr float kScales[] = {0.91f, 0.83f, 0.77f, 0.71f, 0.67f, 0.63f, 0.59f, 0.56f};
    if (digits <= 10)
        return 1.0f;
    // Each entry is about 10 / digits, which keeps the number about ten full digits wide: 13
    // digits take index 2, 0.77. From 18 digits on the scale stays at 0.56.
    return kScales[std::min(digits, 18) - 11];
}

void ScoreLayer::refreshScoreAtlas(int previousLength) {
    // The marks are capped at 0.71, the digit scale at 14 digits, so they begin to shrink with the
    // number from 15 digits on.
    layOut(scoreLabel_, previousLength, {1.0f, 0.71f, 4});
}

void ScoreLayer::refreshTotalScoreAtlas(int previousLength) {
    layOut(totalLabel_, previousLength, {1.0f, 0.71f, 4});
}

void ScoreLayer::refreshOnceMakeMoneyAtlas(int previousLength) {
    layOut(productionLabel_, previousLength, {0.88f, 0.63f, 2});
}

void ScoreLayer::layOut(UnitLabel& label, int previousLength, const LayoutRule& rule) {
    const int digits = static_cast<int>(label.label->getString().size());
    // Scale and positions depend only on the number of digits, so an equal length needs no work.
    // This spares most steps of a count.
    if (digits == previousLength)
        return;
    // Hidden first, so that a number that got shorter loses the marks it no longer reaches.
    for (int i = 1; i <= 4; ++i)
        label.units[i]->setVisible(false);
    const float scale = labelScaleFor(digits) * rule.scaleFactor;
    const float unitScale = std::min(scale, rule.unitScaleCap);
    const float glyphStep = w(MGAtlas::kGameSceneTotalGoldGlyphWidth) * scale;
    const engine::Vec2 end = label.label->getPosition();
    // The marks hang from a line just below the digits.
    const float line = end.y - h(MGAtlas::kGameSceneTotalGoldGlyphHeight) * scale / 2 -
                       h(rule.unitGap) * unitScale;
    label.label->setScale(scale);
    label.units[0]->setScale(unitScale);
    label.units[0]->setPosition(end.x, line);
    for (int i = 1; i <= 4; ++i) {
        // A mark needs at least one digit to its left: 4 digits show none, 5 show the first, 9
        // show the first two.
        if (digits > 4 * i) {
            label.units[i]->setVisible(true);
            label.units[i]->setScale(unitScale);
            // Four glyphs per group, counted from the fixed right end, put the mark under the
            // boundary between two groups.
            label.units[i]->setPosition(end.x - 4.0f * i * glyphStep, line);
        }
    }
}

// The level the total stands for now. It can lie below level_, which checkLevelUp() never lowers.
LEVELES ScoreLayer::currentLevel() const {
    return LevelTable::levelOf(farmType_, getTotalScore());
}

engine::Rect ScoreLayer::getScoreBoardBoundingBox() const {
    return moneyBoard_->boundingBox();
}

void ScoreLayer::touch(engine::Vec2 point) {
    if (point.y >= h(kBoardTouchHeight))
        return;
    if (!moneyBoard_->boundingBox().containsPoint(point))
        return;
    // Read before the switch: a hidden total board is the one to show next. The new state is
    // stored so that the next init opens with the same board.
    const bool showTotal = !totalBoard_->isVisible();
    if (showTotal)
        changeTotalScoreBoard();
    else
        changeScoreBoard();
    // A refused write is logged by the store; the board shown now is kept until the next toggle.
    static_cast<void>(BackupFileManager::backupPreviousTotalScoreBoard(showTotal, farmType_));
}

void ScoreLayer::changeScoreBoard() {
    moneyBoard_->setVisible(true);
    totalBoard_->setVisible(false);
}

void ScoreLayer::changeTotalScoreBoard() {
    moneyBoard_->setVisible(false);
    totalBoard_->setVisible(true);
}

// Shows the total board for the tweet and notes whether that took a switch, so that twittered()
// undoes only a switch made here. luckyLot() does the reverse with the same flag, so one pair has
// to be finished before the other begins; nested, the outer one would not find its flag set.
// Neither pair stores the board it shows.
void ScoreLayer::twitter() {
    if (moneyBoard_->isVisible()) {
        boardSwitched_ = true;
        changeTotalScoreBoard();
    }
}

void ScoreLayer::twittered() {
    if (boardSwitched_) {
        boardSwitched_ = false;
        changeScoreBoard();
    }
}

void ScoreLayer::luckyLot() {
    if (totalBoard_->isVisible()) {
        boardSwitched_ = true;
        changeScoreBoard();
    }
}

void ScoreLayer::luckyLotted() {
    if (boardSwitched_) {
        boardSwitched_ = false;
        changeTotalScoreBoard();
    }
}

std::string ScoreLayer::getTotalScoreForTwitterMessage() const {
    return twitterMessageFor(getTotalScore());
}

// Expects an amount of zero or more, since a minus sign would be counted as a digit. 123456789
// becomes 1億2345万6789; groups of zeros are kept, so 100000000 becomes 1億0000万0000.
std::string ScoreLayer::twitterMessageFor(long long totalScore) {
    const std::string digits = std::to_string(totalScore);
    const size_t n = digits.size();
    // The first group takes the digits left over from groups of four. When none are left over it
    // takes a full four, as 12345678 gives 1234万5678; a lead of 0 would start the text with a
    // unit.
    size_t lead = n % 4 == 0 ? 4 : n % 4;
    std::string text = digits.substr(0, lead);
    for (size_t done = lead; done < n; done += 4) {
        // The unit closing a group names the digits still to come after it.
        switch (n - done) {
            case 16:
                text += "京";
                break;
            case 12:
                text += "兆";
                break;
            case 8:
                text += "億";
                break;
            case 4:
                text += "万";
                break;
            default:
                break;
        }
        text += digits.substr(done, 4);
    }
    return text;
}

void ScoreLayer::transmitGameCenter() const {
    if (getTotalScore() > maxAmount())
        return;
    // Sends the true total, so the report is right even while the label is still counting.
    NativeCodeLauncher::reportScore(getTotalScore(), farmType_);
}
