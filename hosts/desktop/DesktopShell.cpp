/*
 * Answers the game's platform calls by handing prompts to Dialogs, totals to Rankings and posts to
 * PostsFolder. Asking returns no answer to the caller: the player's choice arrives in a handler as
 * a button index, and a handler that must call the game puts that call in pending_ through
 * later(). The host collects the queue with takePending() and also reads two flags set here, one
 * for the advert band and one for leaving.
 */
#include "DesktopShell.h"

#include <time.h>

#include <filesystem>
#include <fstream>

#include "HostInputs.h"
#include "engine/base/Log.h"
#include "game/app/NativeEntryPoints.h"

namespace {

constexpr const char* kTag = "desktop";
constexpr const char* kTitle = "Plumvale";

// A number outside 1 to 3 still gets a readable label, such as "farm 7", so callers need not check
// the range first.
std::string farmName(int farm) {
    switch (farm) {
        case 1:
            return "Japan";
        case 2:
            return "Zimbabwe";
        case 3:
            return "Edo";
        default:
            return "farm " + std::to_string(farm);
    }
}

// 1234567 -> "1,234,567": totals reach nineteen digits.
std::string grouped(int64_t value) {
    // Working on the text avoids negating the value, which would overflow for the lowest int64_t.
    const std::string digits = std::to_string(value);
    const size_t first = digits[0] == '-' ? 1 : 0;
    std::string out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three:
        // "1234567" gets one at i = 1 (six left) and i = 4 (three left). The test against first
        // keeps "-123456" from becoming "-,123,456".
        if (i > first && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

DesktopShell::DesktopShell(std::unique_ptr<Dialogs> dialogs, const std::string& dataDir)
    : dialogs_(std::move(dialogs)),
      rankings_((std::filesystem::path(dataDir) / "rankings.sqlite").string()),
      posts_(dataDir) {}

std::vector<std::function<void()>> DesktopShell::takePending() {
    std::vector<std::function<void()>> calls;
    // The swap empties pending_ before any call runs, so a call that queues another adds to the
    // next batch and not to the vector being walked.
    calls.swap(pending_);
    return calls;
}

int64_t DesktopShell::bootTimeSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    return static_cast<int64_t>(now.tv_sec);
}

// The game's uptime comes through HostInputs, not straight from bootTimeSeconds().
int64_t DesktopShell::getSystemUptime() {
    return HostInputs::uptime();
}

std::string DesktopShell::getBootId() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    // If the file cannot be opened the read fails and the id stays empty.
    std::getline(file, id);
    return id;
}

void DesktopShell::cannotSave(const std::string& reason) {
    if (toldCannotSave_)
        return;
    // Set before asking, so a second call is dropped even if its reason differs.
    toldCannotSave_ = true;
    // Before any other prompt: a player told after agreeing to something would feel tricked.
    dialogs_->ask(Prompt{kTitle,
                         "Plumvale cannot save your farm, so progress made now will be lost "
                         "when the game closes.\n\n(" +
                             reason + ")",
                         {"OK"},
                         {},
                         true},
                  nullptr);
}

void DesktopShell::showReviewAlert() {
    dialogs_->ask(kTitle, "Enjoying Plumvale? Would you take a moment to review it?",
                  {"Review now", "Not now"}, [this](int answer) {
                      // The answer is the button's position in the list, so reordering the labels
                      // means changing this test too.
                      if (answer == 0)
                          later([] { native::nativeReviewYes(); });
                  });
}

void DesktopShell::showKelvoAppsAlert() {
    dialogs_->tell(kTitle, "More games from the makers of Plumvale are on their way.");
}

void DesktopShell::preloadAppNotifier() {
    notifierReady_ = true;
}

void DesktopShell::showAppNotifier() {
    // The phone's notifier shows news from the maker; the desktop build has none to fetch, so
    // it only notes the call.
    ENGINE_LOGI(kTag, "app notifier (%s): no news", notifierReady_ ? "prepared" : "not prepared");
}

void DesktopShell::showRankings(int ranking) {
    std::string text;
    for (int farm = 1; farm <= 3; ++farm) {
        const auto best = rankings_.best(farm);
        if (farm > 1)
            text += "\n";
        // The marker goes on the farm asked for; a ranking outside 1 to 3 marks none. A stored
        // total of 0 prints as "0", apart from a farm with no total.
        text += (farm == ranking ? "\u25B6 " : "") + farmName(farm) + ": " +
                (best ? grouped(*best) : std::string("no total yet"));
    }
    dialogs_->tell("Best totals", text);
}

void DesktopShell::reportScore(int64_t score, int ranking) {
    if (!rankings_.report(ranking, score))
        ENGINE_LOGW(kTag, "the %s total was not kept", farmName(ranking).c_str());
}

void DesktopShell::tweet(const std::string& message, const std::string& imagePath, int farm) {
    Prompt sheet{"Post to Twitter",
                 message + "\n\n" + farmName(farm) + " farm",
                 {"Post", "Cancel"},
                 imagePath,
                 false};
    // The message and path are captured by value because the caller's strings may be gone when the
    // player answers.
    dialogs_->ask(std::move(sheet), [this, message, imagePath](int answer) {
        // The post is kept only after "Post" is chosen. An empty result from keep() takes the
        // cancel branch, so each answer queues exactly one of the two native calls.
        if (answer == 0 && !posts_.keep(message, imagePath).empty()) {
            later([] { native::nativePostedTweet(); });
        } else {
            later([] { native::nativeCancelPostedTweet(); });
        }
    });
}

// The amount is plain text here, not read from the game's rules, so the two must be kept in step
// by hand.
void DesktopShell::showZimbabweHelpAlert() {
    dialogs_->tell(kTitle,
                   "The Zimbabwe farm opens when the Japan farm's total reaches "
                   "10,000,000,000,000,000 yen.");
}

void DesktopShell::showEdoHelpAlert() {
    dialogs_->tell(kTitle,
                   "The Edo farm opens when the Zimbabwe farm's total reaches "
                   "10,000,000,000,000,000 Zimbabwe dollars.");
}

void DesktopShell::showLuckyLotMachineAlert() {
    dialogs_->tell(kTitle, "The lucky lot machine opens once your farm produces money.");
}

void DesktopShell::showErrorMessageLuckyMachineNotInput() {
    dialogs_->tell(kTitle, "Enter how much you bet.");
}

void DesktopShell::showErrorMessageLuckyMachineNotEnoughMoney() {
    dialogs_->tell(kTitle, "You do not have that much money.");
}

void DesktopShell::showMarket() {
    dialogs_->tell(kTitle, "Thank you for reviewing Plumvale!");
}

void DesktopShell::showApps() {
    showKelvoAppsAlert();
}

// Turns the band on at once, without waiting for displayADynamic(), which later overwrites the
// same flag.
void DesktopShell::initADynamic() {
    bannerShown_ = true;
}

// Nothing to prepare, since displayAst() and nonDisplayAst() only write to the log.
void DesktopShell::initAst() {}

void DesktopShell::initBead() {}

void DesktopShell::notificationConversionAst() {}

void DesktopShell::displayAst() {
    ENGINE_LOGD(kTag, "shop advert shown");
}

void DesktopShell::nonDisplayAst() {
    ENGINE_LOGD(kTag, "shop advert hidden");
}

void DesktopShell::displayBead() {
    dialogs_->ask(kTitle, "Leave Plumvale?", {"Leave", "Stay"}, [this](int answer) {
        if (answer == 0) {
            // Both steps share one queued call so that the native exit call has returned before
            // quitRequested() turns true. "Stay" queues nothing.
            later([this] {
                native::nativeBeadExitBackup();
                quitRequested_ = true;
            });
        }
    });
}

void DesktopShell::displayADynamic(bool show) {
    bannerShown_ = show;
}

void DesktopShell::displayAstForResult() {}
