/*
 * Formats log messages and passes them to the installed sink, or prints them to stderr when there
 * is none. The sink and the lowest priority sit in function-local statics, so they are ready even
 * for calls made during static initialisation. Formatting comes before the priority test because a
 * sink receives lines of every priority.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

LogPriority& minPriority() {
    static LogPriority p = LogPriority::Info;
    return p;
}

char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    return '?';
}

}  // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void setLogMinPriority(LogPriority priority) {
    minPriority() = priority;
}

void logMessage(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures the text and uses up its argument list, hence the copy. A negative
    // result, a formatting error, leaves the message empty.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);

    if (sink()) {
        sink()(priority, tag ? tag : "", message);
        return;
    }
    if (priority < minPriority())
        return;
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag ? tag : "", message.c_str());
}

}  // namespace engine
