#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace testsupport {

// Lets a test choose the local time zone and restores the one before when it ends.
class LocalZoneTest : public ::testing::Test {
protected:
    LocalZoneTest() {
        if (const char* tz = getenv("TZ"))
            savedZone_ = tz;
    }
    ~LocalZoneTest() override {
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

}  // namespace testsupport
