#include "game/core/GameTime.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Create.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/store/BackupFileManager.h"

namespace {

// A corrupt end time (say, a huge negative record) must not overflow the difference.
int64_t secondsBetween(int64_t earlier, int64_t later) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(later, earlier, &difference))
        return later > earlier ? INT64_MAX : INT64_MIN;
    return difference;
}

}  // namespace

GameTime* GameTime::create() {
    auto* time = new GameTime();
    return engine::finishCreate(time, true);
}

bool GameTime::validate(int64_t uptime) const {
    return getTimeStamp() != 0 && getUpTime() != 0 && uptime >= getUpTime();
}

ClockRules::Verdict GameTime::synchronise(int64_t serverTime, FARM_TYPE farm) {
    const ClockRules::Answer answer{serverTime, NativeCodeLauncher::getSystemUptime()};
    const std::string bootId = NativeCodeLauncher::getBootId();
    const ClockRules::Saved saved{BackupFileManager::restoreGameEndTime(farm),
                                  BackupFileManager::restoreGameEndUptime(farm)};
    const ClockRules::Verdict verdict = ClockRules::judge(answer, bootId, saved, pending_);
    pending_.reset();
    switch (verdict.kind) {
        case ClockRules::Kind::Accepted:
            setTimeStamp(verdict.now);
            setUpTime(answer.uptime);
            bootId_ = bootId;
            break;
        case ClockRules::Kind::AskAgain:
            pending_ = answer;
            forget();
            break;
        case ClockRules::Kind::Untrusted:
            forget();
            break;
    }
    return verdict;
}

int64_t GameTime::getElapsedDidFinishLaunching(int64_t serverTime, FARM_TYPE farm) {
    const ClockRules::Verdict verdict = synchronise(serverTime, farm);
    return verdict.kind == ClockRules::Kind::Accepted ? verdict.elapsed : 0;
}

void GameTime::forget() {
    setTimeStamp(0);
    setUpTime(0);
    bootId_.clear();
}

int64_t GameTime::getElapsedWillEnterForeground(FARM_TYPE farm) {
    int64_t uptime = NativeCodeLauncher::getSystemUptime();
    if (!validate(uptime))
        return 0;
    int64_t now = nowAt(uptime);
    int64_t end = BackupFileManager::restoreGameEndTime(farm);
    // An end time ahead of the clock (an older clock wrote it) counts as no time away.
    if (end == 0 || end > now)
        return 0;
    int64_t elapsed = secondsBetween(end, now);
    // Saved in this boot: the uptime since is the most time that can have passed.
    const std::optional<EndUptime> saved = BackupFileManager::restoreGameEndUptime(farm);
    if (ClockRules::sameBoot(saved, uptime, bootId_))
        elapsed = std::min(elapsed, uptime - saved->uptime);
    return elapsed;
}

int64_t GameTime::getNowTimeStamp() const {
    int64_t uptime = NativeCodeLauncher::getSystemUptime();
    if (!validate(uptime))
        return 0;
    return nowAt(uptime);
}

bool GameTime::backup(FARM_TYPE farm) {
    int64_t uptime = NativeCodeLauncher::getSystemUptime();
    if (!validate(uptime))
        return false;
    int64_t now = nowAt(uptime);
    setTimeStamp(now);
    setUpTime(uptime);
    // The farm's other records are saved only after these were. The end time goes first: a save
    // cut off between the two leaves an older uptime, which bounds the next absence more loosely
    // but never lets an answer count for more than the time since the end time.
    if (!BackupFileManager::backupGameEndTime(now, farm))
        return false;
    return BackupFileManager::backupGameEndUptime(EndUptime{uptime, bootId_}, farm);
}

bool GameTime::checkTransmitGameCenter() {
    int64_t now = getNowTimeStamp();
    if (now == 0)
        return false;
    if (lastTransmit_ != 0 && secondsBetween(lastTransmit_, now) < kTransmitInterval)
        return false;
    lastTransmit_ = now;
    return true;
}

int64_t GameTime::nowAt(int64_t uptime) const {
    int64_t now = 0;
    if (__builtin_add_overflow(getTimeStamp(), secondsBetween(getUpTime(), uptime), &now))
        return INT64_MAX;
    return now;
}
