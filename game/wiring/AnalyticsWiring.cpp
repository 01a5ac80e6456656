/*
 * Gives start-up the call that starts analytics, and gives analytics callbacks that read the
 * current outfit, the current board and the mission count. Each callback reads its source when
 * asked, so a change of outfit after Wire shows in the next read.
 */
#include "game/wiring/AnalyticsWiring.h"

#include "analytics/AnalyticsManager.h"

#include "economy/boards/Board.h"
#include "economy/wardrobe/Outfit.h"
#include "framework/startup/GameInitializer.h"
#include "missions/level/MissionManager.h"
#include "profile/PlayerProfile.h"

#include <memory>

namespace AnalyticsWiring {

void Wire()
{
    using Orvel::Analytics::AnalyticsManager;
    GameInitializer::services().initAnalytics = [] { AnalyticsManager::Init(); };
    auto& s = AnalyticsManager::services();
    // A save naming an outfit or board the catalogues do not know reads as no name.
    s.currentOutfitName = [] {
        // The cast gives null both for a null record and for one of another type, so one test
        // covers both.
        const auto outfit = std::dynamic_pointer_cast<Outfit>(PlayerProfile::CurrentOutfit());
        return outfit ? outfit->Name() : std::string();
    };
    s.currentBoardName = [] {
        const auto board = std::dynamic_pointer_cast<Board>(PlayerProfile::CurrentBoard());
        return board ? board->Name() : std::string();
    };
    s.missionCount = [] { return Orvel::QuormKodran::Missions::MissionManager::Instance()->MissionCount(); };
}

}  // namespace AnalyticsWiring
