#pragma once
// Serves the script debugger bridge in a developer build
// (KODRAN_DEVELOPER_BUILD) when KODRAN_SCRIPT_DEBUGGER is set: to a port, or
// to anything else for 8081. Behind the console's guard: 127.0.0.1 only, a
// new random token each start, printed to the log with the address, 403
// without it. A developer posts a script (GET /run?code=...), which runs
// under the bridge on a thread and interpreter of its own (the game's
// sandbox and limits), then pauses, steps, sets breakpoints and watches and
// reads the state as JSON (/state). A player's build has none of it: Start
// is false there. Main thread: Start once the first scene is up, Stop before
// the world is torn down (it lets a paused script run to its end).
// Failure: Start false, the reason logged; a refused command answers 400.

#include <string>

namespace ScriptDebuggerWiring {

inline constexpr int kDefaultPort = 8081;

bool Start();
void Stop();
// The address to open, token included; empty while not serving.
std::string Url();

}  // namespace ScriptDebuggerWiring
