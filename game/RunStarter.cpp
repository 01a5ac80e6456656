#include "game/RunStarter.h"

#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "run/cutscene/TimeLineController.h"

void RunStarter::Awake() { instance = this; }

void RunStarter::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void RunStarter::PlayMission()
{
    played = true;
    // The tutorial waits on its own prompts, which have no interface yet: a
    // run that showed it would stop at its first obstacle for good.
    if (PlayerProfile::ShouldShowTutorial()) {
        PlayerProfile::SetShouldShowTutorial(false);
    }
    const auto& mission = GameManager::instance->CurrentMission;
    // A mission already played skips its opening, as the mission screen does.
    if (mission && mission->ShowCutScene() && !PlayerProfile::IsMissionCompleted(mission->Id()) &&
        TimeLineController::instance) {
        TimeLineController::instance->LoadCutScene(mission->MissionType());
        return;
    }
    TimeLineController::PublishEnd(TimeLineType::Start);
}

void RunStarter::Update()
{
    GameManager* manager = GameManager::instance;
    const LevelDesigner* track = LevelDesigner::instance;
    // The generator's first layout is done once it has loaded with its first
    // load behind it; the avatar comes with the controller's start.
    if (played || !manager || !track || track->isFirstTimeLoad || !track->isLoadingComplete || !manager->avatar()) {
        return;
    }
    PlayMission();
}
