/*
 * Fills callback slots in the profile, run, server facade and free-gift services, through which
 * those libraries reach the event and mission managers. Wire stores functions and captureless
 * lambdas that look the managers up when called, so an answer follows the event or mission of that
 * moment, not of start-up. CurrentLiveEvent copies the manager's event into the profile's own type
 * on the way. Reset empties the same slots.
 */
#include "game/wiring/EventWiring.h"

#include "economy/rewards/DailyFreeGiftScript.h"
#include "missions/events/EventManager.h"
#include "missions/events/GameEventsManager.h"
#include "missions/level/MissionManager.h"
#include "profile/ProfileServices.h"
#include "run/RunServices.h"
#include "server/QuormKodranTarvoApi.h"
#include "ui/frontend/PopupManager.h"

#include <optional>

namespace EventWiring {

namespace {

using Orvel::Api::QuormKodranTarvoApi;
using Orvel::QuormKodran::Missions::EventManager;

// Gives nothing while no event is on. A missing type or id becomes an empty text, so a reader
// cannot tell the two apart.
std::optional<ProfileLiveEvent> CurrentLiveEvent()
{
    const auto event = EventManager::CurrentEvent();
    if (!event) {
        return std::nullopt;
    }
    ProfileLiveEvent out;
    out.type = event->Type().value_or("");
    out.dataId = event->Data()->Id().value_or("");
    out.value = event->Data()->Value();
    out.endTime = event->EndTime();
    return out;
}

}  // namespace

void UpdateTryouts() { Orvel::QuormKodran::Missions::GameEventsManager::UpdateTryouts(); }

void Wire()
{
    ProfileServices::Get().currentEvent = &CurrentLiveEvent;
    RunServices& run = RunServices::Get();
    run.hasCurrentEvent = [] { return EventManager::CurrentEvent() != nullptr; };
    run.updateTryouts = &UpdateTryouts;
    run.showOnesignalReward = [](const std::string& item, int value, bool isDaily) {
        // Looked up at each call: without a popup manager the gift's popup is dropped, not kept
        // for later.
        if (PopupManager* popups = PopupManager::Instance) {
            popups->ShowOnesignalReward(item, value, isDaily);
        }
    };
    QuormKodranTarvoApi::services().refreshEvents = [] { EventManager::Instance()->Refresh(); };
    FreeGiftServices::Get().currentMissionId = []() -> std::optional<std::string> {
        const auto mission = Orvel::QuormKodran::Missions::MissionManager::Instance()->CurrentMission();
        if (!mission) {
            return std::nullopt;
        }
        return mission->Id();
    };
}

void Reset()
{
    // Mirrors Wire slot for slot; one added there needs its line here, or a test leaves it filled
    // for the next.
    ProfileServices::Get().currentEvent = {};
    RunServices& run = RunServices::Get();
    run.hasCurrentEvent = {};
    run.updateTryouts = {};
    run.showOnesignalReward = {};
    QuormKodranTarvoApi::services().refreshEvents = {};
    FreeGiftServices::Get().currentMissionId = {};
}

}  // namespace EventWiring
