/*
 * Carries the game's requests to static methods of the Java shell's classes. Each request goes
 * through find(), which gets the thread's JNIEnv, the class and the method id, then makes the call
 * and hands the lookup to finish(), which clears any exception and releases the class reference.
 * Requests without arguments or answer share callVoid(); the others spell out their signature.
 * When a lookup fails, the request is dropped, and those with an answer return 0 or an empty
 * string.
 */
#include "JniShell.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "VeskExt";
constexpr const char* kLauncher = "NativeCodeLauncher";
constexpr const char* kAd = "NativeCodeAD";

// Java reports a missing class or method with an exception; it must not outlive the call.
void clearException(JNIEnv* env) {
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

JniShell::JavaCallHook enteringHook = nullptr;
JniShell::JavaCallHook backHook = nullptr;

}  // namespace

// Plain pointers without a lock: JNI_OnLoad sets them before it installs the shell, so they are in
// place before game code calls through it.
void JniShell::setJavaCallHooks(JavaCallHook entering, JavaCallHook back) {
    enteringHook = entering;
    backHook = back;
}

JniShell::OutInJava::OutInJava() {
    if (enteringHook)
        enteringHook();
}

// The back hook runs only while active_ is still set, so an object whose flag was cleared does not
// report a second return.
JniShell::OutInJava::~OutInJava() {
    if (active_ && backHook)
        backHook();
}

JniShell::JniShell(JavaVM* vm, std::string packagePath)
    : vm_(vm), package_(std::move(packagePath)) {}

// A JNIEnv belongs to one thread, so it is asked for on every call and not kept. GetEnv fails on a
// thread the JVM does not know; that thread is then attached.
JNIEnv* JniShell::environment() {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK && env)
        return env;
    ENGINE_LOGD(kTag, "Failed to get the environment using GetEnv()");
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
        ENGINE_LOGD(kTag, "Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    return env;
}

JniShell::Method JniShell::find(const char* className, const char* name, const char* signature) {
    Method method;
    method.env = environment();
    if (!method.env)
        return method;
    // FindClass wants slashes, not dots: "org/plumvale/game" and "NativeCodeLauncher" give
    // "org/plumvale/game/NativeCodeLauncher".
    const std::string path = package_ + "/" + className;
    method.cls = method.env->FindClass(path.c_str());
    if (!method.cls) {
        clearException(method.env);
        ENGINE_LOGD(kTag, "Failed to find class of %s", path.c_str());
        return method;
    }
    method.id = method.env->GetStaticMethodID(method.cls, name, signature);
    if (!method.id) {
        clearException(method.env);
        ENGINE_LOGD(kTag, "Failed to find static method id of %s", name);
        // The class was found, so its local reference must be released here: callers return at
        // once on a failed lookup and do not call finish() themselves.
        finish(method);
    }
    return method;
}

// Must follow every call made through a successful find(). Clearing cls afterwards keeps a second
// finish() from deleting the same reference twice.
void JniShell::finish(Method& method) {
    if (!method.env)
        return;
    // An exception thrown by the shell's method is the shell's to report; the game goes on.
    if (method.env->ExceptionCheck()) {
        method.env->ExceptionDescribe();
        method.env->ExceptionClear();
    }
    if (method.cls)
        method.env->DeleteLocalRef(method.cls);
    method.cls = nullptr;
}

void JniShell::callVoid(const char* className, const char* name) {
    Method method = find(className, name, "()V");
    if (!method)
        return;
    method.env->CallStaticVoidMethod(method.cls, method.id);
    finish(method);
}

void JniShell::showReviewAlert() {
    callVoid(kLauncher, "showReviewAlert");
}
void JniShell::showKelvoAppsAlert() {
    callVoid(kLauncher, "showKelvoAppsAlert");
}
void JniShell::preloadAppNotifier() {
    callVoid(kLauncher, "preloadAppNotifier");
}
void JniShell::showAppNotifier() {
    callVoid(kLauncher, "showAppNotifier");
}

void JniShell::showRankings(int ranking) {
    Method method = find(kLauncher, "showRankings", "(I)V");
    if (!method)
        return;
    method.env->CallStaticVoidMethod(method.cls, method.id, static_cast<jint>(ranking));
    finish(method);
}

