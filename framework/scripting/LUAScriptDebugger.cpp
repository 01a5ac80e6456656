/*
 * Runs a chunk under a Lua debug hook and holds the script's thread at chosen lines until a
 * command arrives. The hook tracks call depth and decides whether to stop; a stop records locals,
 * call stack and watches, tells the handlers, then blocks until SetDebugAction supplies the next
 * step. Commands and queries are meant to come from another thread, so the state they share with
 * the script is guarded by lock_, and one condition variable signals both the pause and the taking
 * of a command. Depth and step mode belong to the script's thread alone and are used without the
 * lock.
 */
#include "framework/scripting/LUAScriptDebugger.h"

#if defined(KODRAN_DEVELOPER_BUILD)

#include "framework/util/InvariantText.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orvel::GameScripts {
namespace {

// The value on top of the stack as text, without running any of its
// metamethods and without converting it in place.
std::string ValueText(lua_State* L)
{
    switch (lua_type(L, -1)) {
    case LUA_TNIL:
        return "nil";
    case LUA_TBOOLEAN:
        return lua_toboolean(L, -1) ? "true" : "false";
    // Whole numbers print without a fraction, so 3.0 gives "3" and 2.5 goes to FromDouble. The
    // 1e15 bound keeps the cast within long long and sends infinity to FromDouble; NaN fails the
    // first comparison.
    case LUA_TNUMBER: {
        const double n = static_cast<double>(lua_tonumber(L, -1));
        return n == std::trunc(n) && std::fabs(n) < 1e15 ? std::to_string(static_cast<long long>(n))
                                                         : InvariantText::FromDouble(n);
    }
    // The length is passed on because Lua strings may hold zero bytes.
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        return std::string(s, len);
    }
    default:
        return luaL_typename(L, -1);
    }
}

}  // namespace

LUAScriptDebugger::LUAScriptDebugger(std::string name, Engine::Lua::LuaState& script, bool freeRunAfterAttach)
    : Name(std::move(name)), Script(script), IsFreeRunAfterAttach(freeRunAfterAttach)
{
    Engine::Debug::Log("[LUADebugger] Ctor Name:" + Name + " FreeRun:" + (freeRunAfterAttach ? "True" : "False"));
}

// The hook captures this object, so it must be removed before the object goes; the script
// therefore has to outlive its debugger.
LUAScriptDebugger::~LUAScriptDebugger() { Script.SetDebugHook({}, 0); }

// Resets the stepping state, publishes the listing, installs the hook and runs the chunk on the
// calling thread, which blocks at each pause. The hook remains installed afterwards, until the
// destructor, so later calls into this chunk's functions can pause too.
Engine::Lua::LuaResult<void> LUAScriptDebugger::RunDebugged(std::string_view code, std::string_view chunkName)
{
    depth_ = 0;
    mode_ = DebuggerAction::Run;
    // Must equal the source name Lua reports for the chunk, as Hook compares the two; the "="
    // prefix is Lua's mark for a name used as it stands.
    source_ = "=" + std::string(chunkName);
    {
        // The interpreter keeps no readable instruction listing: the chunk's
        // lines stand for it, numbered as the front end expects.
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Empty lines are kept so numbering holds: "a\n\nb" gives three entries. A final line
        // break adds none.
        while (start < code.size()) {
            const std::size_t end = std::min(code.find('\n', start), code.size());
            lines.emplace_back(code.substr(start, end - start));
            start = end + 1;
        }
        SetByteCode(lines);
    }
    {
        std::vector<SourceRef> refs;
        {
            std::lock_guard lock(lock_);
            for (int line : breakpoints_) {
                refs.push_back({source_, line});
            }
        }
        RefreshBreakpoints(refs);
    }
    Script.SetDebugHook([this](lua_State* L, lua_Debug* ar) { Hook(L, ar); }, LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE);
    auto result = Script.Run(code, chunkName);
    if (!result.ok()) {
        SignalRuntimeException(result.error);
    }
    SignalExecutionEnded();
    return result;
}

// Runs on the script's thread for each call, return and line. Tail calls have their own event and
// fall to the default branch: they replace a frame and bring no return of their own, so counting
// them would unbalance depth_.
void LUAScriptDebugger::Hook(lua_State* L, lua_Debug* ar)
{
    switch (ar->event) {
    case LUA_HOOKCALL:
        ++depth_;
        return;
    case LUA_HOOKRET:
        --depth_;
        return;
    case LUA_HOOKLINE:
        break;
    default:
        return;
    }
    if (!lua_getinfo(L, "S", ar) || source_ != ar->source) {
        return;  // only the debugged chunk's own lines
    }
    bool stop = false;
    // Depths compare with the one at the last pause. Paused at depth 2, StepOver skips a callee at
    // depth 3 and stops at 2 or less, while StepOut waits for 1.
    switch (mode_) {
    case DebuggerAction::StepIn:
        stop = true;
        break;
    case DebuggerAction::StepOver:
        stop = depth_ <= stepDepth_;
        break;
    case DebuggerAction::StepOut:
        stop = depth_ < stepDepth_;
        break;
    default:
        break;
    }
    {
        // Breakpoints are read at each line, so a change from another thread takes effect while
        // the script runs.
        std::lock_guard lock(lock_);
        stop = stop || IsPauseRequestedCurrently || breakpoints_.contains(ar->currentline);
    }
    if (stop) {
        Pause(L, ar);
    }
}

