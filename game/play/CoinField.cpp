/*
 * Runs the coin field that the three farms share: it lays out fences, factory picture and drop
 * area, throws produced coins, collects touched ones and rebuilds the field from a saved value.
 * Production passes an amount to the farm's make function with the factory manager; a coin thrown
 * through throwCoin then lands in selector_touchDown, which hands it to the derived class's
 * checkVacuum. Coins live in one sprite batch, whose child order decides both drawing depth and
 * which coin a touch takes. Setup must come first, because the other methods use the batch, the
 * manager and the counter without testing them.
 */
#include "game/play/CoinField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/action/CallFunc.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Fade.h"
#include "engine/action/Move.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/director/Director.h"
#include "game/economy/MoneyMath.h"
#include "game/play/CoinThrow.h"
#include "game/play/EdoField.h"
#include "game/play/JapanField.h"
#include "game/play/ZimbabweField.h"
#include "game/store/BackupFileManager.h"
#include "game/util/AppToolBox.h"
#include "game/util/MGAtlas.h"
#include "game/util/RandomSource.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

namespace {

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

engine::Size window() {
    return engine::Director::getInstance().getWinSize();
}

}  // namespace

// Defaulted here rather than in the header, so that the code giving up the manager and the counter
// is generated with the instantiations at the end.
template <class Farm>
CoinField<Farm>::~CoinField() = default;

template <class Farm>
bool CoinField<Farm>::initWithDelegate(Delegate* delegate) {
    if (!engine::Layer::init())
        return false;
    delegate_ = delegate;
    const engine::Size win = window();
    const float band = AppToolBox::getADynamicHeight();

    // The launch point is cleared before changeFactory sets it. If the level 1 picture can't be
    // made, setup still goes on, with no factory picture and throws starting from the origin.
    launchPoint_ = engine::Vec2();
    changeFactory(1, false);
    // Called before the upper fence is added, so that a farm's own piece added at the same depth
    // is drawn behind it.
    addBehindUpperFence();

    upperFence_ = engine::Sprite::create(Farm::kUpperFence);
    coinBatch_ = engine::SpriteBatch::create(Table::kCoinSheet, kBatchCapacity);
    lowerFence_ = engine::Sprite::create(Farm::kLowerFence);
    if (!upperFence_ || !coinBatch_ || !lowerFence_)
        return false;
    upperFence_->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The band is taken off the top here and in changeFactory, so the fence and the factory
    // picture move down together.
    upperFence_->setPosition(win.width / 2, win.height - band - h(244));
    addChild(upperFence_);
    addChild(coinBatch_);
    lowerFence_->setAnchorPoint(engine::Vec2(0.5f, 1));
    lowerFence_->setPosition(win.width / 2, h(180));
    addChild(lowerFence_);

    // A new manager starts with one reference and the smart pointer takes its own, so the first is
    // given up at once; otherwise the manager would outlive the field. The counter below is
    // treated the same way.
    factoryManager_ = new Manager(this);
    factoryManager_->release();  // the field's reference is the one kept
    coinCounter_ = new Counter(this);
    coinCounter_->release();

    dropAreaMinX_ = w(50);
    dropAreaMaxX_ = win.width - w(50);
    // Both edges belong to the area, hence the extra one: edges at 50 and 590 give 541 whole
    // steps, and randomPoint adds 0 to 540 to the left edge.
    dropAreaWidth_ = static_cast<int>(dropAreaMaxX_ - dropAreaMinX_ + 1);
    // The lower fence is anchored at its top edge and the upper one at its bottom edge, so these
    // two positions bound exactly the gap between them.
    dropAreaMinY_ = lowerFence_->getPositionY();
    dropAreaMaxY_ = upperFence_->getPositionY();
    dropAreaHeight_ = static_cast<int>(dropAreaMaxY_ - dropAreaMinY_ + 1);
    return true;
}

template <class Farm>
engine::Vec2 CoinField<Farm>::getFieldCenter() const {
    return engine::Vec2((dropAreaMinX_ + dropAreaMaxX_) / 2,
                        dropAreaMinY_ + (dropAreaMaxY_ - dropAreaMinY_) / 2);
}

