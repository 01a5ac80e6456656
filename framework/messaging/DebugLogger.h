#pragma once
// A log call that exists only in builds made with the flag "DEBUG". In other
// builds every call compiles to nothing; to keep a costly message from being
// built at all, pass it as a callable (`DebugLogger::Log([&] { return ...; })`),
// which only a DEBUG build invokes. The context (the scene object a message is
// about) is accepted for the call sites' sake; the engine's log has no column
// for it. Thread-safe (the engine's log is).

#include "framework/util/InvariantText.h"

#include "platform/engine/Debug.h"

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orvel {

template <class M>
std::string LogText(M&& message)
{
    if constexpr (std::is_invocable_v<M&>) {
        return InvariantText::Of(message());
    } else {
        return InvariantText::Of(message);
    }
}

template <bool Enabled>
struct BasicDebugLogger {
    static constexpr std::string_view DEBUG_FLAG = "DEBUG";

    template <class M>
    static void Log(M&& message)
    {
        if constexpr (Enabled) {
            Engine::Debug::Log(LogText(message));
        }
    }
    template <class M, class C>
    static void Log(M&& message, const C&)
    {
        Log(message);
    }
    template <class M>
    static void LogWarning(M&& message)
    {
        if constexpr (Enabled) {
            Engine::Debug::LogWarning(LogText(message));
        }
    }
    template <class M, class C>
    static void LogWarning(M&& message, const C&)
    {
        LogWarning(message);
    }
    template <class M>
    static void LogError(M&& message)
    {
        if constexpr (Enabled) {
            Engine::Debug::LogError(LogText(message));
        }
    }
    template <class M, class C>
    static void LogError(M&& message, const C&)
    {
        LogError(message);
    }
    static void LogException(const std::exception& exception)
    {
        if constexpr (Enabled) {
            Engine::Debug::LogError(exception.what());
        }
    }
    template <class C>
    static void LogException(const std::exception& exception, const C&)
    {
        LogException(exception);
    }
};

inline constexpr bool kDebugFlagSet =
#ifdef DEBUG
    true;
#else
    false;
#endif

using DebugLogger = BasicDebugLogger<kDebugFlagSet>;

}  // namespace Orvel
