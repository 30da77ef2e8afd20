// The simulator killed before every store step of a scripted session (kill_session.sim:
// purchases, swipes, a background, a travel, a lucky lot bet and its payout), then started again
// on what it left. After every kill, on every farm: total - score - (the price of every line
// bought) is what it was before the session, and total + field value is no more than the session
// had produced by then. The kill points are spread over four tests that ctest runs side by side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/store/UserDefault.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kShards = 4;

#ifdef PLUMVALE_FAULT_POINTS
// Far more steps than the session takes: a run that is never stopped ends the search.
constexpr long long kMostSteps = 400;

struct SimRun {
    int status = -1;  // exit status, -1 when the process did not exit by itself
    std::vector<json> states;
};

std::string scriptPath(const char* name) {
    return std::string(PLUMVALE_SOURCE_DIR) + "/tests/hosts/sim/" + name;
}

// plumvale-sim on DATA with SCRIPT, stopped before its STOP-th store step (0: never).
SimRun runSim(const fs::path& data, const std::string& script, long long stop) {
    const fs::path out = data.parent_path() / (data.filename().string() + ".out");
    pid_t child = fork();
    if (child == 0) {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int quiet = ::open("/dev/null", O_WRONLY);
        if (fd < 0 || quiet < 0)
            _exit(127);
        dup2(fd, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (stop > 0)
            setenv("PLUMVALE_STORE_STOP_AT", std::to_string(stop).c_str(), 1);
        else
            unsetenv("PLUMVALE_STORE_STOP_AT");
        const std::string binary = std::string(PLUMVALE_BINARY_DIR) + "/hosts/sim/plumvale-sim";
        execl(binary.c_str(), binary.c_str(), "--content", PLUMVALE_CONTENT_DIR, "--data",
              data.c_str(), script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    SimRun run;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        json state = json::parse(line, nullptr, false);
        if (!state.is_discarded() && state.contains("records"))
            run.states.push_back(std::move(state));
    }
    return run;
}

int64_t number(const json& records, const std::string& key) {
    if (!records.contains(key))
        return 0;
    const json& v = records.at(key);
    if (v.is_number_integer())
        return v.get<int64_t>();
    if (v.is_string())
        return std::stoll(v.get<std::string>());
    return 0;
}

struct FarmKeys {
    int farm;
    const char* name;
    std::string score, total, field, lines;
};

const std::vector<FarmKeys>& farms() {
    static const std::vector<FarmKeys> all = {
        {1, "Japan", "gamescore_file", "gametotalscore_file", "game_field_drop_total_value",
         "itemlevel_type"},
        {2, "Zimbabwe", "gamescore_zimbabwe_file", "gametotalscore_zimbabwe_file",
         "game_zimbabwe_field_drop_total_value", "itemlevel_zimbabwe_type"},
        {3, "Edo", "gamescore_edo_file", "gametotalscore_edo_file",
         "game_edo_field_drop_total_value", "itemlevel_edo_type"},
    };
    return all;
}

// The lines per factory type a farm's records hold.
std::map<int, int64_t> linesOf(const json& records, const FarmKeys& f) {
    std::map<int, int64_t> lines;
    for (const auto& [key, value] : records.items()) {
        if (key.rfind(f.lines, 0) != 0 || key.size() <= f.lines.size() + 5)
            continue;
        const std::string digits = key.substr(f.lines.size(), key.size() - f.lines.size() - 5);
        if (key.substr(key.size() - 5) == "_file" && !digits.empty() &&
            std::all_of(digits.begin(), digits.end(), ::isdigit))
            lines[std::stoi(digits)] = number(records, key);
    }
    return lines;
}

int64_t fieldValue(const json& records, const FarmKeys& f) {
    // The lucky lot's prize coins lie on the Edo field too.
    return number(records, f.field) +
           (f.farm == 3 ? number(records, "game_edo_special_item_total_value") : 0);
}

// What the session was checked against: the records before it, the price of each line
// (farm, type, line) as its states show them, and its records after every command.
struct Reference {
    json before;
    std::map<std::tuple<int, int, int64_t>, int64_t> prices;
    std::vector<json> records;
};

#endif

class SavePointKillTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plumvale-kills-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A copy of the prepared data directory to run on.
    fs::path fresh(const std::string& name) {
        const fs::path to = dir_ / name;
        fs::remove_all(to);
        fs::copy(dir_ / "prepared", to, fs::copy_options::recursive);
        return to;
    }

    fs::path dir_;
};

}  // namespace

