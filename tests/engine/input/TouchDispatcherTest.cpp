/*
 * Checks who is offered a touch, who follows it and what happens when handlers change while it is
 * down. A began visits handlers by ascending priority until a claim swallows it; later phases go
 * just to those that claimed. Handlers write name, phase and touch id to a shared log, so one
 * comparison covers both order and recipients. The dispatcher keeps its state per touch id, from
 * began to ended or cancelled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Logs "<name> <phase> <touch id>" and claims when told to.
struct Handler : TouchHandler {
    Handler(std::string n, Log* l, bool c = true) : name(std::move(n)), log(l), claims(c) {}
    bool onTouchBegan(Touch* t) override {
        // The hook runs after logging and before the answer is returned, so a test can change
        // registrations in the middle of the began pass.
        note("began", t);
        if (onBegan)
            onBegan();
        return claims;
    }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override {
        note("ended", t);
        if (onEnded)
            onEnded();
    }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    void note(const char* phase, Touch* t) {
        log->push_back(name + " " + phase + " " + std::to_string(t->getId()));
    }
    std::string name;
    Log* log;
    bool claims;
    std::function<void()> onBegan;
    std::function<void()> onEnded;
};

}  // namespace

TEST(TouchDispatcher, AsksLowerPrioritiesFirstAndTheNewestOfEqualPrioritiesFirst) {
    Log log;
    Handler layer("layer", &log, false), menu("menu", &log, false), edit("edit", &log, false),
        board("board", &log, false);
    TouchDispatcher d;
    d.addTargetedHandler(&layer, 0, true);
    d.addTargetedHandler(&menu, -128, true);
    d.addTargetedHandler(&edit, -1, true);
    d.addTargetedHandler(&board, 0, true);
    // Expected order is -128, -1 and then the two zeros, with board before layer because it was
    // added later. Nobody claims, so the swallow flag has no effect and all four are asked.
    d.touchBegan(1, Vec2(5, 5));
    EXPECT_EQ(log, (Log{"menu began 1", "edit began 1", "board began 1", "layer began 1"}));
}

TEST(TouchDispatcher, ASwallowingClaimStopsTheBeganAndEveryClaimerFollowsTheTouch) {
    Log log;
    Handler passer("passer", &log, false), sharer("sharer", &log), swallower("swallower", &log),
        last("last", &log);
    TouchDispatcher d;
    // Registered in the reverse of their priorities, so the order seen must come from the numbers
    // and not from the registration.
    d.addTargetedHandler(&last, 3, true);
    d.addTargetedHandler(&swallower, 2, true);
    // Claims without swallowing, so the handler after it is still asked and both follow the touch.
    d.addTargetedHandler(&sharer, 1, false);
    // The swallow flag counts only together with a claim: this handler declines, so the touch
    // passes on.
    d.addTargetedHandler(&passer, 0, true);
    d.touchBegan(1, Vec2());
    d.touchMoved(1, Vec2(1, 1));
    d.touchEnded(1, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"passer began 1", "sharer began 1", "swallower began 1", "sharer moved 1",
                        "swallower moved 1", "sharer ended 1", "swallower ended 1"}));
    // The end of a touch also removes its record.
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

TEST(TouchDispatcher, AHandlerOffWhenTheTouchBeganNeverGetsThatTouch) {
    Log log;
    Handler layer("layer", &log);
    TouchDispatcher d;
    // The touch begins with no handler present. Joining later does not make up for the missed
    // began, so its moves and end stay unseen.
    d.touchBegan(1, Vec2());
    d.addTargetedHandler(&layer, 0, true);  // switched on before the finger lifts
    d.touchMoved(1, Vec2());
    d.touchEnded(1, Vec2());
    EXPECT_TRUE(log.empty());

    // Claimed, then switched off and on again mid-touch: the claim went with the registration.
    d.touchBegan(2, Vec2());
    // Removing a handler drops its claims on touches in progress, and adding it again does not
    // bring them back.
    d.removeHandler(&layer);
    d.touchMoved(2, Vec2());
    d.addTargetedHandler(&layer, 0, true);
    d.touchEnded(2, Vec2());
    EXPECT_EQ(log, (Log{"layer began 2"}));
}

TEST(TouchDispatcher, ACancelledTouchReachesNobodysEnd) {
    Log log;
    Handler layer("layer", &log);
    TouchDispatcher d;
    d.addTargetedHandler(&layer, 0, true);
    d.touchBegan(1, Vec2());
    d.touchBegan(2, Vec2());
    d.touchCancelled(1, Vec2());
    // Touch 1 is already gone, so this cancels only touch 2. The move and ends that follow find no
    // touch and are ignored.
    d.cancelAllTouches();
    d.touchMoved(1, Vec2());
    d.touchEnded(1, Vec2());
    d.touchEnded(2, Vec2());
    EXPECT_EQ(log,
              (Log{"layer began 1", "layer began 2", "layer cancelled 1", "layer cancelled 2"}));
}

TEST(TouchDispatcher,
     HandlersChangedDuringDispatchTakeEffectAtOnceForRemovalAndNextTouchForAdding) {
    Log log;
    Handler first("first", &log, false), second("second", &log), late("late", &log, false);
    TouchDispatcher d;
    d.addTargetedHandler(&second, 1, true);
    d.addTargetedHandler(&first, 0, true);
    first.onBegan = [&] {
        // The handler removed here is next in line for this very touch, yet must not be asked.
        d.removeHandler(&second);
        // Added during the pass, so it is not asked about the current touch, even though nobody
        // claims it.
        d.addTargetedHandler(&late, 2, true);
    };
    d.touchBegan(1, Vec2());
    EXPECT_EQ(log, (Log{"first began 1"}));

    log.clear();
    first.onBegan = nullptr;
    // Back at priority 1, between first at 0 and late at 2. It swallows touch 2, so late does not
    // hear of it.
    d.addTargetedHandler(&second, 1, true);
    second.onEnded = [&] { d.removeHandler(&second); };  // leaves from inside its own end
    d.touchBegan(2, Vec2());
    d.touchEnded(2, Vec2());
    // The second handler removed itself in its own end, so nothing swallows touch 3 and late is
    // finally asked.
    d.touchBegan(3, Vec2());
    EXPECT_EQ(log, (Log{"first began 2", "second began 2", "second ended 2", "first began 3",
                        "late began 3"}));
}

TEST(TouchDispatcher, FingersAreTrackedApartWithTheirLocations) {
    Log log;
    struct Where : TouchHandler {
        bool onTouchBegan(Touch*) override { return true; }
        // Stores a copy, so each entry keeps the locations as they were at that move.
        void onTouchMoved(Touch* t) override { seen.push_back(*t); }
        std::vector<Touch> seen;
    } where;
    TouchDispatcher d;
    d.addTargetedHandler(&where, 0, true);
    d.touchBegan(1, Vec2(10, 10));
    d.touchBegan(2, Vec2(50, 50));
    d.touchMoved(1, Vec2(12, 10));
    d.touchMoved(2, Vec2(50, 55));
    d.touchMoved(1, Vec2(15, 10));
    ASSERT_EQ(where.seen.size(), 3u);
    EXPECT_EQ(where.seen[2].getId(), 1);
    EXPECT_EQ(where.seen[2].getLocation(), Vec2(15, 10));
    // The previous location belongs to the finger: it is where touch 1 was last, not the (50, 55)
    // of touch 2 reported in between.
    EXPECT_EQ(where.seen[2].getPreviousLocation(), Vec2(12, 10));
    EXPECT_EQ(where.seen[2].getStartLocation(), Vec2(10, 10));
    EXPECT_EQ(where.seen[1].getLocation(), Vec2(50, 55));
    EXPECT_EQ(d.activeTouchCount(), 2u);
}

TEST(TouchDispatcher, AFingerReportedDownTwiceCancelsTheFirstTouch) {
    Log log;
    Handler layer("layer", &log);
    TouchDispatcher d;
    d.addTargetedHandler(&layer, 0, true);
    d.touchBegan(1, Vec2());
    // The same id goes down again without an up. The old touch is cancelled before the new one
    // begins, so the handler sees a closed sequence for each, and the end below belongs to the
    // second.
    d.touchBegan(1, Vec2());
    d.touchEnded(1, Vec2());
    EXPECT_EQ(log, (Log{"layer began 1", "layer cancelled 1", "layer began 1", "layer ended 1"}));
}
