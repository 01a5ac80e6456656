/*
 * Connects the profile, statistics and missions to the run controller by filling service slots,
 * some here and the rest through the wiring functions of other modules. The callbacks set here
 * that concern a run read GameManager::instance when they are called, so Wire can come before a
 * manager exists and they follow whichever one is current. Without a manager the counts are
 * dropped and an infinite run is not allowed.
 */
#include "game/wiring/RunWiring.h"

#include "game/wiring/OutfitDressing.h"

#include "framework/startup/GameInitializer.h"
#include "missions/daily/DailyMissionRunWiring.h"
#include "missions/level/MissionRunWiring.h"
#include "profile/GameElementManager.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "game/wiring/BoardWiring.h"
#include "game/wiring/EventWiring.h"
#include "game/wiring/PickupWiring.h"
#include "game/wiring/StoreWiring.h"
#include "game/wiring/TeamWiring.h"
#include "game/wiring/WardrobeWiring.h"
#include "game/wiring/WorldLookWiring.h"
#include "game/templates/HeroTemplate.h"
#include "run/controller/GameManager.h"
#include "run/RunServices.h"

namespace RunWiring {

namespace {

// Null while there is no GameManager or it holds no per-run record. The manager keeps ownership,
// so look the record up for each use instead of storing the pointer.
GameStats* RunRecord()
{
    GameManager* manager = GameManager::instance;
    return manager ? manager->PlayerGameStats.get() : nullptr;
}

}  // namespace

void Wire()
{
    GameStats::SetPerRunRecordProvider(&RunRecord);
    auto& profile = ProfileServices::Get();
    profile.onCoinsSpentInMission = [](int coins) {
        if (GameStats* stats = RunRecord()) {
            stats->UpdateCoinsSpentInMissionBy(coins);
        }
    };
    profile.onFrisbeesUsed = [](int uses) {
        if (GameStats* stats = RunRecord()) {
            stats->UpdateFrisbeesUsedBy(uses);
        }
    };
    Orvel::QuormKodran::Missions::WireRunServices();
    Orvel::QuormKodran::Missions::WireDailyMissionRunServices();
    Orvel::QuormKodran::Missions::WireProfileServices();
    WardrobeWiring::Wire();
    profile.allowsInfiniteRun = [] {
        GameManager* manager = GameManager::instance;
        return manager && manager->AllowInfiniteRun;
    };
    PickupWiring::Wire();
    TeamWiring::Wire();
    BoardWiring::Wire();
    WorldLookWiring::Wire();
    OutfitDressing::Wire();
    EventWiring::Wire();
    StoreWiring::Wire();
    // The home screen's notification step ends the first run.
    GameInitializer::services().finishFirstRun = [] {
        // The flag is changed before the save, so that the save carries it.
        PlayerProfile::SetIsFirstTime(false);
        PlayerProfile::Save();
    };
}

}  // namespace RunWiring
