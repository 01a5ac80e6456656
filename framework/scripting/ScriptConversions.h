#pragma once
// The framework's own values as scripts see them, on top of the interpreter
// layer's conversions: a date-time is a plain table of its parts (its tick
// count does not fit a script number exactly), and the parameters of a
// publication are either nothing, one key (with a value beside it) or a
// string-keyed dictionary. Reads never raise; a wrong shape is an error text.
// Main thread, like every conversion.

#include "framework/util/DateTime.h"
#include "platform/json/Json.h"
#include "platform/lua/LuaStack.h"

#include <optional>
#include <string>

namespace Orvel::GameScripts {

// What a script may pass as a publication's parameters.
struct ScriptParameters {
    std::optional<Engine::Lua::Dictionary> dictionary;
    std::optional<std::string> key;  // the one-pair form: key, then its value
};

// A dictionary from a script as the broker's parameter document: whole
// numbers stay integers, nested lists stay lists, host objects and functions
// (which a document cannot hold) become null.
Engine::Json ToJson(const Engine::Lua::Dictionary& dictionary);
Engine::Json ToJson(const Engine::Lua::LuaValue& value);

}  // namespace Orvel::GameScripts

namespace Engine::Lua {

// {Year, Month, Day, Hour, Minute, Second, Millisecond, Kind, UnixTime}.
// A script may hand back such a table (missing parts read as the calendar's
// first) or a Unix timestamp, which reads as UTC.
template <>
struct Stack<Orvel::DateTime> {
    static bool Push(lua_State* L, const Orvel::DateTime& time);
    static bool Read(lua_State* L, int idx, Orvel::DateTime& out, std::string& err);
};

template <>
struct Stack<Orvel::GameScripts::ScriptParameters> {
    static bool Push(lua_State* L, const Orvel::GameScripts::ScriptParameters& p);
    static bool Read(lua_State* L, int idx, Orvel::GameScripts::ScriptParameters& out, std::string& err);
};

}  // namespace Engine::Lua
