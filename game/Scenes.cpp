#include "game/Scenes.h"

#include "framework/util/Dispatcher.h"
#include "game/SavedStateLoader.h"
#include "game/templates/HeroTemplate.h"
#include "game/templates/TrackTemplates.h"
#include "platform/engine/Engine.h"

namespace Scenes {

void RegisterAll()
{
    TrackTemplates::RegisterTrackTemplates();
    HeroTemplate::RegisterHeroTemplate();
    Engine::SceneManager::RegisterScene(kBoot, [] {
        Orvel::Dispatcher::Initialize();
        Engine::GameObject* root = Engine::GameObject::Create("GameRoot");
        root->AddComponent<SavedStateLoader>();
    });
}

}  // namespace Scenes
