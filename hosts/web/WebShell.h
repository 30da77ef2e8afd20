#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/bridge/Shell.h"

// The shell of the web page: every operation goes to the page's script (PlumvalePage.shell in
// page/plumvale.js), which draws prompts in the page, keeps the rankings in the browser, shares a
// tweet through Web Share or a link and shows the advert strip. The page's answers (a review
// agreed, a tweet posted or dismissed, leaving) are queued and run at the next frame, on the
// frame's side, as every shell call into the game must.
class WebShell final : public Shell {
public:
    // What the page's answers call in the game; the host wires them to the native entry points.
    struct Answers {
        std::function<void()> reviewYes;
        std::function<void()> tweetPosted;
        std::function<void()> tweetCancelled;
        std::function<void()> leave;
    };
    explicit WebShell(Answers answers);
    ~WebShell() override;
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // The shell the page's answers reach (the one constructed last); null when none.
    static WebShell* current();
    // The page answered (a PageEvent::ShellAnswer): 0 review agreed, 1 tweet posted, 2 tweet
    // dismissed, 3 leave.
    void answer(int what);
    // The answers queued since the last call.
    std::vector<std::function<void()>> takePending();

    // The store cannot save: told once, in the page.
    void cannotSave(const std::string& reason);

    void showReviewAlert() override;
    void showKelvoAppsAlert() override;
    void preloadAppNotifier() override;
    void showAppNotifier() override;
    void showRankings(int ranking) override;
    void reportScore(int64_t score, int ranking) override;
    void tweet(const std::string& message, const std::string& imagePath, int farm) override;
    // Seconds from the page's clock (performance.now()) on top of what earlier pages of this
    // browser counted: monotonic across reloads, though the time between pages is not counted.
    int64_t getSystemUptime() override;
    void showZimbabweHelpAlert() override;
    void showEdoHelpAlert() override;
    void showLuckyLotMachineAlert() override;
    void showErrorMessageLuckyMachineNotInput() override;
    void showErrorMessageLuckyMachineNotEnoughMoney() override;
    void showMarket() override;
    void showApps() override;
    void initADynamic() override;
    void initAst() override {}
    void initBead() override {}
    void notificationConversionAst() override {}
    void displayAst() override {}
    void nonDisplayAst() override {}
    void displayBead() override;
    void displayADynamic(bool show) override;
    void displayAstForResult() override {}

private:
    Answers answers_;
    std::vector<std::function<void()>> pending_;
    bool toldCannotSave_ = false;
};
