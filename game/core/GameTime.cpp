#include "game/core/GameTime.h"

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

int64_t GameTime::getElapsedDidFinishLaunching(int64_t serverTime, FARM_TYPE farm) {
    setTimeStamp(serverTime);
    setUpTime(NativeCodeLauncher::getSystemUptime());
    if (serverTime == 0)
        return 0;
    int64_t end = BackupFileManager::restoreGameEndTime(farm);
    if (end == 0 || end > serverTime)
        return 0;
    return secondsBetween(end, serverTime);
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
    return secondsBetween(end, now);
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
    // The farm's other records are saved only after this one was.
    return BackupFileManager::backupGameEndTime(now, farm);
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
