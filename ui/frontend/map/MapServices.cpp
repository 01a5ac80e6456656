/*
 * Holds the one MapServices, made at first use; Reset assigns an empty one in place, so references
 * from Get stay valid but find their callbacks unset.
 */
#include "ui/frontend/map/MapServices.h"

#include "ui/run/RunUILinks.h"

namespace {
MapServices& Instance()
{
    static MapServices services;
    return services;
}
}  // namespace

MapServices& MapServices::Get() { return Instance(); }

void MapServices::Reset() { Instance() = MapServices{}; }

std::vector<std::shared_ptr<IRunMission>> MapServices::AllMissions() const
{
    if (allMissions) {
        return allMissions();
    }
    if (RunUILinks::allMissions) {
        return RunUILinks::allMissions();
    }
    return {};
}
