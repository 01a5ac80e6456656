/*
 * Compiles the text on the interpreter's stack, lifts the resulting function off it into a
 * LuaFunction and calls that. Whichever step fails, loading, reading or running, its message ends
 * up in the result's error. The stack is back at its starting height before the chunk runs.
 */
#include "devtools/console/LuaChunk.h"

namespace Orvel::DebugConsole {

ChunkResult RunChunk(Engine::Lua::LuaState& state, std::string_view code, std::string_view chunkName)
{
    ChunkResult out;
    lua_State* L = state.raw();
    const int top = lua_gettop(L);
    // The leading "=" makes Lua print the name as it stands in its messages, without wrapping it
    // in [string "..."].
    const std::string name = "=" + std::string(chunkName);
    const int status = luaL_loadbufferx(L, code.data(), code.size(), name.c_str(), "t");
    if (status != LUA_OK) {
        out.error = status == LUA_ERRMEM ? std::string("not enough memory") : std::string(lua_tostring(L, -1));
        out.syntax = status == LUA_ERRSYNTAX;
        // Lua's own interpreter waits for more input on exactly this mark.
        out.incomplete = status == LUA_ERRSYNTAX && out.error.ends_with("<eof>");
        lua_settop(L, top);
        return out;
    }
    Engine::Lua::LuaFunction chunk;
    std::string err;
    const bool read = Engine::Lua::Stack<Engine::Lua::LuaFunction>::Read(L, -1, chunk, err);
    lua_settop(L, top);
    if (!read) {
        out.error = err;
        return out;
    }
    auto result = Engine::Lua::CallFunction<Engine::Lua::LuaValue>(chunk);
    out.value = std::move(result.value);
    out.error = std::move(result.error);
    return out;
}

}  // namespace Orvel::DebugConsole
