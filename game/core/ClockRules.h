#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/store/EndUptime.h"

// What one timestamp answer may do to a farm's clock. A server can be wrong (early, far in the
// future, or the desktop's own responder reading a moved system clock), so an answer alone never
// moves a saved end time backwards and never grants more than the device's uptime vouches for:
//
// - No uptime (0) is a clock that cannot be trusted: nothing is synchronised.
// - Same boot as the end time's save (same boot id, or none known, and the uptime has grown) and
//   a plausible end time: the time now is the answer held between the end time and the end time
//   plus the uptime since.
// - Otherwise (a restart, or a store saved before uptimes were kept) the answer counts as today
//   when it lies within a day of the end time, forward (that much away) or back (no time away;
//   the end time stays). An answer further off either way needs a second answer that agrees with
//   it and with the uptime between the two: then a long absence is granted, or an end time more
//   than a day ahead is set back to the answers' time (with no time away).
class ClockRules {
public:
    static constexpr int64_t kDay = 24 * 60 * 60;
    // Before September 2001 or after the year 9999 a time cannot be today's (nor a saved end
    // time any accepted answer produced).
    static constexpr int64_t kEarliest = 1'000'000'000;
    static constexpr int64_t kLatest = 253'402'300'799;  // 9999-12-31 23:59:59 UTC
    // Two answers agree when their difference is the uptime between them, give or take this:
    // whole seconds on both sides and a request's time on the way.
    static constexpr int64_t kAgreementSlack = 5;

    // One answer as it arrived.
    struct Answer {
        int64_t serverTime = 0;
        int64_t uptime = 0;
    };
    // What the farm saved last.
    struct Saved {
        int64_t endTime = 0;                 // 0: never saved
        std::optional<EndUptime> endUptime;  // absent in stores written before
    };

    enum class Kind {
        Accepted,   // synchronise the clock to `now`; `elapsed` seconds away
        AskAgain,   // keep the answer and ask once more; nothing synchronised yet
        Untrusted,  // no uptime: nothing can be measured or saved
    };
    struct Verdict {
        Kind kind = Kind::Untrusted;
        int64_t now = 0;
        int64_t elapsed = 0;
    };

    // `answer` arrived while this boot's identity is `bootId`; `earlier` is the answer kept by
    // the last AskAgain, if any.
    static Verdict judge(const Answer& answer, const std::string& bootId, const Saved& saved,
                         const std::optional<Answer>& earlier);

    // Whether the end time was saved in this boot, as far as can be told.
    static bool sameBoot(const std::optional<EndUptime>& saved, int64_t uptime,
                         const std::string& bootId);
    // Two answers that tell the same time, given the uptime between them.
    static bool agree(const Answer& first, const Answer& second);
};
