/*
 * Runs one script at a time under LUAScriptDebugger and answers HTTP commands with its state as
 * JSON. A request reaches ScriptDebuggerController::Render, which takes the lock, acts on the
 * current Session and, after a run or a step, waits briefly for a pause or the end before it
 * reports. The script runs on the session's own thread, and the ended flag and the bridge carry
 * its progress back. Breakpoints belong to the controller, so they outlast a session and are
 * copied into the next. Outside a developer build only stubs remain.
 */
#include "game/wiring/ScriptDebuggerWiring.h"

#if defined(KODRAN_DEVELOPER_BUILD)
#include "devtools/console/HttpServer.h"
#include "framework/scripting/LUAScriptDebugger.h"
#include "framework/util/InvariantText.h"
#include "platform/engine/Debug.h"
#include "platform/json/Json.h"
#include "platform/lua/LuaState.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#endif

namespace ScriptDebuggerWiring {

#if defined(KODRAN_DEVELOPER_BUILD)
namespace {

using Orvel::GameScripts::LUAScriptDebugger;
using namespace std::chrono_literals;

// 64 * 1024 = 65536 bytes; a script of exactly that size still passes, one byte more is refused.
constexpr std::size_t kMaxScriptBytes = 64 * 1024;

// One debugged script: its own interpreter, the bridge over it, its thread.
struct Session {
    // Declared before the bridge, which is built over it, so that it is also destroyed after the
    // bridge.
    Engine::Lua::LuaState lua{"script-debugger"};
    LUAScriptDebugger debugger{"console", lua, false};
    // Atomic because the run's end callback sets it while a request or the destructor polls it.
    std::atomic<bool> ended{false};
    std::string error;  // the script's own failure, once ended
    std::thread thread;

    ~Session()
    {
        // A paused script is let go until it ends: its thread cannot be left waiting.
        while (thread.joinable() && !ended) {
            // One DebugRun may only reach the next breakpoint, so the loop resumes the script at
            // each pause until the end is signalled.
            if (debugger.WaitUntilPaused(10ms)) {
                debugger.DebugRun();
            }
        }
        if (thread.joinable()) {
            thread.join();
        }
    }
};

Engine::Json Items(const std::vector<LUAScriptDebugger::WatchItem>& items)
{
    // A list keeps the bridge's order and lets two entries share a name, as a local that shadows
    // another does.
    Engine::Json out = Engine::Json::array();
    for (const auto& item : items) {
        out.push_back({{"name", item.name}, {"value", item.value}});
    }
    return out;
}

class ScriptDebuggerController : public Orvel::IHttpController {
public:
    Orvel::HttpAnswer Render(const Orvel::HttpRequestInfo& request) override
    {
        std::lock_guard guard(lock_);
        const std::string command = request.SegmentLower(0);
        if (command == "run") {
            const std::string code = request.Query("code");
            if (code.empty() || code.size() > kMaxScriptBytes) {
                return Refused("run takes the script in \"code\" (at most 64 KB)");
            }
            if (session_ && !session_->ended) {
                return Refused("a script is being debugged; let it run to its end first");
            }
            // Only an ended session gets this far, so its destructor merely joins the thread. It
            // goes first, so two interpreters never exist side by side.
            session_.reset();
            session_ = std::make_unique<Session>();
            // The thread and the callback hold this bare pointer; it stays valid because the
            // session's destructor joins the thread before the members go.
            Session* s = session_.get();
            for (int line : pendingBreakpoints_) {
                s->debugger.AddBreakpoint(line);
            }
            s->debugger.OnExecutionEnded = [s] { s->ended = true; };
            s->thread = std::thread([s, code] {
                const auto result = s->debugger.RunDebugged(code, "debugged");
                if (!result.ok()) {
                    s->error = result.error;
                }
            });
            // The first pause or the end, whichever comes, is what the answer shows.
            const auto until = std::chrono::steady_clock::now() + 2s;
            // Each pass waits up to 10 ms, the whole about 2 s, with the lock held. A script still
            // busy by then is reported as running and not paused, and a later state request shows
            // where it got to.
            while (!s->ended && !s->debugger.WaitUntilPaused(10ms) && std::chrono::steady_clock::now() < until) {
            }
        } else if (command == "breakpoint") {
            const auto line = Orvel::InvariantText::ParseInt32(request.Query("line"));
            if (!line || line.value < 1) {
                return Refused("breakpoint takes a line number from 1 in \"line\"");
            }
            // Kept for the next script too, as a debugger's breakpoints are.
            if (!pendingBreakpoints_.erase(line.value)) {
                pendingBreakpoints_.insert(line.value);
            }
            // The session started from the same set, so toggling here keeps its breakpoints in
            // step with the list.
            if (session_) {
                session_->debugger.ToggleBreakpoint(line.value);
            }
        } else if (!command.empty() && command != "state") {
            // Checked before the command's name, so even an unknown command gets this answer while
            // no script is live.
            if (!session_ || session_->ended) {
                return Refused("no script is being debugged");
            }
            LUAScriptDebugger& d = session_->debugger;
            if (command == "pause") {
                d.RequestPause();
            } else if (command == "continue") {
                d.DebugRun();
            } else if (command == "stepin") {
                d.DebugStepIn();
            } else if (command == "stepover") {
                d.DebugStepOver();
            } else if (command == "stepout") {
                d.DebugStepOut();
            } else if (command == "watch" && !request.Query("code").empty()) {
                d.AddWatch(request.Query("code"));
            } else if (command == "unwatch" && !request.Query("text").empty()) {
                d.RemoveWatch(request.Query("text"));
            } else {
                // A watch without code or an unwatch without text also ends here.
                return Refused("unknown command: " + command);
            }
            // Changing a watch does not move the script, so there is no new pause to wait for.
            if (command != "watch" && command != "unwatch") {
                const auto until = std::chrono::steady_clock::now() + 2s;
                while (!session_->ended && !d.WaitUntilPaused(10ms) && std::chrono::steady_clock::now() < until) {
                }
            }
        }
        return Orvel::HttpAnswer::JsonText(State().dump());
    }

private:
    static Orvel::HttpAnswer Refused(std::string why)
    {
        return Orvel::HttpAnswer::JsonText(Engine::Json{{"error", std::move(why)}}.dump(), 400);
    }