TEST_P(SavePointKillTest, EveryKillLeavesTheMoneyOfEveryFarmInStep) {
#ifndef PLUMVALE_FAULT_POINTS
    GTEST_SKIP() << "built without the store's fault points";
#else
    const int shard = GetParam();
    ASSERT_EQ(runSim(dir_ / "prepared", scriptPath("kill_prepare.sim"), 0).status, 0);

    Reference ref;
    const SimRun before = runSim(fresh("before"), scriptPath("kill_relaunch.sim"), 0);
    ASSERT_EQ(before.status, 0);
    ASSERT_EQ(before.states.size(), 1u);
    ref.before = before.states[0]["records"];
    const SimRun whole = runSim(fresh("whole"), scriptPath("kill_session.sim"), 0);
    ASSERT_EQ(whole.status, 0) << "the session itself fails";
    for (const json& state : whole.states) {
        ref.records.push_back(state["records"]);
        if (!state["factories"].is_array())
            continue;
        for (const json& factory : state["factories"])
            ref.prices[{state["farm"].get<int>(), factory["type"].get<int>(),
                        factory["line"].get<int64_t>()}] = factory["price"].get<int64_t>();
    }
    ASSERT_FALSE(ref.records.empty());

    int killsTried = 0;
    int findings = 0;
    bool finished = false;
    std::ostringstream report;
    for (long long n = shard + 1; n < kMostSteps && !finished; n += kShards) {
        SCOPED_TRACE("stopped before store step " + std::to_string(n));
        const fs::path data = fresh("kill-" + std::to_string(n));
        const SimRun killed = runSim(data, scriptPath("kill_session.sim"), n);
        if (killed.status == 0) {
            finished = true;  // the session has fewer steps: it ran to its end
        } else {
            ASSERT_EQ(killed.status, engine::UserDefault::kFaultExitStatus)
                << "the session failed before its kill point";
            ++killsTried;
        }
        // The command the kill came in: the one after the last state the run printed.
        const size_t during = std::min(killed.states.size(), ref.records.size() - 1);

        const SimRun next = runSim(data, scriptPath("kill_relaunch.sim"), 0);
        ASSERT_EQ(next.status, 0);
        ASSERT_EQ(next.states.size(), 1u);
        const json& records = next.states[0]["records"];
        EXPECT_FALSE(fs::exists(data / "UserDefault.sqlite.corrupt-1"));

        for (const FarmKeys& f : farms()) {
            SCOPED_TRACE(f.name);
            // Every line bought since the start was paid for at its price.
            const std::map<int, int64_t> startLines = linesOf(ref.before, f);
            int64_t paid = 0;
            for (const auto& [type, line] : linesOf(records, f)) {
                const int64_t from = startLines.count(type) ? startLines.at(type) : 0;
                for (int64_t l = from; l < line; ++l) {
                    const auto price = ref.prices.find({f.farm, type, l});
                    ASSERT_NE(price, ref.prices.end())
                        << "no price seen for line " << l << " of type " << type;
                    paid += price->second;
                }
            }
            const int64_t startBalance = number(ref.before, f.total) - number(ref.before, f.score);
            const int64_t balance = number(records, f.total) - number(records, f.score) - paid;
            // Produced so far: the most the records held up to the end of the command the kill
            // came in (a bet lowers the total, so the most, not the last).
            int64_t produced = number(ref.before, f.total) + fieldValue(ref.before, f);
            for (size_t i = 0; i <= during; ++i)
                produced = std::max(
                    produced, number(ref.records[i], f.total) + fieldValue(ref.records[i], f));
            const int64_t held = number(records, f.total) + fieldValue(records, f);
            EXPECT_EQ(balance, startBalance);
            EXPECT_LE(held, produced);
            if (balance != startBalance || held > produced) {
                ++findings;
                report << "  step " << n << " (command " << during << "), " << f.name
                       << ": balance " << balance << " (was " << startBalance << "), held " << held
                       << " of " << produced << "\n";
            }
        }
        fs::remove_all(data);
    }
    EXPECT_TRUE(finished) << "the session never ran to its end within " << kMostSteps << " steps";
    RecordProperty("kill_points", killsTried);
    RecordProperty("findings", findings);
    std::printf("shard %d of %d: %d kill points tried (every %dth step from %d), %d findings\n%s",
                shard + 1, kShards, killsTried, kShards, shard + 1, findings, report.str().c_str());
#endif
}

INSTANTIATE_TEST_SUITE_P(Shards, SavePointKillTest, ::testing::Range(0, kShards));
