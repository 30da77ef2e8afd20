#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "game/core/ClockRules.h"
#include "game/util/FarmType.h"

// The game clock: a server time stamp plus the device's monotonic uptime since it was taken.
// The device's wall clock is never used, so changing the phone's date cannot fast-forward a farm.
// Times are 64-bit seconds so the clock keeps working after January 2038.
class GameTime : public engine::Ref {
public:
    using FARM_TYPE = FarmType::FARM_TYPE;

    // Reports to the rankings pass at most once per this many seconds of game-clock time.
    static constexpr int64_t kTransmitInterval = 60;

    static GameTime* create();

    // True when synchronised and the uptime has not gone back since.
    bool validate(int64_t uptime) const;
    // Judges a server answer against the farm's saved end time and the uptime (ClockRules) and,
    // when it is accepted, synchronises the clock to it. An answer that needs a second one is
    // kept for the next call.
    ClockRules::Verdict synchronise(int64_t serverTime, FARM_TYPE farm);
    // synchronise() answering only the farm's offline seconds (0 unless accepted).
    int64_t getElapsedDidFinishLaunching(int64_t serverTime, FARM_TYPE farm);
    // The farm's offline seconds by the running clock; within the boot of the farm's last save,
    // never more than the uptime since.
    int64_t getElapsedWillEnterForeground(FARM_TYPE farm);
    // The current game-clock time, 0 while the clock is not valid.
    int64_t getNowTimeStamp() const;
    // Re-bases the clock and saves now as the farm's end time; false while not valid or when the
    // end time was not committed.
    [[nodiscard]] bool backup(FARM_TYPE farm);
    bool checkTransmitGameCenter();

    // Synchronised once, whether or not the uptime still agrees.
    bool isSynchronised() const { return getTimeStamp() != 0 && getUpTime() != 0; }
    // Back to unsynchronised: nothing is measured or saved until an answer is accepted again.
    void forget();
    const std::string& bootId() const { return bootId_; }

    // Held masked against memory editors; these are the only access. Unsigned, so masking any
    // value wraps and unwraps exactly.
    void setTimeStamp(int64_t value) {
        maskedTimeStamp_ = static_cast<uint64_t>(value) + kTimeStampMask;
    }
    int64_t getTimeStamp() const { return static_cast<int64_t>(maskedTimeStamp_ - kTimeStampMask); }
    void setUpTime(int64_t value) { maskedUpTime_ = static_cast<uint64_t>(value) + kUpTimeMask; }
    int64_t getUpTime() const { return static_cast<int64_t>(maskedUpTime_ - kUpTimeMask); }
    int64_t getLastTransmit() const { return lastTransmit_; }

private:
    static constexpr uint64_t kTimeStampMask = 7919;
    static constexpr uint64_t kUpTimeMask = 104729;

    GameTime() = default;
    // Game-clock time for a given uptime, assuming validate(uptime); saturates rather than wraps.
    int64_t nowAt(int64_t uptime) const;

    uint64_t maskedTimeStamp_ = kTimeStampMask;
    uint64_t maskedUpTime_ = kUpTimeMask;
    int64_t lastTransmit_ = 0;
    std::string bootId_;                         // of the boot the clock was synchronised in
    std::optional<ClockRules::Answer> pending_;  // an answer waiting for a second one
};
