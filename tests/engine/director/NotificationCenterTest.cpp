/*
 * Checks that posts reach the observers registered under a name, and that the observer list may
 * change while a post is being delivered. The addresses of local ints serve as observer
 * identities; their values play no part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

using NotificationCenterTest = testsupport::EngineTest;

TEST_F(NotificationCenterTest, PostsReachTheObserversOfThatNameWithTheObject) {
    NotificationCenter& center = NotificationCenter::getInstance();
    std::vector<std::string> log;
    int a = 0, b = 0;
    Node* object = Node::create();
    center.addObserver(&a, "event_come_to_foreground",
                       [&](Ref* o) { log.push_back(o == object ? "a with object" : "a"); });
    // The same observer and name are already registered, so this call is ignored and the first
    // callback stays in place.
    center.addObserver(&a, "event_come_to_foreground", [&](Ref*) { log.push_back("twice"); });
    center.addObserver(&b, "other", [&](Ref*) { log.push_back("b"); });
    center.postNotification("event_come_to_foreground", object);
    center.postNotification("nobody listens");
    EXPECT_EQ(log, (std::vector<std::string>{"a with object"}));

    center.removeObserver(&a, "event_come_to_foreground");
    center.postNotification("event_come_to_foreground");
    center.postNotification("other");
    EXPECT_EQ(log, (std::vector<std::string>{"a with object", "b"}));
    // Removes by observer alone, whatever names it was registered under.
    center.removeAllObservers(&b);
    EXPECT_FALSE(center.isObserving(&b, "other"));
}

TEST_F(NotificationCenterTest, ObserversMayRemoveThemselvesAndOthersWhileBeingNotified) {
    NotificationCenter& center = NotificationCenter::getInstance();
    std::vector<std::string> log;
    int first = 0, second = 0, third = 0, late = 0;
    // Changes the list in the middle of a post. The callback goes on using its captures after
    // removing itself, so it must stay alive until it returns.
    center.addObserver(&first, "go", [&](Ref*) {
        log.push_back("first");
        center.removeObserver(&first, "go");
        center.removeAllObservers(&second);
        center.addObserver(&late, "go", [&](Ref*) { log.push_back("late"); });
    });
    center.addObserver(&second, "go", [&](Ref*) { log.push_back("second"); });
    center.addObserver(&third, "go", [&](Ref*) { log.push_back("third"); });
    center.postNotification("go");
    // The second observer was removed before its turn and is skipped at once, while the late one,
    // added during the post, has to wait for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    center.postNotification("go");
    // Both remaining observers run in order of registration, so the late one comes after the
    // third.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "third", "late"}));
}