void JniShell::reportScore(int64_t score, int ranking) {
    Method method = find(kLauncher, "reportScore", "(JI)V");
    if (!method)
        return;
    method.env->CallStaticVoidMethod(method.cls, method.id, static_cast<jlong>(score),
                                     static_cast<jint>(ranking));
    finish(method);
}

void JniShell::tweet(const std::string& message, const std::string& imagePath, int farm) {
    Method method = find(kLauncher, "tweet", "(Ljava/lang/String;Ljava/lang/String;I)V");
    if (!method)
        return;
    jstring text = method.env->NewStringUTF(message.c_str());
    jstring path = method.env->NewStringUTF(imagePath.c_str());
    // NewStringUTF gives null when it cannot make the string; the tweet is then skipped, while
    // whichever string was made is still released below.
    if (text && path)
        method.env->CallStaticVoidMethod(method.cls, method.id, text, path,
                                         static_cast<jint>(farm));
    if (text)
        method.env->DeleteLocalRef(text);
    if (path)
        method.env->DeleteLocalRef(path);
    finish(method);
}

int64_t JniShell::getSystemUptime() {
    Method method = find(kLauncher, "getSystemUptime", "()J");
    if (!method)
        return 0;
    const jlong uptime = method.env->CallStaticLongMethod(method.cls, method.id);
    // Read before finish(), which clears the exception. After a throw the returned number means
    // nothing, so the answer is 0, the same as for a failed lookup.
    const bool threw = method.env->ExceptionCheck();
    finish(method);
    return threw ? 0 : static_cast<int64_t>(uptime);
}

std::string JniShell::getBootId() {
    Method method = find(kLauncher, "getBootId", "()Ljava/lang/String;");
    if (!method)
        return {};
    auto text = static_cast<jstring>(method.env->CallStaticObjectMethod(method.cls, method.id));
    std::string id;
    // The exception check comes first because string functions may not be called with one pending.
    // The characters are copied into id before they are released; a null or unreadable string
    // leaves id empty.
    if (!method.env->ExceptionCheck() && text) {
        if (const char* chars = method.env->GetStringUTFChars(text, nullptr)) {
            id = chars;
            method.env->ReleaseStringUTFChars(text, chars);
        }
    }
    if (text)
        method.env->DeleteLocalRef(text);
    finish(method);
    return id;
}

void JniShell::showZimbabweHelpAlert() {
    callVoid(kLauncher, "showZimbabweHelpAlert");
}
void JniShell::showEdoHelpAlert() {
    callVoid(kLauncher, "showEdoHelpAlert");
}
void JniShell::showLuckyLotMachineAlert() {
    callVoid(kLauncher, "showLuckyLotMachineAlert");
}
void JniShell::showErrorMessageLuckyMachineNotInput() {
    callVoid(kLauncher, "showErrorMessageLuckyMachineNotInput");
}
void JniShell::showErrorMessageLuckyMachineNotEnoughMoney() {
    callVoid(kLauncher, "showErrorMessageLuckyMachineNotEnoughMoney");
}
void JniShell::showMarket() {
    callVoid(kLauncher, "showMarket");
}
void JniShell::showApps() {
    callVoid(kLauncher, "showApps");
}

void JniShell::initADynamic() {
    callVoid(kAd, "initADynamic");
}
void JniShell::initAst() {
    callVoid(kAd, "initAst");
}
void JniShell::initBead() {
    callVoid(kAd, "initBead");
}
void JniShell::notificationConversionAst() {
    callVoid(kAd, "notificationConversionAst");
}
void JniShell::displayAst() {
    callVoid(kAd, "displayAst");
}
void JniShell::nonDisplayAst() {
    callVoid(kAd, "nonDisplayAst");
}
void JniShell::displayBead() {
    callVoid(kAd, "displayBead");
}

void JniShell::displayADynamic(bool show) {
    Method method = find(kAd, "displayADynamic", "(Z)V");
    if (!method)
        return;
    method.env->CallStaticVoidMethod(method.cls, method.id, static_cast<jboolean>(show));
    finish(method);
}

void JniShell::displayAstForResult() {
    callVoid(kAd, "displayAstForResult");
}
