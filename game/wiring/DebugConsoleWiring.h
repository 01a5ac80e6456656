#pragma once
// Starts the debug web console in a developer build (KODRAN_DEVELOPER_BUILD)
// when KODRAN_DEBUG_CONSOLE is set: to a port, or to anything else for 8080.
// It listens on 127.0.0.1 only and logs its address with the launch's token.
// The console's mission pages read the mission manager through the seam set
// here. A player's build leaves the console out: Start is false there.
// Main thread: Start after the first scene (the dispatcher) is up, Stop
// before the world is torn down. Failure: Start false, the reason logged.

namespace DebugConsoleWiring {

#if defined(KODRAN_DEVELOPER_BUILD)
inline constexpr bool kCompiledIn = true;
#else
inline constexpr bool kCompiledIn = false;
#endif

bool Start();
void Stop();

}  // namespace DebugConsoleWiring
