/*
 * Settles the time server once: a non-empty command-line URL wins or fails the call, a non-empty
 * environment variable comes next, and otherwise an embedded responder is started and its address
 * becomes the setting.
 */
#include "TimeServerChoice.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "game/core/TimeServerSetting.h"
#include "server/TimestampServer.h"

namespace {
constexpr const char* kTag = "DesktopHost";
}

// Defined here because the header only forward-declares TimestampServer, and unique_ptr needs the
// complete type to destroy it.
TimeServerChoice::TimeServerChoice() = default;

TimeServerChoice::~TimeServerChoice() {
    if (server_)
        server_->stop();
}

bool TimeServerChoice::apply(const std::string& commandLineUrl, std::string& error) {
    if (!commandLineUrl.empty()) {
        if (!TimeServerSetting::setBaseUrl(commandLineUrl)) {
            error = "--timeserver takes an http or https address";
            return false;
        }
        return true;
    }
    if (const char* env = std::getenv(TimeServerSetting::kEnvironmentVariable); env && *env)
        return true;  // the setting has already taken it (or logged why not)

    auto server = std::make_unique<TimestampServer>();
    // Port 0 lets the system pick a free port, so baseUrl() is read only after start() succeeds.
    if (!server->start("127.0.0.1", 0)) {
        ENGINE_LOGW(kTag, "cannot start the timestamp responder (%s); asking %s",
                    server->lastError().c_str(), TimeServerSetting::baseUrl().c_str());
        return true;
    }
    TimeServerSetting::setBaseUrl(server->baseUrl());
    server_ = std::move(server);
    return true;
}
