/*
 * Checks that constructing an application makes it the global instance and that destroying it
 * clears that pointer again. The hooks are called through the base class and their effects read
 * from the derived object.
 */
#include <gtest/gtest.h>

#include "engine/director/Application.h"

using namespace engine;

namespace {

struct Game : Application {
    // The assignment both records the launch and supplies the return value true.
    bool applicationDidFinishLaunching() override { return launched = true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    bool launched = false;
    int background = 0, foreground = 0;
};

}  // namespace

TEST(Application, TheConstructedApplicationIsTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        Game game;
        ASSERT_EQ(Application::getInstance(), &game);
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
        Application::getInstance()->applicationDidEnterBackground();
        Application::getInstance()->applicationWillEnterForeground();
        EXPECT_TRUE(game.launched);
        EXPECT_EQ(game.background, 1);
        EXPECT_EQ(game.foreground, 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