    Engine::Json State() const
    {
        Engine::Json state = Engine::Json::object();
        Engine::Json breakpoints = Engine::Json::array();
        for (int line : pendingBreakpoints_) {
            breakpoints.push_back(line);
        }
        state["breakpoints"] = std::move(breakpoints);
        if (!session_) {
            state["running"] = false;
            return state;
        }
        const LUAScriptDebugger& d = session_->debugger;
        // Read once, so that "running" and "paused" in one answer cannot contradict each other.
        const bool ended = session_->ended;
        state["running"] = !ended;
        state["paused"] = !ended && d.IsPaused();
        state["line"] = d.CurrentLine();
        state["locals"] = Items(d.Locals());
        state["watches"] = Items(d.WatchValues());
        state["callStack"] = Items(d.CallStack());
        state["byteCode"] = d.ByteCode();
        if (ended && !session_->error.empty()) {
            state["error"] = session_->error;
        }
        return state;
    }

    std::mutex lock_;  // one command at a time: the bridge takes one front end
    // Kept after the script ends, so its last state and error can be read until the next run.
    std::unique_ptr<Session> session_;
    std::set<int> pendingBreakpoints_;
};

std::unique_ptr<Orvel::HttpServer>& Server()
{
    static std::unique_ptr<Orvel::HttpServer> server;
    return server;
}

}  // namespace

bool Start()
{
    const char* asked = std::getenv("KODRAN_SCRIPT_DEBUGGER");
    if (!asked || !*asked || Server()) {
        // A second Start while serving opens nothing new and reports true.
        return static_cast<bool>(Server());
    }
    const auto port = Orvel::InvariantText::ParseInt32(asked);
    Orvel::HttpServer::Routes routes;
    routes.emplace_back("", std::make_unique<ScriptDebuggerController>());
    // "9000" gives port 9000; "yes" does not parse and "70000" is out of range, so both give
    // kDefaultPort.
    auto started = Orvel::HttpServer::Start(port && port.value >= 0 && port.value < 65536 ? port.value : kDefaultPort,
                                            std::move(routes), "Script debugger");
    Server() = std::move(started.server);
    return static_cast<bool>(Server());
}

// Dropping the server drops the controller and its session, whose destructor waits for the
// script's thread.
void Stop() { Server().reset(); }

std::string Url() { return Server() ? Server()->Url() : std::string(); }

#else

bool Start() { return false; }
void Stop() {}
std::string Url() { return {}; }

#endif

}  // namespace ScriptDebuggerWiring
