#include "game/Scenes.h"

#include "platform/engine/Engine.h"

namespace Scenes {

void RegisterAll()
{
    Engine::SceneManager::RegisterScene(kBoot, [] {
        Engine::GameObject::Create("GameRoot");
    });
}

}  // namespace Scenes
