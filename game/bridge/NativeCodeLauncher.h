#pragma once

#include <cstdint>
#include <string>

// The game's calls into the platform shell's launcher class. Each forwards to the installed
// Shell; with none installed the call is skipped and logged under "VeskExt".
class NativeCodeLauncher {
public:
    static void showReviewAlert();
    static void showKelvoAppsAlert();
    static void preloadAppNotifier();
    static void showAppNotifier();
    static void showRankings(int ranking);
    static void reportScore(int64_t score, int ranking);
    static void tweet(const std::string& message, const std::string& imagePath, int farm);
    // Device uptime in whole seconds, 64-bit end to end; 0 when unavailable (a negative reading
    // is none too).
    static int64_t getSystemUptime();
    // This boot's identity as the shell tells it, when it is a usable one; empty otherwise.
    static std::string getBootId();
    static void showZimbabweHelpAlert();
    static void showEdoHelpAlert();
    static void showLuckyLotMachineAlert();
    static void showErrorMessageLuckyMachineNotInput();
    static void showErrorMessageLuckyMachineNotEnoughMoney();
    static void showMarket();
    static void showApps();

    // Achievements are not offered: these reach no shell method.
    static void reportAchievement(const std::string& name, float progress);
    static void checkCompletedAchievement();
    // No data is sealed by the shell: both answer empty text.
    static std::string encData(const std::string& text);
    static std::string decData(const std::string& text);
};