template <class Farm>
long long CoinField<Farm>::income() const {
    return factoryManager_->onceMakeMoneyAllFactory();
}

template <class Farm>
bool CoinField<Farm>::fullComplete() const {
    return factoryManager_->checkFullCompleteFactory();
}

template <class Farm>
long long CoinField<Farm>::rebuildCap() const {
    return fullComplete() ? Table::kFullRebuildCap : Table::kRebuildCap;
}

// --- production ---

template <class Farm>
void CoinField<Farm>::oneSecondTimer() {
    const long long amount = income();
    // Without income there is nothing to throw; a farm with kBumpsWithoutIncome set still goes on,
    // so its factory bumps and sounds on each tick.
    if (amount == 0 && !Farm::kBumpsWithoutIncome)
        return;
    Farm::make(*factoryManager_, amount, true);
    makeFactoryAction();
}

template <class Farm>
void CoinField<Farm>::makeFactoryAction() {
    if (factorySprite_) {
        // Starts from full size, because an earlier bump, or a picture swap during one, may have
        // left the picture smaller.
        factorySprite_->setScale(1.0f);
        factorySprite_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f),
                                                           engine::ScaleTo::create(0.3f, 1.0f)));
    }
    Sound::make();
}

template <class Farm>
typename CoinField<Farm>::Coin* CoinField<Farm>::createYenSprite(CoinType type, bool restingImage) {
    return Coin::createOfType(type, restingImage);
}

template <class Farm>
engine::Vec2 CoinField<Farm>::randomPoint(float minX, int width, float minY, int height) {
    // Drawn in this order, x first, so a queued script places every coin where it expects.
    const uint32_t rx = RandomSource::shared().next();
    const uint32_t ry = RandomSource::shared().next();
    // A zero or negative size yields the minimum edge instead of a division by zero. Both numbers
    // have been drawn by then, so each point uses up exactly two whatever the sizes are.
    const uint32_t dx = width > 0 ? rx % static_cast<uint32_t>(width) : 0;
    const uint32_t dy = height > 0 ? ry % static_cast<uint32_t>(height) : 0;
    return engine::Vec2(minX + static_cast<float>(dx), minY + static_cast<float>(dy));
}

template <class Farm>
engine::Vec2 CoinField<Farm>::createTouchDownPoint() {
    return randomPoint(dropAreaMinX_, dropAreaWidth_, dropAreaMinY_, dropAreaHeight_);
}

template <class Farm>
int CoinField<Farm>::createTouchDownZOrder(const engine::Node* coin, const engine::Vec2& point) {
    // Uses the height of the coin's lower edge, taking the point as its middle, and negates it.
    // With a height of 40, a coin at y 300 gets depth -280 and one at y 200 gets -180, which is
    // greater and so in front.
    const float base = point.y - coin->getContentSize().height * 0.5f;
    return -static_cast<int>(std::lround(base));
}

template <class Farm>
void CoinField<Farm>::makedSetTouchDownPoint(Money* coin, const engine::Vec2& target) {
    throwCoin(coin, launchPoint_, target);
}

template <class Farm>
engine::Action* CoinField<Farm>::throwCoin(Money* coin, const engine::Vec2& start,
                                           const engine::Vec2& target) {
    if (!coin)
        return nullptr;
    // The scale is read before the coin is shrunk for the start, and handed to the throw as the
    // size to work with; read afterwards, it would already hold the reduced value.
    const float scale = coin->getScale();
    coin->setPosition(start);
    coin->setScale(kThrowStartScale * scale);
    // The depth comes from the target rather than the start, so the coin needs no reordering when
    // it lands.
    coinBatch_->addChild(coin, createTouchDownZOrder(coin, target));

    // The arc is as high as the way through a point above the start, whose x is half the
    // horizontal distance taken as a coordinate; that is how the throw has always looked.
    const float a = h(200);
    const engine::Vec2 m(std::fabs(target.x - start.x) * 0.5f, start.y + a);
    // The height comes to half the sum of the two distances. From (0, 0) to (300, 200) with a =
    // 200, m is (150, 200), the distances are 250 and 150, and the height is 200 * 400 / 400 =
    // 200. The test on a avoids dividing by zero.
    const float height = a > 0 ? a * (start.distance(m) + m.distance(target)) / (a + a) : 0;

    return coin->runAction(
        CoinThrow::create(kThrowSeconds, target, height, scale,
                          [this](engine::Node* node) { selector_touchDown(node); }));
}

