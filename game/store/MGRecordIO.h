#pragma once

#include <cstdint>
#include <string>

// The typed layer over the user-default store. Integers are stored natively; wider numbers as
// plain decimal text, so a record written by an older 32-bit build reads back unchanged.
// A write outside a save point is committed at once and answers true only when it was; a write
// the store cannot commit (or a store that cannot save at all) answers false, and the record
// stays as it was. Inside a save point (game/store/SavePoint.h) true only means staged: the save
// point's commit tells whether it was kept.
class MGRecordIO {
public:
    [[nodiscard]] static bool write(const std::string& key, int value);
    static int maxRecord(const std::string& key);

    // "long" records: game-clock times. Held as 64-bit so the clock survives January 2038.
    [[nodiscard]] static bool writeLong(const std::string& key, int64_t value);
    static int64_t maxRecordLong(const std::string& key);

    [[nodiscard]] static bool writeLongLong(const std::string& key, int64_t value);
    static int64_t maxRecordLongLong(const std::string& key);

    [[nodiscard]] static bool writeString(const std::string& key, const std::string& value);
    static std::string maxRecordString(const std::string& key);

    // The number parser behind both numeric readers: leading blanks, optional sign, "0x" for hex,
    // a leading "0" for octal; stops at the first stray character; no digits gives 0; a value
    // out of range gives the largest or smallest int64_t.
    static int64_t parseNumber(const std::string& text);
};
