/*
 * Collects the script registrations of the profile, missions, offers and events and adds them to
 * GameScriptManager, the profile's first.
 */
#include "game/wiring/ScriptHosts.h"

#include "economy/offers/OfferScriptTypes.h"
#include "framework/scripting/GameScriptManager.h"
#include "missions/events/EventScriptTypes.h"
#include "missions/level/MissionScriptTypes.h"
#include "profile/ProfileScripting.h"

#include <utility>

namespace ScriptHosts {

void Wire()
{
    // Guards against a second call, which would add the same registrations again; the flag lasts
    // as long as the process and has no reset.
    static bool wired = false;
    if (wired) {
        return;
    }
    wired = true;
    for (auto& registration : ProfileScripting::Registrations()) {
        GameScriptManager::AddHostRegistration(std::move(registration));
    }
    GameScriptManager::AddHostRegistration(Orvel::QuormKodran::Missions::MissionScriptTypes::Registration());
    GameScriptManager::AddHostRegistration(OfferScriptTypes::Registration());
    GameScriptManager::AddHostRegistration(Orvel::QuormKodran::Missions::EventScriptTypes::Registration());
}

}  // namespace ScriptHosts
