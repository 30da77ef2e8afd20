/*
 * Carries the game's shell calls to the page's script and the player's replies back. Outgoing
 * calls return without a reply; a question takes along a number, which the page sends back later
 * as an event. answer() turns that number into one of the host's callbacks and only queues it, and
 * the host collects the queue with takePending() and runs it inside its own event pass.
 */
#include "WebShell.h"

#include <emscripten.h>

// The page's side: PlumvalePage.shell (page/plumvale.js). Texts are the game's own, as the
// desktop shell shows them.
EM_JS(void, page_tell, (const char* title, const char* text),
      { PlumvalePage.shell.tell(UTF8ToString(title), UTF8ToString(text)); });
// answerOnYes is the number meant for answer() when the player agrees; no number is passed for
// declining. UTF8ToString copies the texts during the call, so callers may pass temporary strings.
EM_JS(void, page_ask,
      (const char* title, const char* text, const char* yes, const char* no, int answerOnYes), {
          PlumvalePage.shell.ask(UTF8ToString(title), UTF8ToString(text), UTF8ToString(yes),
                                 UTF8ToString(no), answerOnYes);
      });
EM_JS(void, page_report_score, (const char* score, int farm),
      { PlumvalePage.shell.reportScore(UTF8ToString(score), farm); });
EM_JS(void, page_show_rankings, (int farm), { PlumvalePage.shell.showRankings(farm); });
EM_JS(void, page_share, (const char* message, const char* imagePath, int farm),
      { PlumvalePage.shell.share(UTF8ToString(message), UTF8ToString(imagePath), farm); });
EM_JS(double, page_uptime_seconds, (), { return PlumvalePage.uptimeSeconds(); });
EM_JS(void, page_advert_strip, (int show), { PlumvalePage.shell.advertStrip(!!show); });

namespace {

constexpr const char* kTitle = "Plumvale";
WebShell* currentShell = nullptr;

}  // namespace

WebShell::WebShell(Answers answers) : answers_(std::move(answers)) {
    currentShell = this;
}

WebShell::~WebShell() {
    // A newer shell may have taken the pointer already; destroying the older one must not clear
    // it.
    if (currentShell == this)
        currentShell = nullptr;
}

WebShell* WebShell::current() {
    return currentShell;
}

void WebShell::answer(int what) {
    const std::function<void()>* call = nullptr;
    switch (what) {
        case 0:
            call = &answers_.reviewYes;
            break;
        case 1:
            call = &answers_.tweetPosted;
            break;
        case 2:
            call = &answers_.tweetCancelled;
            break;
        case 3:
            call = &answers_.leave;
            break;
        default:
            return;
    }
    // A callback left empty is dropped here, as calling an empty std::function throws. For
    // example, displayBead() asks with 3, and answer(3) queues a copy of leave.
    if (*call)
        pending_.push_back(*call);
}

std::vector<std::function<void()>> WebShell::takePending() {
    std::vector<std::function<void()>> calls;
    // The swap empties pending_ before the calls run, so an answer queued by one of them waits for
    // the next take.
    calls.swap(pending_);
    return calls;
}

void WebShell::cannotSave(const std::string& reason) {
    if (toldCannotSave_)
        return;
    // Not lowered again, so a later failure stays silent for this shell's lifetime, even with
    // another reason.
    toldCannotSave_ = true;
    page_tell(kTitle, ("Plumvale cannot save your farm, so progress made now will be lost "
                       "when the page closes.\n\n(" +
                       reason + ")")
                          .c_str());
}

void WebShell::showReviewAlert() {
    page_ask(kTitle, "Enjoying Plumvale? Would you take a moment to review it?", "Review now",
             "Not now", 0);
}

void WebShell::showKelvoAppsAlert() {
    page_tell(kTitle, "More games from the makers of Plumvale are on their way.");
}

void WebShell::preloadAppNotifier() {}

void WebShell::showAppNotifier() {}

void WebShell::showRankings(int ranking) {
    page_show_rankings(ranking);
}

void WebShell::reportScore(int64_t score, int ranking) {
    // As decimal text: totals reach nineteen digits, past what a JS number holds exactly.
    page_report_score(std::to_string(score).c_str(), ranking);
}

// Whether the tweet was posted or dismissed comes later, as answer 1 or 2; only the picture's path
// is passed, not its pixels.
void WebShell::tweet(const std::string& message, const std::string& imagePath, int farm) {
    page_share(message.c_str(), imagePath.c_str(), farm);
}

// The cast drops the fraction before 1 is added: 0.9 s gives 1 and 59.7 s gives 60.
int64_t WebShell::getSystemUptime() {
    // Counted from 1: 0 is "the shell cannot tell", and a fresh browser's first page starts its
    // clock at 0, which left a first launch unable to go online in its first second.
    return 1 + static_cast<int64_t>(page_uptime_seconds());
}

void WebShell::showZimbabweHelpAlert() {
    // The amount is literal text, here and in showEdoHelpAlert(), so it does not follow a change
    // to the game's own rule.
    page_tell(kTitle,
              "The Zimbabwe farm opens when the Japan farm's total reaches "
              "10,000,000,000,000,000 yen.");
}

void WebShell::showEdoHelpAlert() {
    page_tell(kTitle,
              "The Edo farm opens when the Zimbabwe farm's total reaches "
              "10,000,000,000,000,000 Zimbabwe dollars.");
}

void WebShell::showLuckyLotMachineAlert() {
    page_tell(kTitle, "The lucky lot machine opens once your farm produces money.");
}

void WebShell::showErrorMessageLuckyMachineNotInput() {
    page_tell(kTitle, "Enter how much you bet.");
}

void WebShell::showErrorMessageLuckyMachineNotEnoughMoney() {
    page_tell(kTitle, "You do not have that much money.");
}

void WebShell::showMarket() {
    page_tell(kTitle, "Thank you for reviewing Plumvale!");
}

void WebShell::showApps() {
    showKelvoAppsAlert();
}

void WebShell::initADynamic() {
    page_advert_strip(1);
}

void WebShell::displayBead() {
    page_ask(kTitle, "Leave Plumvale?", "Leave", "Stay", 3);
}

void WebShell::displayADynamic(bool show) {
    page_advert_strip(show ? 1 : 0);
}
