#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"

using namespace engine;

// No fixture and no drain on purpose: the test main releases what a test leaves in the pool and
// tears the director down, so a suite run alone under LeakSanitizer stays clean.
TEST(PoolAtExit, ObjectsLeftInThePoolAreReleasedWhenTheTestsEnd) {
    Node* parent = Node::create();
    parent->addChild(Node::create());
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(parent));
}
