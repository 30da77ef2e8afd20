#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/bridge/Shell.h"

// A shell that keeps every call with its arguments, in order, and answers the uptime from a
// value the owner sets: the simulator's shell and the tests' witness. Uptime reads are counted
// rather than listed, since the clock asks for it many times a frame.
class RecordingShell : public Shell {
public:
    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        bool operator==(const Call&) const = default;
    };

    void setUptime(int64_t seconds) { uptime_ = seconds; }
    int64_t uptime() const { return uptime_; }
    int uptimeReads() const { return uptimeReads_; }
    // The boot identity the shell reports (empty: none); read like the uptime, not listed.
    void setBootId(std::string id) { bootId_ = std::move(id); }
    const std::string& bootId() const { return bootId_; }

    const std::vector<Call>& calls() const { return calls_; }
    // The calls so far, leaving the list empty (the simulator's "since the last state").
    std::vector<Call> takeCalls();
    // The names of the calls so far, in order.
    std::vector<std::string> callNames() const;
    void clear() { calls_.clear(); }

    void showReviewAlert() override;
    void showKelvoAppsAlert() override;
    void preloadAppNotifier() override;
    void showAppNotifier() override;
    void showRankings(int ranking) override;
    void reportScore(int64_t score, int ranking) override;
    void tweet(const std::string& message, const std::string& imagePath, int farm) override;
    int64_t getSystemUptime() override;
    std::string getBootId() override { return bootId_; }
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
    void record(const char* name, std::vector<std::string> arguments = {});

    std::vector<Call> calls_;
    int64_t uptime_ = 0;
    int uptimeReads_ = 0;
    std::string bootId_;
};
