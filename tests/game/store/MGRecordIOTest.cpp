/*
 * Covers the lowest layer of saving: turning text into numbers, writing numbers as decimal text or
 * integers, and reporting a write that fails. Parsing is tested alone first and then through
 * stored records, since the numeric readers apply the same rule to whatever text they find. The
 * last test locks the database file from a second connection to see that a failed commit leaves
 * the old value in place.
 */
#include "game/store/MGRecordIO.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/store/UserDefault.h"
#include "tests/support/FreshStore.h"
#include "tests/support/LogCapture.h"

namespace {

// The clamping limits. Text beyond either one reads as that limit and does not wrap round to the
// other sign.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct ParseCase {
    const char* text;
    int64_t expected;
};

class MGRecordIOTest : public ::testing::Test {
protected:
    FreshStore store_;
};

// A leading 0x means base 16 and a leading 0 means base 8, so "010" is 8. Reading stops at the
// first character that is no digit of that base: "1e5" is 1, as exponents aren't understood, and
// "0x" with no digits after it is 0. The rows around 9223372036854775807 step from the last value
// that fits to the first that is clamped.
TEST(MGRecordIOParse, DetectsBaseStopsAtStrayTextAndClampsOutOfRange) {
    const ParseCase cases[] = {
        {"12", 12},
        {"0x10", 16},
        {"0X1f", 31},
        {"010", 8},
        {"08", 0},  // an octal number stops at the 8
        {"12abc", 12},
        {"1e5", 1},
        {"", 0},
        {"abc", 0},
        {"0x", 0},
        {"-", 0},
        {"   42", 42},
        {"\t\n 7", 7},
        {"-5", -5},
        {"+5", 5},
        {"-0x10", -16},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"99999999999999999999999999", kMax},
        {"0xffffffffffffffffff", kMax},
        {"-9223372036854775808", kMin},
        {"-9223372036854775809", kMin},
        {"-99999999999999999999999999", kMin},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(MGRecordIO::parseNumber(c.text), c.expected) << '"' << c.text << '"';
}

// A reader can't tell an absent record from a stored 0 or empty text; callers needing a default
// other than these must allow for that.
TEST_F(MGRecordIOTest, AbsentRecordsReadAsZeroAndEmptyText) {
    EXPECT_EQ(MGRecordIO::maxRecord("nothing"), 0);
    EXPECT_EQ(MGRecordIO::maxRecordLong("nothing"), 0);
    EXPECT_EQ(MGRecordIO::maxRecordLongLong("nothing"), 0);
    EXPECT_EQ(MGRecordIO::maxRecordString("nothing"), "");
}

TEST_F(MGRecordIOTest, GarbageTextInANumericRecordReadsByTheParsingRule) {
    const ParseCase cases[] = {
        {"0x10", 16},
        {"010", 8},
        {"12 apples", 12},
        {"", 0},
        {"garbage", 0},
        {"-1", -1},
        {"123456789012345678901234567890", kMax},
    };
    for (const ParseCase& c : cases) {
        // Each round overwrites the same record, so a value left from the round before would be
        // noticed.
        EXPECT_TRUE(MGRecordIO::writeString("record", c.text));
        EXPECT_EQ(MGRecordIO::maxRecordLong("record"), c.expected) << c.text;
        EXPECT_EQ(MGRecordIO::maxRecordLongLong("record"), c.expected) << c.text;
    }
}

// Plain decimal matters because the reader detects the base: a zero-padded number would be read
// back as octal.
TEST_F(MGRecordIOTest, NumbersAreStoredAsPlainDecimalAndReadBackExactly) {
    const int64_t values[] = {0, -5, 1, kMax, kMin, 9'000'000'000'000'000'000};
    for (int64_t value : values) {
        EXPECT_TRUE(MGRecordIO::writeLongLong("amount", value));
        EXPECT_EQ(MGRecordIO::maxRecordString("amount"), std::to_string(value));
        EXPECT_EQ(MGRecordIO::maxRecordLongLong("amount"), value);
    }
}

TEST_F(MGRecordIOTest, TimesAfter2038RoundTripAndOld32BitRecordsStillRead) {
    // 2100-01-01 00:00:00 UTC, well past the signed 32-bit limit of 2038-01-19.
    const int64_t in2100 = 4'102'444'800;
    EXPECT_TRUE(MGRecordIO::writeLong("end", in2100));
    EXPECT_EQ(MGRecordIO::maxRecordString("end"), "4102444800");
    EXPECT_EQ(MGRecordIO::maxRecordLong("end"), in2100);

    // What a 32-bit build wrote with "%ld".
    EXPECT_TRUE(MGRecordIO::writeString("end", "1700000000"));
    EXPECT_EQ(MGRecordIO::maxRecordLong("end"), 1'700'000'000);
}

TEST_F(MGRecordIOTest, IntegersAndTextRoundTripAndEveryWriteIsCommitted) {
    EXPECT_TRUE(MGRecordIO::write("count", -7));
    EXPECT_TRUE(MGRecordIO::writeString("bet", "12000"));
    EXPECT_EQ(MGRecordIO::maxRecord("count"), -7);
    EXPECT_EQ(MGRecordIO::maxRecordString("bet"), "12000");

    // A fresh connection to the same file sees both: nothing waited for a later flush.
    engine::UserDefault::openAt(store_.filePath());
    EXPECT_EQ(MGRecordIO::maxRecord("count"), -7);
    EXPECT_EQ(MGRecordIO::maxRecordString("bet"), "12000");
}

// Another connection holding the write lock makes every commit of ours fail, as a full or
// read-only disk would.
class StoreLock {
public:
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
    // write and leave the file open to others.
    explicit StoreLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // The transaction changed nothing, so rolling it back merely frees the lock before the
    // connection closes.
    ~StoreLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(MGRecordIOTest, AWriteTheStoreCannotCommitIsLoggedReportedAndLosesNothing) {
    EXPECT_TRUE(MGRecordIO::writeLongLong("gamescore_file", 500));
    LogCapture log;
    {
        // The inner block ends the lock before the checks below, which need to read and write the
        // file again.
        StoreLock lock(store_.filePath());
        EXPECT_FALSE(MGRecordIO::writeLongLong("gamescore_file", 900));
        EXPECT_FALSE(MGRecordIO::write("file_boot_count", 3));
    }
    EXPECT_GE(log.count("UserDefault", "gamescore_file"), 1);
    // The refused 900 must not show up even in what the open store returns: the record is still
    // 500.
    EXPECT_EQ(MGRecordIO::maxRecordLongLong("gamescore_file"), 500);

    // The game goes on: the next write, once the disk is back, is saved.
    EXPECT_TRUE(MGRecordIO::writeLongLong("gamescore_file", 900));
    EXPECT_EQ(MGRecordIO::maxRecordLongLong("gamescore_file"), 900);
}

}  // namespace