// Collects everything into local vectors first, publishes them under the lock, and calls the
// handlers with the lock free so they may use the getters. GetAction comes last because it blocks.
void LUAScriptDebugger::Pause(lua_State* L, lua_Debug* ar)
{
    std::vector<WatchItem> locals;
    // Lua numbers locals from 1. Past the last one lua_getlocal returns null and pushes nothing,
    // so the break needs no pop.
    for (int i = 1;; ++i) {
        const char* name = lua_getlocal(L, ar, i);
        if (!name) {
            break;
        }
        if (name[0] != '(') {  // the interpreter's own temporaries
            locals.push_back({name, ValueText(L)});
        }
        lua_pop(L, 1);
    }
    std::vector<WatchItem> stack;
    lua_Debug frame{};
    for (int level = 0; lua_getstack(L, level, &frame) != 0; ++level) {
        if (lua_getinfo(L, "Sln", &frame)) {
            stack.push_back({frame.name ? frame.name : "?",
                             std::string(frame.short_src) + ":" + std::to_string(frame.currentline)});
        }
    }
    std::vector<WatchItem> watches;
    // A watch is a plain name, not an expression: "hp + 1" would be looked up as a global of that
    // exact name. Locals are searched from the end so an inner one hides an outer one of the same
    // name, and globals are read raw.
    for (const std::string& watch : Watches()) {
        const auto local = std::find_if(locals.rbegin(), locals.rend(), [&](const auto& l) { return l.name == watch; });
        if (local != locals.rend()) {
            watches.push_back({watch, local->value});
            continue;
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushlstring(L, watch.data(), watch.size());
        lua_rawget(L, -2);
        watches.push_back({watch, ValueText(L)});
        lua_pop(L, 2);
    }
    {
        std::lock_guard lock(lock_);
        locals_ = locals;
        callStack_ = stack;
        watchValues_ = watches;
    }
    if (OnVStackUpdate) {
        OnVStackUpdate(locals);
    }
    if (OnCallStackUpdate) {
        OnCallStackUpdate(stack);
    }
    if (OnWatchUpdate) {
        OnWatchUpdate(watches);
    }
    const DebuggerAction action = GetAction(ar->currentline, SourceRef{source_, ar->currentline});
    mode_ = action == DebuggerAction::None ? DebuggerAction::Run : action;
    // The base for the next StepOver or StepOut is the depth of this pause.
    stepDepth_ = depth_;
    std::lock_guard lock(lock_);
    // A command answers the pause that was asked for; the script runs on.
    IsPauseRequestedCurrently = false;
}

// Blocks the script's thread until a command is there, then takes it and wakes the sender.
LUAScriptDebugger::DebuggerAction LUAScriptDebugger::GetAction(int ip, const std::optional<SourceRef>& sourceRef)
{
    std::unique_lock lock(lock_);
    InstructionPointer = ip;
    Engine::Debug::Log("[LUADebugger] GetAction InstructionPointer:" + std::to_string(ip));
    // One use only: the first stop returns at once without waiting, and later stops wait as usual.
    if (IsFreeRunAfterAttach) {
        IsFreeRunAfterAttach = false;
        return DebuggerAction::Run;
    }
    // The handler is told only when the position changes, so stopping again on the same line is
    // silent. It gets a copy and runs unlocked, since other threads may use the shared state
    // meanwhile.
    if (sourceRef != LastSourceRef) {
        if (sourceRef) {
            Engine::Debug::Log("[LUADebugger] GetAction SourceRef " + sourceRef->source + ":" +
                               std::to_string(sourceRef->line));
            LastSourceRef = sourceRef;
            if (OnSourceRefUpdated) {
                const SourceRef ref = *sourceRef;
                lock.unlock();
                OnSourceRefUpdated(ref);
                lock.lock();
            }
        } else {
            Engine::Debug::Log("[LUADebugger] GetAction SourceRef is NULL");
        }
    }
    // Set after the snapshot is published, so a thread that sees the pause reads this stop's
    // values.
    paused_ = true;
    changed_.notify_all();
    // The predicate covers spurious wake-ups and also a command stored before the pause, which is
    // taken without waiting.
    changed_.wait(lock, [this] { return _NextAction.has_value(); });
    const DebuggerAction action = *_NextAction;
    _NextAction.reset();
    taken_ = true;
    paused_ = false;
    changed_.notify_all();
    return action;
}

// Call it from a thread other than the script's, which has to be free to take the command. After a
// timeout the command stays stored, and the next pause that waits consumes it unless a newer one
// replaces it.
void LUAScriptDebugger::SetDebugAction(DebuggerAction action)
{
    std::unique_lock lock(lock_);
    _NextAction = action;
    // Cleared under the same lock that stores the command, so an earlier command's acknowledgement
    // can't end this wait.
    taken_ = false;
    changed_.notify_all();
    if (!changed_.wait_for(lock, kActionWait, [this] { return taken_; })) {
        Engine::Debug::Log("[LUADebugger] SetDebugAction Operation Timedout");
    }
}

// The pause request stays set until a pause clears it, so after a failed run the next line of the
// debugged chunk stops.
bool LUAScriptDebugger::SignalRuntimeException(std::string_view error)
{
    Engine::Debug::Log("[LUA-Debugger] Error: " + std::string(error));
    std::lock_guard lock(lock_);
    IsPauseRequestedCurrently = true;
    return true;
}

void LUAScriptDebugger::SignalExecutionEnded()
{
    if (OnExecutionEnded) {
        OnExecutionEnded();
    }
}

void LUAScriptDebugger::RequestPause()
{
    std::lock_guard lock(lock_);
    IsPauseRequestedCurrently = true;
}

void LUAScriptDebugger::AddBreakpoint(int line)
{
    std::lock_guard lock(lock_);
    breakpoints_.insert(line);
}

void LUAScriptDebugger::RemoveBreakpoint(int line)
{
    std::lock_guard lock(lock_);
    breakpoints_.erase(line);
}

void LUAScriptDebugger::ToggleBreakpoint(int line)
{
    std::lock_guard lock(lock_);
    // erase returns the number removed, so zero means the line had no breakpoint and gets one.
    if (!breakpoints_.erase(line)) {
        breakpoints_.insert(line);
    }
}

void LUAScriptDebugger::AddWatch(std::string code)
{
    std::lock_guard lock(lock_);
    _Watches.push_back(std::move(code));
}

void LUAScriptDebugger::RemoveWatch(std::string_view text)
{
    std::lock_guard lock(lock_);
    // Matches by substring: removing "hp" also removes "maxhp".
    std::erase_if(_Watches, [text](const std::string& w) { return w.find(text) != std::string::npos; });
}

std::vector<std::string> LUAScriptDebugger::Watches() const
{
    std::lock_guard lock(lock_);
    return _Watches;
}

// Returns true at once when already paused, false when the timeout passes first.
bool LUAScriptDebugger::WaitUntilPaused(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [this] { return paused_; });
}

