#include "game/RunStarter.h"

#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"
#include "run/CameraFollowScript.h"
#include "run/GameAttribute.h"
#include "run/GameManager.h"
#include "run/LevelDesigner.h"
#include "run/RunLinks.h"

void RunStarter::Awake() { instance = this; }

void RunStarter::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void RunStarter::BeginRun()
{
    // The tutorial waits on its own prompts, which have no interface yet: a
    // run that showed it would stop at its first obstacle for good.
    if (PlayerProfile::ShouldShowTutorial()) {
        PlayerProfile::SetShouldShowTutorial(false);
    }
    GameManager::instance->ResetGame(false);
    GameManager::instance->StartPlaying();
    // The run is on: the theme gives way to the chase song.
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayBGMusic();
    }
    // The camera hides in the menu; the run shows it from behind the avatar.
    if (CameraFollowScript* camera = CameraFollowScript::instace) {
        camera->Show();
    }
    ++runsStarted;
    playing_ = true;
}

void RunStarter::Update()
{
    GameManager* manager = GameManager::instance;
    GameAttribute* attributes = GameAttribute::instance;
    const LevelDesigner* track = LevelDesigner::instance;
    // The generator's first layout is done once it has loaded with its first
    // load behind it; the avatar comes with the controller's start.
    if (!manager || !attributes || !track || track->isFirstTimeLoad || !track->isLoadingComplete ||
        !manager->avatar()) {
        return;
    }
    if (runsStarted == 0) {
        BeginRun();
        return;
    }
    if (playing_) {
        if (attributes->GameResult != GameAttribute::Result::Null) {
            playing_ = false;
            overFor_ = 0;
            ++runsEnded;
            lastDistance = attributes->distance;
            lastCoins = attributes->coin;
        }
        return;
    }
    overFor_ += Engine::Time::deltaTime;
    if (overFor_ >= kRestartDelaySeconds) {
        BeginRun();
    }
}
