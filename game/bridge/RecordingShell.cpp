/*
 * Stands in for a platform shell by writing calls down instead of performing them. The show,
 * report, tweet and advertising methods all go through record(), which appends the method name and
 * its arguments as text to one list, so the list keeps the calling order. Uptime and boot id are
 * answered from stored values and stay out of the list.
 */
#include "game/bridge/RecordingShell.h"

#include <utility>

// Taking the arguments by value lets them be moved into the new entry.
void RecordingShell::record(const char* name, std::vector<std::string> arguments) {
    calls_.push_back(Call{name, std::move(arguments)});
}

// std::exchange moves the list out and leaves an empty one, so no call is handed over twice.
std::vector<RecordingShell::Call> RecordingShell::takeCalls() {
    return std::exchange(calls_, {});
}

std::vector<std::string> RecordingShell::callNames() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const Call& call : calls_)
        names.push_back(call.name);
    return names;
}

// A read raises the counter but does not advance the uptime, which stays as last set.
int64_t RecordingShell::getSystemUptime() {
    ++uptimeReads_;
    return uptime_;
}

void RecordingShell::showReviewAlert() {
    record("showReviewAlert");
}
void RecordingShell::showKelvoAppsAlert() {
    record("showKelvoAppsAlert");
}
void RecordingShell::preloadAppNotifier() {
    record("preloadAppNotifier");
}
void RecordingShell::showAppNotifier() {
    record("showAppNotifier");
}
// Numbers are kept as decimal text, so ranking 2 must be compared as the string "2".
void RecordingShell::showRankings(int ranking) {
    record("showRankings", {std::to_string(ranking)});
}
void RecordingShell::reportScore(int64_t score, int ranking) {
    record("reportScore", {std::to_string(score), std::to_string(ranking)});
}
void RecordingShell::tweet(const std::string& message, const std::string& imagePath, int farm) {
    record("tweet", {message, imagePath, std::to_string(farm)});
}
void RecordingShell::showZimbabweHelpAlert() {
    record("showZimbabweHelpAlert");
}
void RecordingShell::showEdoHelpAlert() {
    record("showEdoHelpAlert");
}
void RecordingShell::showLuckyLotMachineAlert() {
    record("showLuckyLotMachineAlert");
}
void RecordingShell::showErrorMessageLuckyMachineNotInput() {
    record("showErrorMessageLuckyMachineNotInput");
}
void RecordingShell::showErrorMessageLuckyMachineNotEnoughMoney() {
    record("showErrorMessageLuckyMachineNotEnoughMoney");
}
void RecordingShell::showMarket() {
    record("showMarket");
}
void RecordingShell::showApps() {
    record("showApps");
}

void RecordingShell::initADynamic() {
    record("initADynamic");
}
void RecordingShell::initAst() {
    record("initAst");
}
void RecordingShell::initBead() {
    record("initBead");
}
void RecordingShell::notificationConversionAst() {
    record("notificationConversionAst");
}
void RecordingShell::displayAst() {
    record("displayAst");
}
void RecordingShell::nonDisplayAst() {
    record("nonDisplayAst");
}
void RecordingShell::displayBead() {
    record("displayBead");
}
// The flag is spelled out, since std::to_string(true) would record "1".
void RecordingShell::displayADynamic(bool show) {
    record("displayADynamic", {show ? "true" : "false"});
}
void RecordingShell::displayAstForResult() {
    record("displayAstForResult");
}
