/*
 * Drives the desktop shell with scripted dialogs that answer at once with a fixed button, over a
 * fresh store directory, so a test sees both what the player was asked and what came of the
 * answer. Answers meant for the game do not act straight away: they queue as calls, which
 * takePending hands over and the test runs by hand, as a frame would. Other effects are read from
 * the records, the posts folder and quitRequested.
 */
#include "DesktopShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/store/MGRecordIO.h"
#include "tests/support/FreshStore.h"

namespace fs = std::filesystem;

namespace {

// Answers every question with the button it is told and remembers what it was asked.
class ScriptedDialogs : public Dialogs {
public:
    explicit ScriptedDialogs(int answer) : answer_(answer) {}
    using Dialogs::ask;
    // The answer runs before ask returns, so a test can check its effect on the very next line.
    // The index is capped at the last button: with answer_ 1, a prompt of two buttons gets 1 and a
    // prompt of one button gets 0.
    void ask(Prompt prompt, Answer answer) override {
        asked.push_back(prompt.title + ": " + prompt.message);
        prompts.push_back(prompt);
        if (answer)
            answer(std::min(answer_, static_cast<int>(prompt.buttons.size()) - 1));
    }
    std::vector<std::string> asked;
    std::vector<Prompt> prompts;

private:
    int answer_;
};

struct AnsweringShell {
    explicit AnsweringShell(int answer, const std::string& dir) {
        auto scripted = std::make_unique<ScriptedDialogs>(answer);
        // The plain pointer has to be taken before the move, which leaves scripted null. Ownership
        // goes to the shell, so dialogs must not be used once shell is gone.
        dialogs = scripted.get();
        shell = std::make_unique<DesktopShell>(std::move(scripted), dir);
    }
    ScriptedDialogs* dialogs;
    std::unique_ptr<DesktopShell> shell;
};

}  // namespace

TEST(DesktopShell, AnswersThatCallTheGameWaitForTheNextFrame) {
    FreshStore store;
    AnsweringShell yes(0, store.directory());
    yes.shell->showReviewAlert();
    EXPECT_EQ(MGRecordIO::maxRecord("file_review"), 0);  // not from inside the game's own call
    auto pending = yes.shell->takePending();
    ASSERT_EQ(pending.size(), 1u);
    pending[0]();
    EXPECT_EQ(MGRecordIO::maxRecord("file_review"), 1);
    EXPECT_TRUE(yes.shell->takePending().empty());

    AnsweringShell no(1, store.directory());
    no.shell->showReviewAlert();
    no.shell->displayBead();  // "Stay"
    EXPECT_TRUE(no.shell->takePending().empty());
    EXPECT_FALSE(no.shell->quitRequested());

    yes.shell->displayBead();  // "Leave": the farm is saved, then the window closes
    for (auto& call : yes.shell->takePending())
        call();
    EXPECT_TRUE(yes.shell->quitRequested());
}

TEST(DesktopShell, ATweetPostedIsFiledAndACancelledOneIsNot) {
    FreshStore store;
    const fs::path picture = fs::path(store.directory()) / "plumvale_image.jpg";
    std::ofstream(picture, std::ios::binary) << "JPEG";

    AnsweringShell post(0, store.directory());
    post.shell->tweet("My farm makes 1万円 every 3 s", picture.string(), 1);
    ASSERT_EQ(post.dialogs->asked.size(), 1u);
    EXPECT_NE(post.dialogs->asked[0].find("My farm makes"), std::string::npos);
    // The sheet shows the screenshot itself, not its file name.
    EXPECT_EQ(post.dialogs->prompts[0].picturePath, picture.string());
    EXPECT_EQ(post.dialogs->asked[0].find(picture.string()), std::string::npos);
    EXPECT_EQ(post.dialogs->prompts[0].buttons, (std::vector<std::string>{"Post", "Cancel"}));
    // Posting and cancelling both queue exactly one call, so the count cannot tell them apart; the
    // files under posts do.
    EXPECT_EQ(post.shell->takePending().size(), 1u);  // nativePostedTweet
    EXPECT_TRUE(fs::exists(fs::path(store.directory()) / "posts/post-1.txt"));
    EXPECT_TRUE(fs::exists(fs::path(store.directory()) / "posts/post-1.jpg"));

    AnsweringShell cancel(1, store.directory());
    cancel.shell->tweet("again", picture.string(), 1);
    EXPECT_EQ(cancel.shell->takePending().size(), 1u);  // nativeCancelPostedTweet
    // Both shells share one store directory where post-1 is already taken, so a cancelled tweet
    // filed by mistake would appear as post-2.
    EXPECT_FALSE(fs::exists(fs::path(store.directory()) / "posts/post-2.txt"));
}

TEST(DesktopShell, RankingsShowTheBestTotalsAndTheUptimeCountsSuspend) {
    FreshStore store;
    AnsweringShell shell(0, store.directory());
    shell.shell->reportScore(12345678, 2);
    // A lower total for the same index must not replace the first: the ranking still shows
    // 12,345,678, not 5.
    shell.shell->reportScore(5, 2);
    shell.shell->showRankings(2);
    ASSERT_EQ(shell.dialogs->asked.size(), 1u);
    EXPECT_NE(shell.dialogs->asked[0].find("\u25B6 Zimbabwe: 12,345,678"), std::string::npos)
        << shell.dialogs->asked[0];
    EXPECT_NE(shell.dialogs->asked[0].find("Japan: no total yet"), std::string::npos);
    EXPECT_GT(shell.shell->getSystemUptime(), 0);
}

TEST(DesktopShell, ThePlayerIsToldOnceThatProgressCannotBeSaved) {
    FreshStore store;
    AnsweringShell shell(0, store.directory());
    shell.shell->cannotSave("the data directory is read-only");
    // The second call adds no prompt, so the text checked below carries the first reason,
    // "read-only".
    shell.shell->cannotSave("again");
    ASSERT_EQ(shell.dialogs->asked.size(), 1u);
    EXPECT_TRUE(shell.dialogs->prompts[0].first);  // ahead of any prompt already waiting
    EXPECT_NE(shell.dialogs->asked[0].find("cannot save"), std::string::npos);
    EXPECT_NE(shell.dialogs->asked[0].find("read-only"), std::string::npos);
}
