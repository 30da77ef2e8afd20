#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects every log line while it lives (and keeps them off stderr).
class LogCapture {
public:
    struct Line {
        engine::LogPriority priority;
        std::string tag;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Lines under `tag` whose message contains `fragment`.
    int count(const std::string& tag, const std::string& fragment = "") const;

private:
    std::vector<Line> lines_;
};
