#pragma once

#include <cstdint>
#include <string>

// The platform shell behind the bridge classes: one operation per shell method the game calls.
// Each host installs its own at start (desktop, simulator, later JNI); a JNI shell looks the
// class and method up per call and logs its own lookup failures under "VeskExt".
class Shell {
public:
    virtual ~Shell() = default;

    // Installs the shell the bridge forwards to (not owned; nullptr uninstalls).
    static void install(Shell* shell);
    static Shell* installed();

    // --- NativeCodeLauncher ---
    virtual void showReviewAlert() = 0;
    virtual void showKelvoAppsAlert() = 0;
    virtual void preloadAppNotifier() = 0;
    virtual void showAppNotifier() = 0;
    virtual void showRankings(int ranking) = 0;
    virtual void reportScore(int64_t score, int ranking) = 0;
    virtual void tweet(const std::string& message, const std::string& imagePath, int farm) = 0;
    // Seconds since boot, monotonic and counting sleep; 0 when unknown.
    virtual int64_t getSystemUptime() = 0;
    // Identity of this boot of the device (the same until it restarts); empty when the
    // platform offers none.
    virtual std::string getBootId() { return {}; }
    virtual void showZimbabweHelpAlert() = 0;
    virtual void showEdoHelpAlert() = 0;
    virtual void showLuckyLotMachineAlert() = 0;
    virtual void showErrorMessageLuckyMachineNotInput() = 0;
    virtual void showErrorMessageLuckyMachineNotEnoughMoney() = 0;
    virtual void showMarket() = 0;
    virtual void showApps() = 0;

    // --- NativeCodeAD ---
    virtual void initADynamic() = 0;
    virtual void initAst() = 0;
    virtual void initBead() = 0;
    virtual void notificationConversionAst() = 0;
    virtual void displayAst() = 0;
    virtual void nonDisplayAst() = 0;
    virtual void displayBead() = 0;
    virtual void displayADynamic(bool show) = 0;
    virtual void displayAstForResult() = 0;
};
