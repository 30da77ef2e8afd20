/*
 * Checks which time server the game ends up with: an address from the command line, one from the
 * environment, or a server embedded in the host when neither is given. TimeServerChoice applies
 * the choice and TimeServerSetting holds the result for the whole process, so the fixture clears
 * both the variable and the setting around each test. The embedded server is also asked for the
 * time over HTTP, with the engine's own client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "HostOptions.h"
#include "TimeServerChoice.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "game/core/TimeServerSetting.h"
#include "server/TimestampServer.h"

namespace {

class TimeServerChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A variable set in the developer's own shell would otherwise decide the outcome. It goes
        // before the reset so that the setting cannot pick it up again.
        unsetenv(TimeServerSetting::kEnvironmentVariable);
        TimeServerSetting::reset();
    }
    void TearDown() override {
        unsetenv(TimeServerSetting::kEnvironmentVariable);
        TimeServerSetting::reset();
        engine::Director::getInstance().reset();
    }
};

// Fetches the timestamp through the engine's client the way the game will, stepping frames.
std::string fetchTimestamp(const std::string& url) {
    std::string body;
    bool done = false;
    auto* request = engine::HttpRequest::create();
    request->setUrl(url);
    // The callback writes to this function's locals by reference, so it has to run before the
    // return. That is why the transfer is waited for and a frame is stepped below.
    request->setResponseCallback(nullptr, [&](engine::HttpClient*, engine::HttpResponse* response) {
        done = true;
        // A failed request leaves the body empty, which the caller takes as no answer.
        if (response->isSucceed())
            body.assign(response->getResponseData().begin(), response->getResponseData().end());
    });
    engine::HttpClient::getInstance()->send(request);
    engine::HttpClient::getInstance()->waitForTransfers(std::chrono::seconds(10));
    engine::Director::getInstance().mainLoop(1.0f / 60);
    return body;
}

}  // namespace

TEST_F(TimeServerChoiceTest, WithNothingChosenTheHostAnswersTheTimeItself) {
    TimeServerChoice choice;
    std::string error;
    ASSERT_TRUE(choice.apply("", error));
    ASSERT_NE(choice.embedded(), nullptr);
    EXPECT_EQ(TimeServerSetting::baseUrl(), choice.embedded()->baseUrl());
    std::string body = fetchTimestamp(TimeServerSetting::timestampUrl());
    ASSERT_FALSE(body.empty());
    EXPECT_GT(std::stoll(body), 1700000000LL);
}

TEST_F(TimeServerChoiceTest, TheCommandLineWinsOverTheEnvironmentAndBadAddressesAreRefused) {
    setenv(TimeServerSetting::kEnvironmentVariable, "http://env.example:1", 1);
    // Drops what the setting held, so that the variable just set counts.
    TimeServerSetting::reset();
    {
        TimeServerChoice choice;
        std::string error;
        ASSERT_TRUE(choice.apply("https://time.example", error));
        EXPECT_EQ(choice.embedded(), nullptr);
        EXPECT_EQ(TimeServerSetting::baseUrl(), "https://time.example");
    }
    {
        TimeServerChoice choice;
        std::string error;
        // A file address is refused with a message, and the setting keeps the address applied
        // before it. That address also outlives the choice object that set it.
        EXPECT_FALSE(choice.apply("file:///etc/passwd", error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(TimeServerSetting::baseUrl(), "https://time.example");
    }
    // Forgets the command line's address while the variable is still set, so an empty argument now
    // falls back to the environment and no server is embedded.
    TimeServerSetting::reset();
    TimeServerChoice choice;
    std::string error;
    ASSERT_TRUE(choice.apply("", error));
    EXPECT_EQ(choice.embedded(), nullptr);
    EXPECT_EQ(TimeServerSetting::baseUrl(), "http://env.example:1");
}
