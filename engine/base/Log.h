#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// The platform log. Lines go to stderr unless a sink is installed (tests capture with one).
using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;

void setLogSink(LogSink sink);                 // an empty sink restores stderr
void setLogMinPriority(LogPriority priority);  // stderr only; sinks see every line
void logMessage(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

#define ENGINE_LOGD(tag, ...) ::engine::logMessage(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define ENGINE_LOGI(tag, ...) ::engine::logMessage(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define ENGINE_LOGW(tag, ...) ::engine::logMessage(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define ENGINE_LOGE(tag, ...) ::engine::logMessage(::engine::LogPriority::Error, tag, __VA_ARGS__)

}  // namespace engine
