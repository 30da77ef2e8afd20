#pragma once

#include <jni.h>

#include <string>

#include "game/bridge/Shell.h"

// The phone's shell reached over JNI: every operation finds the environment of the calling
// thread (attaching it when needed), the bridge class by its package path and the static
// method by name and signature, calls it and drops its local references. A missing
// environment, class or method is logged under "VeskExt" and the call is skipped.
class JniShell : public Shell {
public:
    // `packagePath` as JNI spells it, e.g. "org/plumvale/game".
    JniShell(JavaVM* vm, std::string packagePath);

    void showReviewAlert() override;
    void showKelvoAppsAlert() override;
    void preloadAppNotifier() override;
    void showAppNotifier() override;
    void showRankings(int ranking) override;
    void reportScore(int64_t score, int ranking) override;
    void tweet(const std::string& message, const std::string& imagePath, int farm) override;
    int64_t getSystemUptime() override;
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

    // Told before each call out to Java and after it has come back (the library's frame lock
    // keeps account of a frame that is out in Java).
    using JavaCallHook = void (*)();
    static void setJavaCallHooks(JavaCallHook entering, JavaCallHook back);

private:
    // Reports a call out to Java for as long as it lives.
    class OutInJava {
    public:
        OutInJava();
        ~OutInJava();
        OutInJava(OutInJava&& other) noexcept : active_(other.active_) { other.active_ = false; }
        OutInJava(const OutInJava&) = delete;
        OutInJava& operator=(const OutInJava&) = delete;
        OutInJava& operator=(OutInJava&&) = delete;

    private:
        bool active_ = true;
    };

    // A static method looked up for one call; empty when the lookup failed (already logged).
    struct Method {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID id = nullptr;
        OutInJava out;  // from the lookup to the end of the call
        explicit operator bool() const { return id != nullptr; }
    };

    JNIEnv* environment();
    Method find(const char* className, const char* name, const char* signature);
    void finish(Method& method);
    void callVoid(const char* className, const char* name);

    JavaVM* vm_;
    std::string package_;
};
