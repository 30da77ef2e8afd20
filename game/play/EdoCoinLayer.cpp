/*
 * Adds the lucky lot machine and its special items to the shared merging field. A payout enters at
 * makeCoinFromMachine() and becomes either coins, which the factory manager hands back through
 * maked(), or one LuckyLotItem. Both leave the machine by the same tagged throw, and
 * landThrownPayout() uses that tag to finish them early. Special items are summed for the save in
 * backup() and return as a single item in rebuilt().
 */
#include "game/play/EdoCoinLayer.h"

#include <vector>

#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "game/economy/MoneyMath.h"
#include "game/store/BackupFileManager.h"
#include "game/util/AppToolBox.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

namespace {

float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

}  // namespace

EdoCoinLayer* EdoCoinLayer::create(EdoCoinLayerDelegate* delegate) {
    return engine::finishCreate(new EdoCoinLayer(),
                                [&](EdoCoinLayer* layer) { return layer->init(delegate); });
}

bool EdoCoinLayer::init(EdoCoinLayerDelegate* delegate) {
    if (!initWithDelegate(delegate))
        return false;
    itemAreaMinY_ = lowerFence_->getPositionY() + h(60);
    itemAreaMaxY_ = upperFence_->getPositionY();
    // The 1 makes both ends count: an area from 160 to 460 has 301 heights to choose from.
    itemAreaHeight_ = static_cast<int>(itemAreaMaxY_ - itemAreaMinY_ + 1);
    return true;
}

void EdoCoinLayer::addBehindUpperFence() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    luckyMachineSprite_ = engine::Sprite::createWithSpriteFrameName("a_lot.png");
    // Without its picture the machine stays null; the other methods check for that, and payouts
    // then start from launchPoint_.
    if (!luckyMachineSprite_)
        return;
    luckyMachineSprite_->setAnchorPoint(engine::Vec2(0.5f, 0));
    luckyMachineSprite_->setPosition(win.width / 2,
                                     win.height - AppToolBox::getADynamicHeight() - h(224));
    addChild(luckyMachineSprite_);
}

engine::Vec2 EdoCoinLayer::createSTouchDownPoint() {
    return randomPoint(dropAreaMinX_, dropAreaWidth_, itemAreaMinY_, itemAreaHeight_);
}

void EdoCoinLayer::maked(EDO_COIN_TYPE type, MAKE_POINT point) {
    Mon* coin = createYenSprite(type, false);
    if (!coin)
        return;
    const engine::Vec2 target = createTouchDownPoint();
    if (point == MAKE_POINT_LUCKY_MACHINE) {
        makedLuckyMachineSetoTouchDownPoint(coin, target);
    } else {
        makedSetTouchDownPoint(coin, target);
    }
}

void EdoCoinLayer::makedLuckyMachineSetoTouchDownPoint(Money* coin, const engine::Vec2& target) {
    engine::Vec2 start = launchPoint_;
    if (luckyMachineSprite_) {
        start = engine::Vec2(luckyMachineSprite_->getPositionX(),
                             luckyMachineSprite_->getPositionY() + h(6));
    }
    if (engine::Action* flight = throwCoin(coin, start, target))
        flight->setTag(kPayoutThrowTag);
}

void EdoCoinLayer::landThrownPayout() {
    // Landing may merge coins and take others off the field: each is held while it lands.
    std::vector<engine::RefPtr<engine::Node>> coins;
    for (engine::Node* child : coinBatch_->getChildren())
        coins.emplace_back(child);
    for (const engine::RefPtr<engine::Node>& coin : coins) {
        engine::RefPtr<engine::Action> flight(coin->getActionByTag(kPayoutThrowTag));
        if (!flight)
            continue;
        // The last update puts the coin on its target and calls its landing. Only then is the
        // action stopped, so that it does not run on; the reference held above keeps it alive
        // until both are done.
        flight->update(1.0f);
        coin->stopActionByTag(kPayoutThrowTag);
    }
}

void EdoCoinLayer::touchBegan(const engine::Vec2& point) {
    // The machine swallows a tap that hits it, even without a delegate, so coins lying under it
    // are not collected. A hidden machine lets the tap through to the field.
    if (luckyMachineSprite_ && luckyMachineSprite_->isVisible() &&
        luckyMachineSprite_->boundingBox().containsPoint(point)) {
        if (!delegate_)
            return;
        if (income() > 0) {
            delegate_->touchedLuckyMachine();
        } else {
            delegate_->touchedLuckyMachineError();
        }
        return;
    }
    touch(point);
}

void EdoCoinLayer::showLuckyMachine() {
    if (luckyMachineSprite_)
        luckyMachineSprite_->setVisible(true);
}

void EdoCoinLayer::hiddenLuckyMachine() {
    if (luckyMachineSprite_)
        luckyMachineSprite_->setVisible(false);
}

void EdoCoinLayer::makeCoinFromMachine(long long amount) {
    if (amount == 0)
        return;
    // A payout of exactly 10000000000000 still comes out as coins; one more makes it a special
    // item, capped at kItemLimit.
    if (amount > kCoinPayoutLimit) {
        makeLuckyLotItem(MoneyMath::atMost(amount, kItemLimit));
    } else {
        factoryManager_->make(amount, true, MAKE_POINT_LUCKY_MACHINE);
    }
    makeLuckyLotMachineAction();
}

void EdoCoinLayer::makeLuckyLotItem(long long value) {
    LuckyLotItem* item = LuckyLotItem::create(value, false);
    if (!item)
        return;
    makedLuckyMachineSetoTouchDownPoint(item, createSTouchDownPoint());
}

void EdoCoinLayer::makeLuckyLotMachineAction() {
    if (luckyMachineSprite_) {
        // A bounce that begins during an earlier one starts from full size, not from the shrunken
        // scale.
        luckyMachineSprite_->setScale(1.0f);
        luckyMachineSprite_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.3f, 1.0f)));
    }
    Sound::make();
}

void EdoCoinLayer::rebuilt() {
    // Every special item saved comes back as one worth their sum.
    const long long total =
        MoneyMath::atMost(BackupFileManager::restoreEdoSpecialItemTotalValue(), kItemLimit);
    if (total <= 0)
        return;
    LuckyLotItem* item = LuckyLotItem::create(total, true);
    if (!item)
        return;
    placeResting(item, createSTouchDownPoint());
    // This item is laid down without a throw, so it is booked and put to rest here by hand.
    coinCounter_->countup(EDO_LUCKY_LOT_ITEM, true);
    item->statusStop();
}

long long EdoCoinLayer::luckyLotItemTotal() const {
    long long sum = 0;
    // Items still flying in count; a collected one on its way to the score board is paid.
    for (const engine::Node* child : coinBatch_->getChildren()) {
        if (child->getTag() != EDO_LUCKY_LOT_ITEM)
            continue;
        const auto* item = static_cast<const Money*>(child);
        if (!item->isCollected())
            sum = MoneyMath::addUpTo(sum, item->getValue(), kItemLimit);
    }
    return sum;
}

bool EdoCoinLayer::backup() {
    // Both saves run before their answers are combined; joined directly with &&, a failed field
    // save would skip the items.
    const bool field = CoinMerge::backup();
    const bool items = coinCounter_->backupLuckyLotItem(luckyLotItemTotal());
    return field && items;
}
