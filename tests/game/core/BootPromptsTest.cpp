/*
 * Plays launches against a stored boot count and checks which prompts reach the recording shell.
 * countUp raises and saves the count, then act turns it into prompts, moves a second stored
 * counter on and sets the object's own count back to zero. The order matters: act without a
 * countUp before it prompts nothing.
 */
#include "game/core/BootPrompts.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/bridge/RecordingShell.h"
#include "game/bridge/Shell.h"
#include "game/store/MGRecordIO.h"
#include "tests/support/FreshStore.h"

namespace {

class BootPromptsTest : public ::testing::Test {
protected:
    // GoogleTest builds the members before SetUp and destroys them after TearDown, so the shell is
    // installed only while it exists.
    void SetUp() override { Shell::install(&shell_); }
    void TearDown() override { Shell::install(nullptr); }

    FreshStore store_;
    RecordingShell shell_;
};

// Two stored counters choose the prompts. A stored 2 becomes 3 and asks for a review, setting the
// second counter to 99. A stored 9 with a second counter of 2 raises that to 3 and asks for a
// review too; with 5 it becomes 6 and shows the other apps instead.
TEST_F(BootPromptsTest, TheStoredCountDecidesThePromptsOfThisLaunch) {
    struct Boot {
        int storedCount;
        int storedSecond;
        std::vector<std::string> prompts;
        int second;  // the second counter afterwards
    };
    const std::string notifier = "showAppNotifier";
    const std::string review = "showReviewAlert";
    const std::string others = "showKelvoAppsAlert";
    // Boot 2 offers no review yet (and has not reached it); boot 3 does.
    for (const Boot& b :
         {Boot{0, 0, {notifier}, 0}, Boot{1, 0, {notifier}, 0}, Boot{2, 0, {notifier, review}, 99},
          Boot{5, 99, {notifier, others}, 99}, Boot{6, 99, {notifier}, 100},
          // Installs counted past 3 before the second counter existed.
          Boot{9, 2, {notifier, review}, 3}, Boot{9, 5, {notifier, others}, 6},
          Boot{INT_MAX, INT_MAX, {notifier}, INT_MAX}}) {
        // The cases share one store, so both counters are written again each time, even to a lower
        // value than the last case left.
        ASSERT_TRUE(MGRecordIO::write("file_boot_count", b.storedCount));
        ASSERT_TRUE(MGRecordIO::write("file_boot_count_second", b.storedSecond));
        shell_.clear();
        BootPrompts prompts;
        prompts.countUp();
        // The count stops at INT_MAX; adding 1 there would overflow a signed int.
        const int counted = b.storedCount == INT_MAX ? INT_MAX : b.storedCount + 1;
        EXPECT_EQ(prompts.count(), counted) << b.storedCount;
        EXPECT_EQ(MGRecordIO::maxRecord("file_boot_count"), counted);
        prompts.act();
        EXPECT_EQ(prompts.count(), 0);
        EXPECT_EQ(shell_.callNames(), b.prompts) << b.storedCount;
        EXPECT_EQ(MGRecordIO::maxRecord("file_boot_count_second"), b.second) << b.storedCount;
        // act has already zeroed count(), so this answer can't come from it.
        EXPECT_EQ(BootPrompts::finishedReviewAlert(), counted > 2);
    }
}

TEST_F(BootPromptsTest, WithoutACountNothingIsPromptedAndOnlyTheOwnersCounterIsActive) {
    EXPECT_EQ(BootPrompts::active(), nullptr);
    {
        BootPrompts prompts;
        EXPECT_EQ(BootPrompts::active(), &prompts);
        prompts.act();
        EXPECT_TRUE(shell_.calls().empty());
        {
            // A newer object takes over as the active one while the older still lives.
            BootPrompts next;
            EXPECT_EQ(BootPrompts::active(), &next);
        }
    }
    EXPECT_EQ(BootPrompts::active(), nullptr);
    EXPECT_FALSE(BootPrompts::finishedReviewAlert());
}

}  // namespace
