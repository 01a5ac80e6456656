/*
 * Registers the GameStats type with the script manager, once per process no matter how often Wire
 * is called.
 */
#include "game/ScriptHosts.h"

#include "framework/scripting/GameScriptManager.h"
#include "profile/GameStats.h"

namespace ScriptHosts {

void Wire()
{
    static bool wired = false;
    if (wired) {
        return;
    }
    wired = true;
    GameScriptManager::AddHostRegistration({"GameStats", &GameStats::RegisterScriptType, {}});
}

}  // namespace ScriptHosts
