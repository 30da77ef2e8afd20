/*
 * Adds to the shared coin field what this farm alone does: dark matter gathers into a single
 * centre coin, and a tutorial throws coins to fixed slots. Both the throwing and the rebuilding
 * path test centerDarkMatter_ to choose between making a centre and adding to it. That pointer
 * doesn't own the coin, so it is cleared when dark matter is collected or the field is emptied.
 * Other coin types go on to CoinMerge.
 */
#include "game/play/CoinLayer.h"

#include "engine/action/CallFunc.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "game/util/AppToolBox.h"
#include "game/util/WindowUtility.h"

CoinLayer* CoinLayer::create(CoinLayerDelegate* delegate) {
    return engine::finishCreate(
        new CoinLayer(), [&](CoinLayer* layer) { return layer->initWithDelegate(delegate); });
}

void CoinLayer::maked(COIN_TYPE type) {
    Yen* coin = createYenSprite(type, false);
    if (!coin)
        return;
    engine::Vec2 target;
    if (type == COIN_DARK_MATTER && !centerDarkMatter_) {
        // The first dark matter is the centre at once and flies to the field centre.
        auto* darkMatter = static_cast<DarkMatter*>(coin);
        // Set at the throw and not at the landing, so that a second dark matter thrown meanwhile
        // takes a random target instead of becoming another centre. Counting waits for
        // checkVacuum.
        centerDarkMatter_ = darkMatter;
        darkMatter->setCenter();
        darkMatter->setCenterPoint(getFieldCenter());
        target = getFieldCenter();
    } else {
        target = createTouchDownPoint();
    }
    makedSetTouchDownPoint(coin, target);
}

void CoinLayer::makedNotAnimationDarkMatter(int count) {
    if (centerDarkMatter_) {
        centerDarkMatter_->countup(count);
    } else {
        DarkMatter* darkMatter = DarkMatter::create(true);
        // Returns before the counter is touched, so units without a sprite aren't counted.
        if (!darkMatter)
            return;
        const engine::Vec2 centre = getFieldCenter();
        placeResting(darkMatter, centre);
        darkMatter->setCenter();
        darkMatter->setCenterPoint(centre);
        darkMatter->statusStop();
        darkMatter->initCountup(count);
        centerDarkMatter_ = darkMatter;
    }
    coinCounter_->countUpDarkMatter(count);
}

void CoinLayer::checkVacuum(Money* coin) {
    if (coin->getTag() != COIN_DARK_MATTER) {
        CoinMerge::checkVacuum(coin);
        return;
    }
    // Dark matter never completes a group: it is counted and gathers in the centre.
    auto* darkMatter = static_cast<DarkMatter*>(coin);
    coinCounter_->countup(COIN_DARK_MATTER, fullComplete());
    if (darkMatter->isCenter()) {
        darkMatter->statusStop();
    } else if (centerDarkMatter_) {
        vacuumDarkMatter(centerDarkMatter_, darkMatter);
    } else {
        // Reached when the centre was collected while this coin was still in the air; the coin
        // takes over the role from where it landed.
        becomeCenter(darkMatter);
    }
}

void CoinLayer::becomeCenter(DarkMatter* coin) {
    coin->autoAdjustOn();
    coin->setCenter();
    coin->statusStop();
    coin->setCenterPoint(getFieldCenter());
    centerDarkMatter_ = coin;
}

void CoinLayer::vacuumDarkMatter(DarkMatter* centre, DarkMatter* darkMatter) {
    darkMatter->runAction(
        engine::Sequence::create(engine::MoveTo::create(kPartnerSeconds, centre->getPosition()),
                                 engine::CallFuncN::create([this](engine::Node* node) {
                                     selector_finishedVacuumDarkMatter(node);
                                 })));
}

void CoinLayer::selector_finishedVacuumDarkMatter(engine::Node* darkMatter) {
    darkMatter->removeFromParent();
    // The centre may have been collected during the move, so the member is tested afresh rather
    // than a pointer kept from the start.
    if (centerDarkMatter_) {
        centerDarkMatter_->countup();
        centerDarkMatter_->shake();
    }
}

void CoinLayer::countResting(Money* coin) {
    if (coin->getTag() == COIN_DARK_MATTER) {
        // Placed at rest, dark matter joins the centre as a unit like the rebuild's own.
        coin->removeFromParent();
        makedNotAnimationDarkMatter(1);
        return;
    }
    CoinMerge::countResting(coin);
}

void CoinLayer::collected(Money* coin) {
    if (coin->getTag() != COIN_DARK_MATTER)
        return;
    // Ends whatever the coin is still doing before touch starts its collecting flight. With the
    // pointer cleared, the next dark matter thrown becomes the new centre.
    coin->stopAllActions();
    centerDarkMatter_ = nullptr;
}

void CoinLayer::cleared() {
    // The batch has just dropped its coins, so the old pointer must not be used by the rebuild.
    centerDarkMatter_ = nullptr;
}

engine::Vec2 CoinLayer::tutorialSlotPoint(int slot, float coinWidth) const {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float g = WindowUtility::resizeWidthOnDisplayType(kTutorialGap);
    const float mid = win.width / 2;
    float x = 0;
    // Five columns around the middle serve nine slots. With a window 640 wide, coins of 60 and a
    // gap of 10, slots 1 to 4 lie at 180, 250, 390 and 460, and slot 5 at 320. A slot outside 1 to
    // 9 keeps x at 0.
    switch (slot) {
        case 1:
        case 8:
            x = mid - 2 * coinWidth - 2 * g;
            break;
        case 2:
        case 6:
            x = mid - coinWidth - g;
            break;
        case 5:
            x = mid;
            break;
        case 3:
        case 7:
            x = mid + coinWidth + g;
            break;
        case 4:
        case 9:
            x = mid + 2 * coinWidth + 2 * g;
            break;
        default:
            break;
    }
    return engine::Vec2(x, (win.height - AppToolBox::getADynamicHeight()) / 2);
}

void CoinLayer::tutorialMakeCoin(int slot) {
    Yen1* coin = Yen1::create(false);
    if (!coin)
        return;
    // The coin takes the usual throw and landing check, only with a fixed target, so no random
    // numbers are used.
    makedSetTouchDownPoint(coin, tutorialSlotPoint(slot, coin->getContentSize().width));
    makeFactoryAction();
}

bool CoinLayer::tutorialCheckZanCoin() const {
    // Coins in flight count too, and a collected coin stays in the batch until selector_gainedCoin
    // removes it, so this turns true only once the last one has arrived.
    return coinBatch_->getChildrenCount() == 0;
}
