#pragma once
// The logging facade that writes nothing, in any build: with the flag
// "ENABLE_DUMMY_LOGGER" its calls exist and do nothing, without it they are
// not even there. Kept so that call sites can be switched off wholesale.

#include <exception>
#include <string_view>

namespace Orvel {

struct DummyLogger {
    static constexpr std::string_view DUMMY_LOGGER_FLAG = "ENABLE_DUMMY_LOGGER";

    template <class M>
    static void Log(M&&)
    {
    }
    template <class M, class C>
    static void Log(M&&, const C&)
    {
    }
    template <class M>
    static void LogWarning(M&&)
    {
    }
    template <class M, class C>
    static void LogWarning(M&&, const C&)
    {
    }
    template <class M>
    static void LogError(M&&)
    {
    }
    template <class M, class C>
    static void LogError(M&&, const C&)
    {
    }
    static void LogException(const std::exception&) {}
    template <class C>
    static void LogException(const std::exception&, const C&)
    {
    }
};

}  // namespace Orvel
