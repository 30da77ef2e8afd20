#include "game/core/TimeServerSetting.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/support/LogCapture.h"

namespace {

class TimeServerSettingTest : public ::testing::Test {
protected:
    TimeServerSettingTest() {
        unsetenv(TimeServerSetting::kEnvironmentVariable);
        TimeServerSetting::reset();
    }
    ~TimeServerSettingTest() override {
        unsetenv(TimeServerSetting::kEnvironmentVariable);
        TimeServerSetting::reset();
    }
};

TEST_F(TimeServerSettingTest, TheBuildDefaultGivesTheTimestampLocation) {
    EXPECT_EQ(TimeServerSetting::baseUrl(), TimeServerSetting::buildDefault());
    EXPECT_EQ(TimeServerSetting::timestampUrl(),
              TimeServerSetting::buildDefault() + "/plumvale_timestamp.php");
}

TEST_F(TimeServerSettingTest, TheEnvironmentOverridesTheBuildAndTheCommandLineOverridesBoth) {
    setenv(TimeServerSetting::kEnvironmentVariable, "https://time.example.org/", 1);
    TimeServerSetting::reset();
    EXPECT_EQ(TimeServerSetting::timestampUrl(), "https://time.example.org/plumvale_timestamp.php");

    EXPECT_TRUE(TimeServerSetting::setBaseUrl("http://127.0.0.1:9000/api"));
    EXPECT_EQ(TimeServerSetting::timestampUrl(),
              "http://127.0.0.1:9000/api/plumvale_timestamp.php");
}

TEST_F(TimeServerSettingTest, OnlyHttpAndHttpsLocationsAreTakenTheRestIsLoggedAndIgnored) {
    const char* rejected[] = {"",
                              "ftp://example.org",
                              "file:///etc/passwd",
                              "example.org",
                              "http://",
                              "http:///path",
                              "http://example.org/?q=1",
                              "http://example.org/#top",
                              "http://exa mple.org",
                              "http://example.org\n",
                              "javascript:alert(1)"};
    LogCapture log;
    const std::string before = TimeServerSetting::baseUrl();
    for (const char* url : rejected) {
        EXPECT_FALSE(TimeServerSetting::setBaseUrl(url)) << url;
        EXPECT_EQ(TimeServerSetting::baseUrl(), before) << url;
    }
    EXPECT_EQ(log.count("TimeServer", "ignored"), static_cast<int>(std::size(rejected)));
    EXPECT_TRUE(TimeServerSetting::setBaseUrl("HTTPS://Example.org:443"));

    setenv(TimeServerSetting::kEnvironmentVariable, "gopher://old.example.org", 1);
    TimeServerSetting::reset();
    EXPECT_EQ(TimeServerSetting::baseUrl(), TimeServerSetting::buildDefault());
    EXPECT_EQ(log.count("TimeServer", "PLUMVALE_TIMESERVER_URL"), 1);
}

TEST_F(TimeServerSettingTest, CredentialsInALocationNeverReachTheLog) {
    LogCapture log;
    EXPECT_TRUE(TimeServerSetting::setBaseUrl("https://user:secret@time.example.org"));
    EXPECT_FALSE(TimeServerSetting::setBaseUrl("ftp://user:secret@time.example.org"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message.find("secret"), std::string::npos) << log.lines()[0].message;
}

}  // namespace
