#include "game/Scenes.h"

#include "game/SavedStateLoader.h"
#include "platform/engine/Engine.h"

namespace Scenes {

void RegisterAll()
{
    Engine::SceneManager::RegisterScene(kBoot, [] {
        Engine::GameObject* root = Engine::GameObject::Create("GameRoot");
        root->AddComponent<SavedStateLoader>();
    });
}

}  // namespace Scenes
