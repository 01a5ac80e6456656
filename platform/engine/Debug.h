#pragma once
// The engine's log. Messages go to standard error by default; a test or the
// debug console can install a sink to capture them. Thread-safe.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Below this level nothing is written (Info by default).
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace Engine
