#include "game/core/BootPrompts.h"

#include <limits>

#include "engine/base/Log.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/store/MGRecordIO.h"

namespace {

constexpr const char* kTag = "BootPrompts";
constexpr const char* kBootCountKey = "file_boot_count";
constexpr const char* kSecondBootCountKey = "file_boot_count_second";
// Boot 3 sets the second counter past both of its prompts, so it only prompts for installs
// whose count had passed 3 before the second counter existed.
constexpr int kSecondCountAfterReview = 99;
constexpr int kReviewBoot = 3;
constexpr int kOtherAppsBoot = 6;

BootPrompts* activePrompts = nullptr;

// A damaged record at the top of the range stays there instead of overflowing.
int countedOnce(int stored) {
    return stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
}

void writeCount(const char* key, int value) {
    if (!MGRecordIO::write(key, value))
        ENGINE_LOGW(kTag, "could not save %s = %d", key, value);
}

}  // namespace

BootPrompts::BootPrompts() {
    activePrompts = this;
}

BootPrompts::~BootPrompts() {
    if (activePrompts == this)
        activePrompts = nullptr;
}

BootPrompts* BootPrompts::active() {
    return activePrompts;
}

void BootPrompts::countUp() {
    count_ = countedOnce(MGRecordIO::maxRecord(kBootCountKey));
    writeCount(kBootCountKey, count_);
}

void BootPrompts::act() {
    if (count_ == 0)
        return;
    NativeCodeLauncher::showAppNotifier();
    if (count_ == kReviewBoot) {
        writeCount(kSecondBootCountKey, kSecondCountAfterReview);
        NativeCodeLauncher::showReviewAlert();
    } else if (count_ == kOtherAppsBoot) {
        NativeCodeLauncher::showKelvoAppsAlert();
    } else if (count_ > kOtherAppsBoot) {
        const int second = countedOnce(MGRecordIO::maxRecord(kSecondBootCountKey));
        if (second == kReviewBoot)
            NativeCodeLauncher::showReviewAlert();
        if (second == kOtherAppsBoot)
            NativeCodeLauncher::showKelvoAppsAlert();
        writeCount(kSecondBootCountKey, second);
    }
    count_ = 0;
}

bool BootPrompts::finishedReviewAlert() {
    return MGRecordIO::maxRecord(kBootCountKey) > 2;
}
