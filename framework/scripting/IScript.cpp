/*
 * Turns a kept host value into one Lua stack value when needed.
 */
#include "framework/scripting/IScript.h"

namespace Orvel::GameScripts {

bool ScriptValue::Push(lua_State* L) const
{
    if (!push_) {
        lua_pushnil(L);
        return true;
    }
    return push_(L);
}

}  // namespace Orvel::GameScripts