template <class Farm>
void CoinField<Farm>::selector_touchDown(engine::Node* node) {
    auto* coin = static_cast<Money*>(node);
    coin->setShadow();
    checkVacuum(coin);
}

template <class Farm>
void CoinField<Farm>::placeResting(Money* coin, const engine::Vec2& point) {
    coin->setPosition(point);
    coinBatch_->addChild(coin, createTouchDownZOrder(coin, point));
}

template <class Farm>
void CoinField<Farm>::makedNotAnimation(CoinType type) {
    // The point is drawn before the coin is made, so a type that yields no coin still uses up its
    // two random numbers and later coins keep their places.
    const engine::Vec2 point = createTouchDownPoint();
    Coin* coin = createYenSprite(type, true);
    if (!coin)
        return;
    placeResting(coin, point);
    countResting(coin);
}

// --- collecting ---

template <class Farm>
void CoinField<Farm>::touch(const engine::Vec2& point) {
    // Child order is ascending depth: the coin highest on the screen under the finger first.
    Money* taken = nullptr;
    // A coin that can't be touched doesn't block the finger: the search goes on to the next one
    // under the point. The cast relies on the batch holding nothing but Money.
    for (engine::Node* child : coinBatch_->getChildren()) {
        if (!child->boundingBox().containsPoint(point))
            continue;
        auto* coin = static_cast<Money*>(child);
        if (coin->canTouch()) {
            taken = coin;
            break;
        }
    }
    if (!taken)
        return;

    taken->statusMove();
    taken->markCollected();
    // This hook must run before the collecting flight starts below: CoinLayer stops all of a dark
    // matter's actions in it, which would otherwise cancel the flight and leave the coin in the
    // batch.
    collected(taken);
    // The coin's tag is its type. The counter and the delegate's earned are updated at once, while
    // earnedAtlas waits until the coin arrives.
    coinCounter_->countdown(static_cast<CoinType>(taken->getTag()));
    if (delegate_)
        delegate_->earned(taken->getValue());
    showGetCoinValue(taken);
    const engine::Size win = window();
    taken->runAction(engine::Sequence::create(
        engine::MoveTo::create(kCollectSeconds, engine::Vec2(win.width / 2 - w(160), h(56))),
        engine::CallFuncN::create([this](engine::Node* node) { selector_gainedCoin(node); })));
}

template <class Farm>
void CoinField<Farm>::selector_gainedCoin(engine::Node* node) {
    Sound::scoreCountUp();
    if (delegate_)
        delegate_->earnedAtlas(static_cast<Money*>(node)->getValue());
    // Removal comes last because it may free the coin, whose value is still needed above.
    node->removeFromParent();
}

template <class Farm>
void CoinField<Farm>::showGetCoinValue(Money* coin) {
    engine::Node* label = MGAtlas::createPlusCoinPriceString(coin->getValue());
    if (!label)
        return;
    label->setPosition(coin->getPosition());
    // The label goes on the field and not into the batch, where touch would take it for a coin.
    addChild(label);
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kPopupSeconds, kPopupScale),
                              engine::FadeOut::create(kPopupSeconds)),
        engine::CallFuncN::create(
            [this](engine::Node* node) { callback_finishedHideCoin(node); })));
}

template <class Farm>
void CoinField<Farm>::callback_finishedHideCoin(engine::Node* node) {
    node->removeFromParent();
}

// --- rebuilding ---

