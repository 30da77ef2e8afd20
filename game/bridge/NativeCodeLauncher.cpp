/*
 * Sends the game's launcher calls to the installed Shell. Calls without a result go through the
 * local helper, which hands a lambda to forwardToShell(); the two that return a shell value fetch
 * the shell themselves and supply a default when there is none. The achievement and data methods
 * at the end never reach the shell.
 */
#include "game/bridge/NativeCodeLauncher.h"

#include "game/bridge/ShellCall.h"
#include "game/store/EndUptime.h"

namespace {

constexpr const char* kClass = "NativeCodeLauncher";

void forward(const char* method, auto call) {
    forwardToShell(kClass, method, call);
}

}  // namespace

void NativeCodeLauncher::showReviewAlert() {
    forward("showReviewAlert", [](Shell& s) { s.showReviewAlert(); });
}
void NativeCodeLauncher::showKelvoAppsAlert() {
    forward("showKelvoAppsAlert", [](Shell& s) { s.showKelvoAppsAlert(); });
}
void NativeCodeLauncher::preloadAppNotifier() {
    forward("preloadAppNotifier", [](Shell& s) { s.preloadAppNotifier(); });
}
void NativeCodeLauncher::showAppNotifier() {
    forward("showAppNotifier", [](Shell& s) { s.showAppNotifier(); });
}
void NativeCodeLauncher::showRankings(int ranking) {
    forward("showRankings", [&](Shell& s) { s.showRankings(ranking); });
}
// The arguments are captured by reference, which holds because the lambda finishes before
// forward() returns.
void NativeCodeLauncher::reportScore(int64_t score, int ranking) {
    forward("reportScore", [&](Shell& s) { s.reportScore(score, ranking); });
}
void NativeCodeLauncher::tweet(const std::string& message, const std::string& imagePath, int farm) {
    forward("tweet", [&](Shell& s) { s.tweet(message, imagePath, farm); });
}

// Forwarding carries no result back, so the shell is fetched directly. No shell and a negative
// reading, such as -5, both come out as 0, which ClockRules::judge() refuses as an uptime.
int64_t NativeCodeLauncher::getSystemUptime() {
    Shell* shell = shellFor(kClass, "getSystemUptime");
    if (!shell)
        return 0;
    const int64_t seconds = shell->getSystemUptime();
    return seconds > 0 ? seconds : 0;
}

// The shell's answer passes through EndUptime::usableBootId() before callers see it. Without a
// shell the text is empty, and ClockRules::sameBoot() then goes by the uptimes alone.
std::string NativeCodeLauncher::getBootId() {
    Shell* shell = shellFor(kClass, "getBootId");
    return shell ? EndUptime::usableBootId(shell->getBootId()) : std::string();
}

void NativeCodeLauncher::showZimbabweHelpAlert() {
    forward("showZimbabweHelpAlert", [](Shell& s) { s.showZimbabweHelpAlert(); });
}
void NativeCodeLauncher::showEdoHelpAlert() {
    forward("showEdoHelpAlert", [](Shell& s) { s.showEdoHelpAlert(); });
}
void NativeCodeLauncher::showLuckyLotMachineAlert() {
    forward("showLuckyLotMachineAlert", [](Shell& s) { s.showLuckyLotMachineAlert(); });
}
void NativeCodeLauncher::showErrorMessageLuckyMachineNotInput() {
    forward("showErrorMessageLuckyMachineNotInput",
            [](Shell& s) { s.showErrorMessageLuckyMachineNotInput(); });
}
void NativeCodeLauncher::showErrorMessageLuckyMachineNotEnoughMoney() {
    forward("showErrorMessageLuckyMachineNotEnoughMoney",
            [](Shell& s) { s.showErrorMessageLuckyMachineNotEnoughMoney(); });
}
void NativeCodeLauncher::showMarket() {
    forward("showMarket", [](Shell& s) { s.showMarket(); });
}
void NativeCodeLauncher::showApps() {
    forward("showApps", [](Shell& s) { s.showApps(); });
}

void NativeCodeLauncher::reportAchievement(const std::string&, float) {}
void NativeCodeLauncher::checkCompletedAchievement() {}

// The argument is ignored, so text passed here cannot be recovered from the result.
std::string NativeCodeLauncher::encData(const std::string&) {
    return {};
}
std::string NativeCodeLauncher::decData(const std::string&) {
    return {};
}
