#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "PostsFolder.h"
#include "Rankings.h"
#include "game/bridge/Shell.h"

// The platform shell of the desktop game: prompts and alerts as boards inside the window, a local
// leaderboard, a tweet sheet that files the post in the data directory, the advert calls
// accepted (the window draws a quiet band where the banner goes) and the uptime from
// CLOCK_BOOTTIME. Answers that call back into the game (review yes, posted tweet, exit) are
// queued and run by the host before the next frame, never from inside the game's own call.
class DesktopShell : public Shell {
public:
    DesktopShell(std::unique_ptr<Dialogs> dialogs, const std::string& dataDir);

    // The calls back into the game waiting for the next frame, leaving the queue empty.
    std::vector<std::function<void()>> takePending();
    // The player chose to leave through the exit prompt.
    bool quitRequested() const { return quitRequested_; }
    // The advert band's state, for the window to draw.
    bool bannerShown() const { return bannerShown_; }

    Dialogs& dialogs() { return *dialogs_; }
    Rankings& rankings() { return rankings_; }

    // The records cannot be saved (read-only or kept in memory): the player is told once, at
    // the next frame, that progress made now will be lost.
    void cannotSave(const std::string& reason);

    // Seconds since boot, counting suspend; 0 when the clock cannot be read.
    static int64_t bootTimeSeconds();

    void showReviewAlert() override;
    void showKelvoAppsAlert() override;
    void preloadAppNotifier() override;
    void showAppNotifier() override;
    void showRankings(int ranking) override;
    void reportScore(int64_t score, int ranking) override;
    void tweet(const std::string& message, const std::string& imagePath, int farm) override;
    int64_t getSystemUptime() override;
    // The kernel's boot id: one value per boot of the machine.
    std::string getBootId() override;
    void showZimbabweHelpAlert() override;
    void showEdoHelpAlert() override;
    void showLuckyLotMachineAlert() override;
    void showErrorMessageLuckyMachineNotInput() override;
    void showErrorMessageLuckyMachineNotEnoughMoney() override;
    void showMarket() override;
    void showApps() override;

    void initADynamic() override;
    void initAst() override;
    void initBead() override;
    void notificationConversionAst() override;
    void displayAst() override;
    void nonDisplayAst() override;
    void displayBead() override;
    void displayADynamic(bool show) override;
    void displayAstForResult() override;

private:
    void later(std::function<void()> call) { pending_.push_back(std::move(call)); }

    std::unique_ptr<Dialogs> dialogs_;
    Rankings rankings_;
    PostsFolder posts_;
    std::vector<std::function<void()>> pending_;
    bool notifierReady_ = false;
    bool bannerShown_ = false;
    bool quitRequested_ = false;
    bool toldCannotSave_ = false;
};
