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
#include "game/store/BackupFileManager.h"

namespace {

constexpr const char* kTag = "OnlineCheck";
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

void FarmScene::checkServerResponse() {
    onlineCheck();
}

void FarmScene::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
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
    repairEndTime(*serverTime);
    core->online();
    const int64_t elapsed = core->getElapsedDidFinishLaunching(*serverTime, farmType());
    cameOnline(elapsed);
}

void FarmScene::offline() {
    FarmCore::sharedFarmCore()->offline();
    showOffline();
    scheduleOnce([this](float) { onlineCheck(); }, kOnlineCheckInterval, kRetryKey);
}

void FarmScene::repairEndTime(int64_t serverTime) {
    const int64_t end = BackupFileManager::restoreGameEndTime(farmType());
    if (end <= serverTime || end - serverTime <= TimestampAnswer::kEndTimeTolerance)
        return;
    ENGINE_LOGW(kTag, "farm %d: saved end time %lld is ahead of the server's %lld; set back",
                static_cast<int>(farmType()), static_cast<long long>(end),
                static_cast<long long>(serverTime));
    if (!BackupFileManager::backupGameEndTime(serverTime, farmType()))
        ENGINE_LOGW(kTag, "the repaired end time could not be saved");
}
