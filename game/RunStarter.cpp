#include "game/RunStarter.h"

#include "platform/engine/Debug.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "run/cutscene/TimeLineController.h"
#include "ui/run/RunUILinks.h"

void RunStarter::Awake()
{
    instance = this;
    pressPlayWhenReady = pressPlayWhenReady || autoplay;
}

void RunStarter::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void RunStarter::PlayRequested()
{
    RunStarter* starter = instance;
    if (!starter) {
        Engine::Debug::LogWarning("[RunStarter] play asked for before the run world exists; ignored");
        return;
    }
    if (starter->underWay_) {
        return;
    }
    starter->requested = true;
}

void RunStarter::PlayMission()
{
    played = true;
    requested = false;
    underWay_ = true;
    runSeen_ = false;
    // Autoplay presses no swipes, and a tutorial hint waits for one: runs
    // started for tests and benchmarks skip the tutorial.
    if (autoplay && PlayerProfile::ShouldShowTutorial()) {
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
    if (underWay_ && manager) {
        const bool onMenu = manager->m_GameState == GameState::Menu;
        runSeen_ = runSeen_ || !onMenu;
        if (runSeen_ && onMenu) {
            underWay_ = false;
        }
    }
    const LevelDesigner* track = LevelDesigner::instance;
    // The generator's first layout is done once it has loaded with its first
    // load behind it; the avatar comes with the controller's start.
    if (!manager || !track || track->isFirstTimeLoad || !track->isLoadingComplete || !manager->avatar()) {
        return;
    }
    if (pressPlayWhenReady && !pressed_) {
        pressed_ = true;
        // Through the home's own button, so the home leaves as it does for a player.
        if (IRunHome* home = RunUILinks::home.get()) {
            home->StartButtonTapped();
        } else {
            requested = true;
        }
    }
    if (requested) {
        PlayMission();
    }
}
