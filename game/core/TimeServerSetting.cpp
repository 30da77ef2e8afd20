/*
 * Resolves the timestamp server's base location on first use and caches it until reset. The build
 * default comes first, an acceptable environment value replaces it, and setBaseUrl() writes the
 * cache directly, so the environment is not consulted after it. Trailing slashes are stripped
 * before storing, because timestampUrl() appends a path that begins with one.
 */
#include "game/core/TimeServerSetting.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "TimeServer";

// Empty means not resolved yet; baseUrl() fills it, and reset() empties it so the environment is
// read again.
std::optional<std::string>& current() {
    static std::optional<std::string> url;
    return url;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

std::string withoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// A location as it may appear in the log: any user name or password in it is blanked out.
std::string forLog(const std::string& url) {
    size_t hostStart = url.find("://");
    hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
    size_t hostEnd = url.find('/', hostStart);
    size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
    if (at == std::string::npos || at < hostStart)
        return url;
    return url.substr(0, hostStart) + "***" + url.substr(at);
}

std::string initialUrl() {
    std::string url = withoutTrailingSlashes(TimeServerSetting::buildDefault());
    if (!TimeServerSetting::isAcceptable(url))
        ENGINE_LOGE(kTag, "the built-in timestamp server \"%s\" is not an http(s) location",
                    forLog(url).c_str());
    if (const char* fromEnvironment = std::getenv(TimeServerSetting::kEnvironmentVariable)) {
        std::string candidate = fromEnvironment;
        if (TimeServerSetting::isAcceptable(candidate))
            url = withoutTrailingSlashes(candidate);
        else
            ENGINE_LOGW(kTag, "%s=\"%s\" ignored: only http and https locations are taken",
                        TimeServerSetting::kEnvironmentVariable, forLog(candidate).c_str());
    }
    return url;
}

}  // namespace

std::string TimeServerSetting::buildDefault() {
    return PLUMVALE_TIMESERVER_URL;
}

bool TimeServerSetting::isAcceptable(const std::string& url) {
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength || url[schemeLength] == '/')
        return false;  // no host
    for (char c : url) {
        // Unsigned, so bytes above 0x7f do not turn negative and count as controls where char is
        // signed.
        auto u = static_cast<unsigned char>(c);
        // A query or fragment would swallow the appended path; blanks and controls are no URL.
        if (u <= ' ' || u == 0x7f || c == '?' || c == '#')
            return false;
    }
    return true;
}

std::string TimeServerSetting::baseUrl() {
    if (!current())
        current() = initialUrl();
    return *current();
}

std::string TimeServerSetting::timestampUrl() {
    return baseUrl() + kTimestampPath;
}

bool TimeServerSetting::setBaseUrl(const std::string& url) {
    if (!isAcceptable(url)) {
        ENGINE_LOGW(kTag,
                    "timestamp server \"%s\" ignored: only http and https locations are "
                    "taken; keeping %s",
                    forLog(url).c_str(), forLog(baseUrl()).c_str());
        return false;
    }
    current() = withoutTrailingSlashes(url);
    return true;
}

void TimeServerSetting::reset() {
    current().reset();
}
