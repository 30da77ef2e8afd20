/*
 * Judges whether a server time can be believed, using the saved end time and the device uptime.
 * After refusing an answer without an uptime, judge() tries its tests in order: no end time, the
 * same boot, a gap of up to kDay, and agreement with an earlier answer. Whatever passes goes
 * through accept(), which works out the elapsed time; the rest asks again.
 */
#include "game/core/ClockRules.h"

#include <algorithm>

namespace {

// Addition overflows only when both operands share a sign, so the sign of b tells which limit was
// passed.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return a > b ? INT64_MAX : INT64_MIN;
    return difference;
}

// An end time of 0 gives no elapsed time, and a time before the end time counts as 0, not as
// negative.
ClockRules::Verdict accept(int64_t now, int64_t endTime) {
    const int64_t elapsed = endTime == 0 ? 0 : std::max<int64_t>(0, saturatingSub(now, endTime));
    return {ClockRules::Kind::Accepted, now, elapsed};
}

}  // namespace

bool ClockRules::sameBoot(const std::optional<EndUptime>& saved, int64_t uptime,
                          const std::string& bootId) {
    if (!saved || saved->uptime <= 0 || uptime < saved->uptime)
        return false;  // a lower uptime is a restart
    // Without an identity on both sides a grown uptime may still be a restart; counting it as
    // the same boot can only grant less, never more.
    return saved->bootId.empty() || bootId.empty() || saved->bootId == bootId;
}

bool ClockRules::agree(const Answer& first, const Answer& second) {
    if (first.uptime <= 0 || second.uptime < first.uptime)
        return false;
    const int64_t told = saturatingSub(second.serverTime, first.serverTime);
    const int64_t measured = second.uptime - first.uptime;
    const int64_t off = saturatingSub(told, measured);
    return off >= -kAgreementSlack && off <= kAgreementSlack;
}

ClockRules::Verdict ClockRules::judge(const Answer& answer, const std::string& bootId,
                                      const Saved& saved, const std::optional<Answer>& earlier) {
    if (answer.uptime <= 0)
        return {Kind::Untrusted, 0, 0};
    const int64_t end = saved.endTime;
    if (end == 0)
        return accept(answer.serverTime, end);
    const bool plausibleEnd = end >= kEarliest && end <= kLatest;
    if (plausibleEnd && sameBoot(saved.endUptime, answer.uptime, bootId)) {
        // Within one boot the uptime limits the gain: with 50 saved and 80 now, latest is end +
        // 30, so a server time of end + 500 is cut to end + 30.
        const int64_t latest = saturatingAdd(end, answer.uptime - saved.endUptime->uptime);
        return accept(std::clamp(answer.serverTime, end, latest), end);
    }
    const int64_t ahead = saturatingSub(answer.serverTime, end);
    if (ahead >= 0 && ahead <= kDay)
        return accept(answer.serverTime, end);
    if (ahead < 0 && ahead >= -kDay)
        return accept(end, end);  // the end time never moves back on one answer
    // A jump of more than kDay either way needs two answers that advanced alike: 12 told against
    // 10 measured is off by 2, which must lie within kAgreementSlack.
    if (earlier && agree(*earlier, answer))
        return accept(answer.serverTime, end);
    return {Kind::AskAgain, 0, 0};
}
