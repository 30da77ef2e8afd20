/*
 * Checks manual reference counts, the autorelease pool, the RefPtr wrapper, affine transforms and
 * the log sink. The counting tests use objects that add to an int outside themselves when
 * destroyed, so a death can be seen without touching freed memory.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

struct Probe : Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    // The count is now 2: the creation reference, which the pool will give up, and this one.
    kept->retain();
    auto* dropped = new Probe(&deaths);
    dropped->autorelease();
    EXPECT_EQ(deaths, 0);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    int deaths = 0;
    struct Chain : Probe {
        using Probe::Probe;
        // Runs inside the drain and puts a new object into the pool while it is being emptied.
        ~Chain() override {
            auto* next = new Probe(deaths_);
            next->autorelease();
        }
    };
    (new Chain(&deaths))->autorelease();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
    // The drain handles what was in the pool when it began and does not loop until empty, so the
    // successor is still waiting.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 2);
}

TEST(RefPtr, RetainsAndReleasesAcrossCopyMoveAndReset) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    {
        RefPtr<Probe> a(p);
        EXPECT_EQ(p->getReferenceCount(), 2u);
        RefPtr<Probe> b = a;
        EXPECT_EQ(p->getReferenceCount(), 3u);
        // A move passes the reference on without changing the count, and leaves b empty.
        RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(p->getReferenceCount(), 3u);
        c = a;  // same object: no change
        EXPECT_EQ(p->getReferenceCount(), 3u);
        c.reset();
        EXPECT_EQ(p->getReferenceCount(), 2u);
    }
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Geometry, TransformComposesInvertsAndBoundsRects) {
    // Scaling is applied first: (1, 1) becomes (2, 3) and then (12, 23). The reverse order would
    // give (22, 63).
    AffineTransform t = AffineTransform::scaling(2, 3).then(AffineTransform::translation(10, 20));
    EXPECT_EQ(t.apply({1, 1}), Vec2(12, 23));
    Vec2 back = t.inverted().apply({12, 23});
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    // The corners (0, 0) and (5, 5) map to (10, 20) and (20, 35), hence a size of 10 by 15.
    EXPECT_EQ(t.applyToRect(Rect(0, 0, 5, 5)), Rect(10, 20, 10, 15));
    // The far edges belong to the rect.
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint({10, 10}));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint({10.01f, 5}));
}

TEST(Log, SinkReceivesPriorityTagAndFormattedText) {
    std::string got;
    LogPriority prio{};
    setLogSink([&](LogPriority p, std::string_view tag, std::string_view msg) {
        prio = p;
        got = std::string(tag) + ":" + std::string(msg);
    });
    ENGINE_LOGD("VeskExt", "Failed to find class of %s", "a/b/C");
    // The sink refers to locals of this test, so it is removed before they go out of scope.
    setLogSink({});
    EXPECT_EQ(prio, LogPriority::Debug);
    EXPECT_EQ(got, "VeskExt:Failed to find class of a/b/C");
}
