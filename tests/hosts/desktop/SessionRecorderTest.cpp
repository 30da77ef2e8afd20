#include "SessionRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The script a recorder wrote, line by line, without its opening comments.
class RecorderScript {
public:
    RecorderScript() : file_(fs::temp_directory_path() / ("recorder-" + std::to_string(getpid()))) {
        recorder_ = SessionRecorder::open(file_.string(), nullptr);
    }
    ~RecorderScript() { fs::remove(file_); }
    SessionRecorder& recorder() { return *recorder_; }

    std::vector<std::string> lines() {
        recorder_.reset();
        std::ifstream in(file_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#')
                out.push_back(line);
        }
        return out;
    }
    // A frame in which `during` happens.
    template <typename F>
    void frame(F during) {
        recorder_->frameBegins();
        during();
        recorder_->frameEnds();
    }
    void frames(int count, int64_t uptime) {
        for (int i = 0; i < count; ++i)
            frame([&] { recorder_->uptimeRead(uptime); });
    }

private:
    fs::path file_;
    std::unique_ptr<SessionRecorder> recorder_;
};

// The frames the simulator steps for a `run` line, as it counts them.
long long framesOf(const std::string& line) {
    return std::llround(std::stod(line.substr(4)) / SessionRecorder::kFrame);
}

TEST(SessionRecorder, FramesUptimeAndAnswersAreWrittenWhereTheSimulatorNeedsThem) {
    RecorderScript s;
    s.recorder().startsFrom({{"gamescore_file", std::string("5\n")}, {"file_review", int64_t{1}}});
    s.recorder().uptimeRead(1000);  // what the simulator starts with: no line
    s.recorder().launched(640, 1136);
    // Thirty frames at 1000 s, then the clock says 1001 after 0.5 s of frames: the simulator's
    // own uptime would still read 1000, so the reading is set.
    s.frames(30, 1000);
    s.frame([&] { s.recorder().uptimeRead(1001); });
    // An answer arrives with a random value drawn in that frame.
    s.frame([&] {
        s.recorder().timeAnswer(true, 200, std::vector<char>{'1', '7', '\n'});
        s.recorder().randomDrawn(7);
    });
    // Fifty frames at 1001 the simulator reads too; then the window's clock runs ahead of it.
    s.frames(50, 1001);
    s.frames(10, 1002);
    s.recorder().randomDrawn(9);
    s.recorder().touch("began", engine::Vec2(0.1f, 200.5f));
    s.recorder().shellAnswer("review-yes");
    s.recorder().stepDone();

    const std::vector<std::string> lines = s.lines();
    const std::vector<std::string> expected = {"record int file_review 1",
                                               "record text gamescore_file 5\\n",
                                               "server silent",
                                               "launch 640 1136",
                                               "RUN 30",
                                               "uptime 1001",
                                               "RUN 1",
                                               "server body 17\\n",
                                               "random 7",
                                               "RUN 1",
                                               "server silent",
                                               "RUN 50",
                                               "uptime 1002",
                                               "RUN 10",
                                               "random 9",
                                               "touch began 0.10000000149011612 200.5",
                                               "shell review-yes"};
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        if (expected[i].rfind("RUN ", 0) == 0) {
            ASSERT_EQ(lines[i].rfind("run ", 0), 0u) << lines[i];
            EXPECT_EQ(framesOf(lines[i]), std::stoll(expected[i].substr(4)));
        } else {
            EXPECT_EQ(lines[i], expected[i]);
        }
    }
}

TEST(SessionRecorder, AFailedAnswerIsAStatusTheGameTellsFromAGoodOne) {
    RecorderScript s;
    s.frame([&] { s.recorder().timeAnswer(false, 0, {}); });
    s.frame([&] { s.recorder().timeAnswer(false, 404, {}); });
    const std::vector<std::string> lines = s.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "server status 503");
    EXPECT_EQ(lines[3], "server status 404");
}

}  // namespace
