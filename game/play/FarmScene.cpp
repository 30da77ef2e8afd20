/*
 * Keeps asking a time server for the time until the shared FarmCore accepts an answer. onlineCheck
 * sends a request and arms a watchdog; onHttpRequestCompleted disarms it and ends in cameOnline,
 * offline or askAgain. The last two schedule another onlineCheck, so the loop runs on until the
 * core is online, and lostTrustedClock starts it again. What a scene shows at each turn is left to
 * its virtual methods.
 */
#include "game/play/FarmScene.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Scene.h"
#include "game/core/TimeServerSetting.h"
#include "game/play/TimestampAnswer.h"

namespace {

constexpr const char* kTag = "OnlineCheck";
// Two keys, so that stopping the watchdog when an answer arrives leaves a retry already scheduled
// in place.
constexpr const char* kWatchdogKey = "checkServerResponse";
constexpr const char* kRetryKey = "onlineCheck";

}  // namespace

FarmScene* FarmScene::running() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return dynamic_cast<FarmScene*>(scene->getChildren().front());
}

std::optional<engine::Vec2> FarmScene::controlCentre(const std::string&) {
    return std::nullopt;
}

std::optional<engine::Vec2> FarmScene::buyButtonCentre(int) {
    return std::nullopt;
}

void FarmScene::onlineCheck() {
    FarmCore* core = FarmCore::sharedFarmCore();
    if (core->isOnline())
        return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(TimeServerSetting::timestampUrl());
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(kRequestTag);
    request->setResponseCallback(
        this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onHttpRequestCompleted(client, response);
        });
    engine::HttpClient::getInstance()->send(request);
    ++requestsSent_;
    // The first request is not cancelled: whichever good answer comes first wins.
    scheduleOnce([this](float) { checkServerResponse(); }, kOnlineCheckInterval, kWatchdogKey);
}

// Goes through onlineCheck, which arms the watchdog again: with no answer at all, requests leave
// at 0, 3, 6, 9 s and so on.
void FarmScene::checkServerResponse() {
    onlineCheck();
}

void FarmScene::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // A failed answer stops the watchdog too; the retry set by offline() or askAgain() takes over
    // from it.
    unschedule(kWatchdogKey);
    FarmCore* core = FarmCore::sharedFarmCore();
    if (core->isOnline())
        return;  // a late or repeated answer
    if (!response || !response->isSucceed()) {
        ENGINE_LOGI(kTag, "no time from the server (status %ld): %s",
                    response ? response->getResponseCode() : 0L,
                    response ? response->getErrorBuffer().c_str() : "no answer");
        offline();
        return;
    }
    const std::optional<int64_t> serverTime =
        TimestampAnswer::plausibleTime(response->getResponseData());
    if (!serverTime) {
        ENGINE_LOGI(kTag, "the server's answer is not a plausible time (%zu bytes)",
                    response->getResponseData().size());
        offline();
        return;
    }
    const ClockRules::Verdict verdict = core->synchronise(*serverTime, farmType());
    switch (verdict.kind) {
        case ClockRules::Kind::Accepted:
            // Must come before cameOnline, which counts on the core being online already.
            core->online();
            cameOnline(verdict.elapsed);
            return;
        case ClockRules::Kind::AskAgain:
            ENGINE_LOGI(kTag,
                        "farm %d: the answer %lld is far from the saved end time; asking again",
                        static_cast<int>(farmType()), static_cast<long long>(*serverTime));
            break;
        case ClockRules::Kind::Untrusted:
            ENGINE_LOGW(kTag, "the shell tells no uptime: nothing can be measured or saved");
            break;
    }
    askAgain();
}

void FarmScene::offline() {
    FarmCore::sharedFarmCore()->offline();
    showOffline();
    scheduleOnce([this](float) { onlineCheck(); }, kOnlineCheckInterval, kRetryKey);
}

// Unlike offline(), leaves the core's state untouched and changes just the picture; the retry is
// the same.
void FarmScene::askAgain() {
    showWaiting();
    scheduleOnce([this](float) { onlineCheck(); }, kOnlineCheckInterval, kRetryKey);
}

// The core must have left the online state before this call, or onlineCheck returns at once and
// the scene stays waiting with no request sent.
void FarmScene::lostTrustedClock() {
    showWaiting();
    onlineCheck();
}
