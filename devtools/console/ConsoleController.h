#pragma once
// The Lua console: "/console/execute?cmd=..." runs one command in an
// interpreter of the game's sandbox (no io, no os, the instruction and memory
// limits) that keeps its variables for the life of the server and sees the
// game's script globals (playerProfile and the rest); anything else renders
// the "console" page. A statement left unfinished waits for the lines that
// complete it (prompt ">>"). Commands run on the main thread, one at a time,
// because the interpreter and the game state it reaches live there; a command
// that fails answers 400 with its error, one the game did not run in time 503.

#include "devtools/console/IHttpController.h"
#include "platform/lua/LuaState.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvel::DebugConsole::Controller {

class ConsoleController : public IHttpController {
public:
    ConsoleController();
    ~ConsoleController() override;
    HttpAnswer Render(const HttpRequestInfo& request) override;

    // Main thread. The transcript of one command, and whether it failed.
    struct Transcript {
        std::string text;
        bool failed = false;
    };
    Transcript ExecuteCommand(std::string_view cmd);

private:
    // Shared with commands still queued for the main thread, which may run
    // after the server has gone. Touched on the main thread only.
    struct Repl {
        std::unique_ptr<Engine::Lua::LuaState> REPL_SCRIPT;
        std::string REPL_RESULT;
        std::string pending;  // an unfinished statement waiting for more lines
        void Initialize();
        Transcript Execute(std::string_view cmd);
    };
    std::shared_ptr<Repl> repl_ = std::make_shared<Repl>();
};

}  // namespace Orvel::DebugConsole::Controller