bool LUAScriptDebugger::IsPaused() const
{
    std::lock_guard lock(lock_);
    return paused_;
}

// Keeps the last reported stop even after the script runs on; -1 until there has been one.
int LUAScriptDebugger::CurrentLine() const
{
    std::lock_guard lock(lock_);
    return LastSourceRef ? LastSourceRef->line : -1;
}

std::vector<LUAScriptDebugger::WatchItem> LUAScriptDebugger::Locals() const
{
    std::lock_guard lock(lock_);
    return locals_;
}

std::optional<std::string> LUAScriptDebugger::Local(std::string_view name) const
{
    std::lock_guard lock(lock_);
    // The innermost of two locals with one name is the later one.
    for (auto it = locals_.rbegin(); it != locals_.rend(); ++it) {
        if (it->name == name) {
            return it->value;
        }
    }
    return std::nullopt;
}

std::vector<LUAScriptDebugger::WatchItem> LUAScriptDebugger::WatchValues() const
{
    std::lock_guard lock(lock_);
    return watchValues_;
}

std::vector<LUAScriptDebugger::WatchItem> LUAScriptDebugger::CallStack() const
{
    std::lock_guard lock(lock_);
    return callStack_;
}

void LUAScriptDebugger::SetByteCode(const std::vector<std::string>& lines)
{
    std::vector<std::string> listing;
    listing.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "%08X", static_cast<unsigned>(i));
        listing.push_back(std::string(index) + "  " + lines[i]);
    }
    std::lock_guard lock(lock_);
    byteCode_ = std::move(listing);
}

std::vector<std::string> LUAScriptDebugger::ByteCode() const
{
    std::lock_guard lock(lock_);
    return byteCode_;
}

void LUAScriptDebugger::RefreshBreakpoints(const std::vector<SourceRef>&)
{
    Engine::Debug::Log("[LUADebugger] RefreshBreakpoints");
}

}  // namespace Orvel::GameScripts

#endif  // KODRAN_DEVELOPER_BUILD
