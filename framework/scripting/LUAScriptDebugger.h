#pragma once
// A debugger bridge over one interpreter, on Lua's own debug hooks: the
// script pauses at a breakpoint line, after a step, or when a pause is
// asked, and waits there for the front end's next command (run, step in,
// over or out); while it waits, the front end reads the position, the
// locals of the paused function (values as text), the call stack and the
// watches. The instruction and memory limits keep applying to the script.
// Threads: the script runs on a thread of its own (RunDebugged) and the
// events are raised there; commands come from any other thread and wait at
// most 5 s for the script to take them (one that nobody takes is kept for
// the next pause). Never throws; log lines carry "[LUADebugger]".
// A developer aid: it exists only in a developer build
// (KODRAN_DEVELOPER_BUILD); a player's build declares the name and nothing else.

namespace Orvel::GameScripts {
class LUAScriptDebugger;
#if defined(KODRAN_DEVELOPER_BUILD)
inline constexpr bool kScriptDebuggerCompiledIn = true;
#else
inline constexpr bool kScriptDebuggerCompiledIn = false;
#endif
}  // namespace Orvel::GameScripts

#if defined(KODRAN_DEVELOPER_BUILD)

#include "platform/lua/LuaState.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::GameScripts {

class LUAScriptDebugger {
public:
    enum class DebuggerAction { None, Run, StepIn, StepOver, StepOut };
    struct SourceRef {
        std::string source;
        int line = -1;
        bool operator==(const SourceRef&) const = default;
    };
    struct WatchItem {
        std::string name;
        std::string value;
    };
    using WatchEvent = std::function<void(const std::vector<WatchItem>&)>;

    LUAScriptDebugger(std::string name, Engine::Lua::LuaState& script, bool freeRunAfterAttach);
    ~LUAScriptDebugger();
    LUAScriptDebugger(const LUAScriptDebugger&) = delete;
    LUAScriptDebugger& operator=(const LUAScriptDebugger&) = delete;

    // The script's thread: runs the code under the debugger, then tells the end.
    Engine::Lua::LuaResult<void> RunDebugged(std::string_view code, std::string_view chunkName);

    // --- the front end (any thread but the script's)
    void RequestPause();
    void DebugRun() { SetDebugAction(DebuggerAction::Run); }
    void DebugStepIn() { SetDebugAction(DebuggerAction::StepIn); }
    void DebugStepOver() { SetDebugAction(DebuggerAction::StepOver); }
    void DebugStepOut() { SetDebugAction(DebuggerAction::StepOut); }
    void AddBreakpoint(int line);
    void RemoveBreakpoint(int line);
    void ToggleBreakpoint(int line);
    // A watch names a variable: a local of the paused function, else a global.
    void AddWatch(std::string code);
    // Removes every watch whose text contains text.
    void RemoveWatch(std::string_view text);
    std::vector<std::string> Watches() const;

    // Waits until the script is paused (true) or the time runs out.
    bool WaitUntilPaused(std::chrono::milliseconds timeout) const;
    bool IsPaused() const;
    int CurrentLine() const;
    // The paused function's locals, as text, in declaration order.
    std::vector<WatchItem> Locals() const;
    std::optional<std::string> Local(std::string_view name) const;
    std::vector<WatchItem> WatchValues() const;
    std::vector<WatchItem> CallStack() const;

    // --- the interpreter's side, on the script's thread
    // Blocks until the front end sends a command.
    DebuggerAction GetAction(int ip, const std::optional<SourceRef>& sourceRef);
    bool SignalRuntimeException(std::string_view error);
    void SignalExecutionEnded();
    // The listing of the debugged chunk, one numbered entry per line given:
    // the index in eight upper-case hex digits, two blanks, the line.
    void SetByteCode(const std::vector<std::string>& lines);
    std::vector<std::string> ByteCode() const;
    // The interpreter's note that the breakpoints changed; only logged.
    void RefreshBreakpoints(const std::vector<SourceRef>& refs);

    std::function<void(const SourceRef&)> OnSourceRefUpdated;
    std::function<void()> OnExecutionEnded;
    WatchEvent OnWatchUpdate;
    WatchEvent OnCallStackUpdate;
    WatchEvent OnVStackUpdate;

    const std::string Name;
    static constexpr std::chrono::milliseconds kActionWait{5000};

private:
    void SetDebugAction(DebuggerAction action);
    void Hook(lua_State* L, lua_Debug* ar);
    void Pause(lua_State* L, lua_Debug* ar);

    Engine::Lua::LuaState& Script;
    bool IsFreeRunAfterAttach = false;

    // Guarded by lock_: everything below is shared by the two threads.
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    bool IsPauseRequestedCurrently = false;
    std::optional<SourceRef> LastSourceRef;
    int InstructionPointer = -1;
    std::optional<DebuggerAction> _NextAction;
    bool taken_ = false;  // the script has acknowledged the last command
    bool paused_ = false;
    std::set<int> breakpoints_;
    std::vector<std::string> _Watches;
    std::vector<WatchItem> locals_;
    std::vector<WatchItem> watchValues_;
    std::vector<WatchItem> callStack_;
    std::vector<std::string> byteCode_;

    // The script's thread only.
    std::string source_;  // the debugged chunk's source name
    DebuggerAction mode_ = DebuggerAction::Run;
    int depth_ = 0;
    int stepDepth_ = 0;
};

}  // namespace Orvel::GameScripts

#endif  // KODRAN_DEVELOPER_BUILD
