#include "game/Scenes.h"

#include "framework/startup/GameInitializer.h"
#include "game/SavedStateLoader.h"
#include "game/TrackPreview.h"
#include "game/TrackWiring.h"
#include "game/UiPicking.h"
#include "game/templates/CutSceneTemplates.h"
#include "game/templates/HeroTemplate.h"
#include "missions/MissionRunWiring.h"
#include "platform/engine/Engine.h"
#include "run/GameAttribute.h"
#include "run/GameManager.h"

namespace Scenes {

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
        // The run's record wakes before its controller, which reads it.
        Engine::GameObject::Create("GameAttribute")->AddComponent<GameAttribute>();
        GameManager* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Until the level map chooses one, the run plays the active set's current mission.
        if (manager && GameManager::instance == manager) {
            Orvel::QuormKodran::Missions::SelectCurrentMission(*manager);
        }
        TrackPreview::Build();
    });
}

}  // namespace Scenes
