#pragma once
// Runs one piece of source text in an interpreter of the game's sandbox and
// hands back its first result, for the console's pages and its command line.
// Source is text only (no binary chunks) and runs under the interpreter's
// instruction and memory limits. A syntax error that only wants more text
// ("<eof>") is told apart, so a command line can wait for the next line.
// Main thread of the interpreter's owner; never throws.

#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValue.h"

#include <string>
#include <string_view>

namespace Orvel::DebugConsole {

struct ChunkResult {
    Engine::Lua::LuaValue value;  // the first result; nil when none
    std::string error;            // empty on success
    bool syntax = false;          // the text did not compile (so nothing ran)
    bool incomplete = false;      // a syntax error at the end of the text
    bool ok() const { return error.empty(); }
};

ChunkResult RunChunk(Engine::Lua::LuaState& state, std::string_view code, std::string_view chunkName);

}  // namespace Orvel::DebugConsole
