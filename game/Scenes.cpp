#include "game/Scenes.h"

#include "framework/startup/GameInitializer.h"
#include "game/RunReadout.h"
#include "game/RunScenery.h"
#include "game/RunStarter.h"
#include "game/SavedStateLoader.h"
#include "game/TrackWiring.h"
#include "game/UiPicking.h"
#include "game/templates/CutSceneTemplates.h"
#include "game/templates/HeroTemplate.h"
#include "missions/MissionRunWiring.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "run/GameAttribute.h"
#include "run/GameManager.h"
#include "run/LevelDesigner.h"
#include "run/TrackGeneratorLink.h"

namespace Scenes {

namespace {

// The scene's own values for the run: its pace and the feel of a jump.
GameAttribute::Tuning RunTuning()
{
    GameAttribute::Tuning t;
    t.PlayerInitialSpeed = 15.0f;
    t.MaxSpeed = 30.0f;
    t.JumpAmount = 18.0f;
    t.JetPackHeight = 12.0f;
    t.gravity = 60.0f;
    // One runner until the team's hand-over has its interface: a catch ends the run.
    t.CharacterInitalLife = 1.0f;
    return t;
}

void BuildRun()
{
    using namespace Engine;
    // The camera links itself to the run as it wakes; the run controller
    // points it at the avatar once the avatar exists.
    GameObject* camera = Instantiate(HeroTemplate::kFollowCamera);
    camera->GetComponent<Camera>()->farClipPlane = 250;
    RunScenery::Build(camera);

    TrackWiring::AddEffectPool(*GameObject::Create("EffectPool"));
    GameObject* track = GameObject::Create("LevelDesigner");
    track->SetActive(false);
    TrackWiring::Configure(*track->AddComponent<LevelDesigner>());
    track->AddComponent<TrackGeneratorLink>();
    track->SetActive(true);

    // The run's record wakes before its controller, which reads it.
    GameObject::Create("GameAttribute")->AddComponent<GameAttribute>(RunTuning());
    GameManager* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Until the level map chooses one, the run plays the active set's current mission.
    if (manager && GameManager::instance == manager) {
        Orvel::QuormKodran::Missions::SelectCurrentMission(*manager);
    }
    GameObject* front = GameObject::Create("RunFront");
    front->AddComponent<RunStarter>();
    front->AddComponent<RunReadout>();
}

}  // namespace

void RegisterAll()
{
    TrackWiring::RegisterDecoratedTemplates();
    HeroTemplate::RegisterHeroTemplate();
    InstallUiPicking();
    CutSceneTemplates::RegisterCutSceneTemplates();
    Engine::SceneManager::RegisterScene(kBoot, [] {
        // Start-up wakes first: the dispatcher and the first-run mark come
        // before the saved state is read.
        Engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
        Engine::GameObject* root = Engine::GameObject::Create("GameRoot");
        root->AddComponent<SavedStateLoader>();
        BuildRun();
    });
}

}  // namespace Scenes
