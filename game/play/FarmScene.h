#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/core/FarmCore.h"
#include "game/play/FarmSceneState.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// What every farm scene (GameScene, ZGameScene, EdoGameScene) answers to the application, the
// shell's entry points and the hosts, and the online time check they share: the farm produces,
// saves and fast-forwards only once a timestamp server has given a trusted time.
class FarmScene : public engine::Layer {
public:
    static constexpr float kOnlineCheckInterval = 3.0f;
    static constexpr const char* kRequestTag = "GET plumvale";

    // The farm scene on screen: the first child of the running engine scene, when that child is
    // a farm scene; none otherwise.
    static FarmScene* running();

    virtual FarmCore::FARM_TYPE farmType() const = 0;
    // Saves the farm (end time first); nothing before the time check has succeeded.
    virtual void backup() = 0;
    // Before the save on the way into the background: ends at once what the saved farm would
    // otherwise lose if the process ended there (a lucky lot draw under way is paid).
    virtual void settleBeforeBackground() {}
    // Back from the background: the time away becomes production.
    virtual void fastForward() = 0;
    // The shell's tweet sheet was sent or dismissed.
    virtual void postedTweet() = 0;
    virtual void cancelPostedTweet() = 0;

    virtual FarmSceneState describe() const = 0;
    // The centre of a named control on screen, in design coordinates, when the scene has it and
    // it is reachable now ("shop", "shop-back", "leaderboard", ...). The simulator taps there.
    virtual std::optional<engine::Vec2> controlCentre(const std::string& name);
    // Brings the shop row of a factory type into the view and answers its buy button's centre.
    virtual std::optional<engine::Vec2> buyButtonCentre(int factoryType);

    // The time check: one request unless already online, a watchdog that asks again after
    // 3.0 s without an answer, and a retry 3.0 s after a failed answer.
    void onlineCheck();
    void checkServerResponse();
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void offline();
    int requestsSent() const { return requestsSent_; }

protected:
    FarmScene() = default;

    // The answer was good: the farm core is online and the clock synchronised; `elapsed` is the
    // time since this farm was last saved.
    virtual void cameOnline(int64_t elapsed) = 0;
    // The answer failed: the scene shows the offline picture (the retry is already scheduled).
    virtual void showOffline() = 0;
    // No trusted time (yet, or any more): the scene shows the waiting picture with touches and
    // menus off (the next check is already on its way).
    virtual void showWaiting() = 0;
    // The farm core lost the trusted clock: back to the time check, waiting, asking again.
    void lostTrustedClock();

private:
    // An answer that could not be taken alone (ClockRules): wait and ask once more.
    void askAgain();

    int requestsSent_ = 0;
};
