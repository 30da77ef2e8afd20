// The stored records: any text in a record is read as the game reads it, and whatever it reads
// (and any value it writes) comes back unchanged through the real store.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/store/UserDefault.h"
#include "game/store/BackupFileManager.h"
#include "game/store/EndUptime.h"
#include "game/store/MGRecordIO.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    engine::UserDefault::openAt((fuzz::scratch() / "UserDefault.sqlite").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::UserDefault* store = engine::UserDefault::getInstance();

    // Any text, as written by another version or damaged on the disk.
    if (store->setStringForKey("gamescore_file", text) &&
        store->getStringForKey("gamescore_file", "") != text)
        fuzz::fail("a text record did not read back");
    const int64_t score = MGRecordIO::maxRecordLongLong("gamescore_file");
    const int64_t endTime = BackupFileManager::restoreGameEndTime(FarmType::JAPAN);
    (void)endTime;
    if (MGRecordIO::writeLongLong("gametotalscore_file", score) &&
        MGRecordIO::maxRecordLongLong("gametotalscore_file") != score)
        fuzz::fail("a 64-bit record did not read back");

    int32_t integer = 0;
    std::memcpy(&integer, data, std::min(size, sizeof(integer)));
    if (MGRecordIO::write("file_boot_count", integer) &&
        MGRecordIO::maxRecord("file_boot_count") != integer)
        fuzz::fail("an integer record did not read back");

    if (store->setStringForKey("end_uptime_file", text)) {
        const std::optional<EndUptime> at =
            BackupFileManager::restoreGameEndUptime(FarmType::JAPAN);
        if (at) {
            if (EndUptime::parse(at->format()) != at)
                fuzz::fail("an end uptime does not format back");
            if (BackupFileManager::backupGameEndUptime(*at, FarmType::ZIMBABWE) &&
                BackupFileManager::restoreGameEndUptime(FarmType::ZIMBABWE) != at)
                fuzz::fail("an end uptime did not read back");
        }
    }
    return 0;
}
