/*
 * Filters messages by level and hands them to the installed sink, or to standard error when there
 * is none. The three named calls all go through Write, which shares one mutex with the two
 * setters.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

std::mutex& LogMutex()
{
    static std::mutex m;
    return m;
}

Debug::Sink& CurrentSink()
{
    static Debug::Sink sink;
    return sink;
}

LogLevel& MinimumLevel()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message)
{
    // The sink is copied under the lock but called outside it, so it may itself log or replace the
    // sink without deadlock. It can therefore run on several threads at once.
    Sink sink;
    {
        std::lock_guard lock(LogMutex());
        if (level < MinimumLevel()) {
            return;
        }
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    std::lock_guard lock(LogMutex());
    // A string_view need not end in a zero, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Debug::Sink Debug::SetSink(Sink sink)
{
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::SetMinimumLevel(LogLevel level)
{
    std::lock_guard lock(LogMutex());
    MinimumLevel() = level;
}

}  // namespace Engine
