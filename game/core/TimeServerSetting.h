#pragma once

#include <string>

// Where the timestamp server lives. The build sets a default (PLUMVALE_TIMESERVER_URL); the
// environment variable of the same name overrides it, and the host's command line overrides
// both. Only http and https locations are taken; anything else is logged and ignored.
class TimeServerSetting {
public:
    static constexpr const char* kEnvironmentVariable = "PLUMVALE_TIMESERVER_URL";
    static constexpr const char* kTimestampPath = "/plumvale_timestamp.php";

    // The server's base location, e.g. "http://127.0.0.1:8642" (no trailing slash).
    static std::string baseUrl();
    // The full location of the timestamp request.
    static std::string timestampUrl();
    // The host's override (command line); false, logged and nothing changed when not accepted.
    static bool setBaseUrl(const std::string& url);
    // Back to the build default with the environment applied (tests, restart).
    static void reset();

    static std::string buildDefault();
    // Whether `url` is an http or https location a path can be appended to.
    static bool isAcceptable(const std::string& url);
};
