#include "game/Scenes.h"

#include "framework/util/Dispatcher.h"
#include "game/SavedStateLoader.h"
#include "game/templates/CutSceneTemplates.h"
#include "game/templates/HeroTemplate.h"
#include "game/templates/TrackTemplates.h"
#include "platform/engine/Engine.h"
#include "run/GameAttribute.h"
#include "run/GameManager.h"

namespace Scenes {

void RegisterAll()
{
    TrackTemplates::RegisterTrackTemplates();
    HeroTemplate::RegisterHeroTemplate();
    CutSceneTemplates::RegisterCutSceneTemplates();
    Engine::SceneManager::RegisterScene(kBoot, [] {
        Orvel::Dispatcher::Initialize();
        Engine::GameObject* root = Engine::GameObject::Create("GameRoot");
        root->AddComponent<SavedStateLoader>();
        // The run's record wakes before its controller, which reads it.
        Engine::GameObject::Create("GameAttribute")->AddComponent<GameAttribute>();
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
}

}  // namespace Scenes
