#pragma once
// The sandbox's string.find, match, gmatch, gsub and rep. The matching follows
// Lua 5.2's patterns exactly, but the matcher counts its steps: a call that
// passes its own budget (LuaLimits::patternStepsPerCall) stops with "pattern
// too complex", and every step is charged to the running call's instruction
// budget, so a backtracking pattern on a long text cannot hold the game inside
// one C call and a loop of costly matches still meets the instruction limit.
// Failures are Lua errors, raised only once the matcher has returned. Main
// thread, on states made by LuaState only (the budget lives in its core).

#include <lua.hpp>

namespace Engine::Lua::detail {

// Replaces those five functions in the string library table at stringTable.
void InstallBoundedStringFunctions(lua_State* L, int stringTable);

}  // namespace Engine::Lua::detail
