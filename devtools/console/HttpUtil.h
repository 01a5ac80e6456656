#pragma once
// The debug console's page renderer: a template is HTML with Lua between
// "<%" and "%>"; each block is replaced by what it prints, or "<%= expr %>"
// by the expression's value when it is a string. Each render runs in a fresh
// interpreter of the game's sandbox (no io, no os, the usual limits) and sees
// its parameters as the table `params`, every string of which (keys too) is
// HTML-escaped first, so no value a page shows can add markup or code.
// Templates are read from data/debugconsole once and cached. Renders run on
// the console's request threads, one interpreter each; GetFromMainThread
// carries reads of game state to the main thread with a time limit.
// Failures are values: a broken page renders as its error text.

#include "framework/util/Dispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/json/Json.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Lua {
class LuaState;
}

namespace Orvel {

struct RenderedPage {
    std::string text;   // the page, or the error's text
    std::string error;  // empty when the page rendered
    bool ok() const { return error.empty(); }
};

class HttpUtil {
public:
    static constexpr std::string_view LUA_DO = "do";
    static constexpr std::string_view LUA_END = "end";
    static constexpr std::string_view LUA_FUNCTION = "function";
    static constexpr std::string_view LUA_IF = "if";
    static constexpr std::string_view LUA_REPEAT = "repeat";
    static constexpr std::string_view LUA_UNTIL = "until ";
    static constexpr double kMainThreadSeconds = 5.0;
    // Where the templates live among the resources.
    static constexpr std::string_view kTemplateFolder = "debugconsole/";

    // The cached text of a template; empty when there is none.
    static std::string ReadResource(std::string_view resourceName);
    // parameters may be null (the page sees `params` as nil).
    static RenderedPage RenderDynamicPage(std::string_view luaPage, const Engine::Json* parameters);
    // The flat library globals (concat, find, floor, ...) pages and the console use.
    static void RegisterModules(Engine::Lua::LuaState* script);
    // True when the code opens more blocks than it closes (plain substrings).
    static bool ShouldConsumeMore(std::string_view lua);

    // The device and application facts several pages show, read on the main thread.
    static Engine::Json GetApplicationData();
    static std::string FormatDictionaryToTable(const Engine::Json* doc);
    static std::string RenderDictionaryValue(const Engine::Json& value);
    static std::string HtmlEscape(std::string_view text);
    // A copy with every string and key escaped.
    static Engine::Json EscapedCopy(const Engine::Json& value);

    // getFunc's value, run on the main thread; nothing when it did not finish
    // within the time (the action still runs later; its value goes nowhere).
    // On the main thread itself it runs at once: waiting would never end.
    template <class F>
    static auto GetFromMainThread(F getFunc, double timeoutSeconds) -> std::optional<std::invoke_result_t<F>>
    {
        using R = std::invoke_result_t<F>;
        if (Engine::MainThread::IsMainThread()) {
            return std::optional<R>(getFunc());
        }
        struct Slot {
            std::mutex m;
            std::condition_variable cv;
            std::optional<R> value;
        };
        auto slot = std::make_shared<Slot>();
        const bool queued = Dispatcher::ToMainThread([slot, f = std::move(getFunc)]() mutable {
            R v = f();
            std::lock_guard lock(slot->m);
            slot->value.emplace(std::move(v));
            slot->cv.notify_all();
        });
        if (!queued) {
            return std::nullopt;
        }
        std::unique_lock lock(slot->m);
        const auto limit = std::chrono::duration<double>(timeoutSeconds);
        if (!slot->cv.wait_for(lock, limit, [&] { return slot->value.has_value(); })) {
            Engine::Debug::LogError("[HttpUtil] GetFromMainThread TIMED OUT");
            return std::nullopt;
        }
        return std::move(slot->value);
    }
};

}  // namespace Orvel