template <class Farm>
void CoinField<Farm>::cleanCoinFeild(int ticks) {
    coinCounter_->cleanValue();
    coinBatch_->removeAllChildrenWithCleanup(true);
    // The coins are gone now, so derived classes must drop their pointers to them here, before the
    // new coins are made and look at those pointers.
    cleared();

    // A corrupt record can make the production or the saved value negative; neither may buy
    // coins, and the product saturates rather than wrapping into a small or negative amount.
    const long long cap = rebuildCap();
    const long long perTick = std::max(0LL, income());
    // With an income of 500, 60 ticks and a cap of 20,000, the product of 30,000 is cut to 20,000,
    // and a saved 4,000 can't lift the total above the cap. Negative ticks count as none.
    const long long produced =
        MoneyMath::atMost(MoneyMath::multiply(perTick, std::max(0, ticks)), cap);
    const long long saved =
        std::max<long long>(0, BackupFileManager::restoreGameFieldDropTotalValue(Farm::kFarm));
    const long long total = MoneyMath::addUpTo(saved, produced, cap);
    // A total of zero makes no coins, but rebuilt is still called.
    if (total != 0)
        Farm::make(*factoryManager_, total, false);
    rebuilt();
}

template <class Farm>
bool CoinField<Farm>::backup() {
    return coinCounter_->backup();
}

// --- the factory picture ---

template <class Farm>
void CoinField<Farm>::changeFactory(int level, bool animated) {
    char name[64];
    std::snprintf(name, sizeof name, Farm::kFactoryPicture, level);
    engine::Sprite* sprite = engine::Sprite::create(name);
    // If there is no picture for the level, the old one and its launch point stay as they are.
    if (!sprite)
        return;
    const engine::Size win = window();
    float x = w(20) + w(60);
    if (Farm::kShiftsWideFactories && (level == 4 || level == 6))
        x += w(14);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    sprite->setPosition(x, win.height - AppToolBox::getADynamicHeight() - h(212));
    // The launch point moves at once, even when the change is animated, so coins thrown during the
    // blinking already start from the new place.
    launchPoint_ = engine::Vec2(sprite->getPositionX(), sprite->getPositionY() + h(18));

    if (!factorySprite_ || !animated) {
        addChild(sprite, -1);
        if (factorySprite_)
            factorySprite_->removeFromParent();
        factorySprite_ = sprite;
        sprite->setTag(kFactoryTag);
        return;
    }
    // The new picture waits hidden under its own tag, by which updateTweenAction finds it;
    // factorySprite_ stays the old one until the swap.
    sprite->setVisible(false);
    sprite->setTag(kNextFactoryTag);
    addChild(sprite, -1);
    runAction(engine::EaseIn::create(
        engine::ActionTween::create(kFactoryTweenSeconds, kFactoryTweenKey, 0, kFactoryTweenEnd),
        kFactoryTweenRate));
}

template <class Farm>
void CoinField<Farm>::updateTweenAction(float value, const std::string& key) {
    if (key != kFactoryTweenKey)
        return;
    auto* next = static_cast<engine::Sprite*>(getChildByTag(kNextFactoryTag));
    if (value >= kFactoryTweenEnd) {
        // After the swap no child carries the waiting tag, so a further call at the end value
        // neither swaps again nor tells the delegate twice.
        if (!next)
            return;
        next->setVisible(true);
        if (factorySprite_) {
            factorySprite_->setVisible(false);
            // The old picture may be in the middle of a bump, so the new one takes over its
            // current size to avoid a jump.
            next->setScale(factorySprite_->getScale());
            factorySprite_->removeFromParent();
        }
        factorySprite_ = next;
        next->setTag(kFactoryTag);
        if (delegate_)
            delegate_->changedFactory();
        return;
    }
    if (value < 0.5f)
        return;
    // Every half unit the two pictures trade places; the ease-in makes it ever faster.
    const bool showNew = value - std::floor(value) >= 0.5f;
    if (next)
        next->setVisible(showNew);
    if (factorySprite_)
        factorySprite_->setVisible(!showNew);
}

// The member bodies are visible only in this source file, so a further farm needs its own line
// here to link.
template class CoinField<JapanField>;
template class CoinField<ZimbabweField>;
template class CoinField<EdoField>;
