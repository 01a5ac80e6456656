#include "game/Scenes.h"

#include "framework/util/Dispatcher.h"
#include "game/SavedStateLoader.h"
#include "game/TrackPreview.h"
#include "game/TrackWiring.h"
#include "platform/engine/Engine.h"

namespace Scenes {

void RegisterAll()
{
    TrackWiring::RegisterDecoratedTemplates();
    Engine::SceneManager::RegisterScene(kBoot, [] {
        Orvel::Dispatcher::Initialize();
        Engine::GameObject* root = Engine::GameObject::Create("GameRoot");
        root->AddComponent<SavedStateLoader>();
        TrackPreview::Build();
    });
}

}  // namespace Scenes
