/*
 * Routes engine log lines into a vector through a sink that the constructor sets and the
 * destructor clears.
 */
#include "tests/support/LogCapture.h"

LogCapture::LogCapture() {
    engine::setLogSink(
        [this](engine::LogPriority priority, std::string_view tag, std::string_view message) {
            // The views are copied into strings to outlive the call.
            lines_.push_back(Line{priority, std::string(tag), std::string(message)});
        });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
}

int LogCapture::count(const std::string& tag, const std::string& fragment) const {
    int n = 0;
    for (const Line& line : lines_)
        if (line.tag == tag && line.message.find(fragment) != std::string::npos)
            ++n;
    return n;
}
