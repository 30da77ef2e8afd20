/*
 * Checks that one press of the back key visits the registered receivers in order, and that they
 * may change the registrations during delivery. Receivers are held as plain pointers to stack
 * objects, and each logs its name when called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"

using namespace engine;

namespace {

struct Receiver : BackKeyReceiver {
    Receiver(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void keyBackClicked() override {
        log->push_back(name);
        // The hook is optional, and calling an empty std::function would throw.
        if (then)
            then();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> then;
};

}  // namespace

TEST(KeyDispatcher, TheBackKeyGoesToEveryRegisteredReceiverInOrder) {
    std::vector<std::string> log;
    Receiver scene("scene", &log), board("board", &log), gone("gone", &log);
    KeyDispatcher keys;
    keys.addReceiver(&scene);
    keys.addReceiver(&gone);
    keys.addReceiver(&board);
    // A second registration changes nothing: the scene keeps its first place and is called once.
    keys.addReceiver(&scene);  // once only
    keys.removeReceiver(&gone);
    keys.dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "board"}));
}

TEST(KeyDispatcher, AReceiverHandingTheKeyOverDuringDeliveryIsSafe) {
    // The open board closes on the key and gives it back to the scene: the scene must not see
    // this same press.
    std::vector<std::string> log;
    Receiver board("board", &log), scene("scene", &log), other("other", &log);
    KeyDispatcher keys;
    keys.addReceiver(&board);
    keys.addReceiver(&other);
    // Runs while the first press is being delivered. The other receiver is removed before its
    // turn, so it must not be called, and the scene joins too late for this press.
    board.then = [&] {
        keys.removeReceiver(&board);
        keys.removeReceiver(&other);
        keys.addReceiver(&scene);
    };
    keys.dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"board"}));
    // By the second press the scene is the sole receiver left.
    keys.dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"board", "scene"}));
}
