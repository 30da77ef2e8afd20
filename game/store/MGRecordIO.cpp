/*
 * Passes typed reads and writes on to the shared user-default store. An int uses the store's own
 * integer calls, while a 64-bit number is turned into text for writeString() and comes back
 * through maxRecordString() and parseNumber().
 */
#include "game/store/MGRecordIO.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/store/UserDefault.h"

namespace {

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

}  // namespace

bool MGRecordIO::write(const std::string& key, int value) {
    // The cast folds the store's answer into a bool, so a write staged in a save point and one
    // already committed look the same to the caller.
    return static_cast<bool>(store()->setIntegerForKey(key.c_str(), value));
}

int MGRecordIO::maxRecord(const std::string& key) {
    return store()->getIntegerForKey(key.c_str(), 0);
}

// Writes the same text form as writeLongLong(), so either 64-bit reader can read either record.
bool MGRecordIO::writeLong(const std::string& key, int64_t value) {
    return writeString(key, std::to_string(value));
}

int64_t MGRecordIO::maxRecordLong(const std::string& key) {
    return parseNumber(maxRecordString(key));
}

bool MGRecordIO::writeLongLong(const std::string& key, int64_t value) {
    return writeString(key, std::to_string(value));
}

int64_t MGRecordIO::maxRecordLongLong(const std::string& key) {
    return parseNumber(maxRecordString(key));
}

bool MGRecordIO::writeString(const std::string& key, const std::string& value) {
    return static_cast<bool>(store()->setStringForKey(key.c_str(), value));
}

std::string MGRecordIO::maxRecordString(const std::string& key) {
    return store()->getStringForKey(key.c_str(), "");
}

int64_t MGRecordIO::parseNumber(const std::string& text) {
    // strtoll with base 0 is exactly the rule: blanks, sign, 0x / 0 prefixes, stop at the first
    // stray character, 0 without digits, and LLONG_MAX / LLONG_MIN when out of range.
    static_assert(sizeof(long long) == sizeof(int64_t));
    errno = 0;
    // std::to_string() writes no leading zeros, so numbers written here are not taken for octal:
    // "10" reads as ten, though "010" would read as eight.
    long long value = std::strtoll(text.c_str(), nullptr, 0);
    return static_cast<int64_t>(value);
}
