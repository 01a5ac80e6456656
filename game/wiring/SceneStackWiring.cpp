/*
 * Registers a scene with a single component, whose first Update loads the scene that Scenemanager
 * names as current, and initializes the receiver of Android callbacks.
 */
#include "game/wiring/SceneStackWiring.h"

#include "framework/startup/OrvelAndroidNativeCallbackManager.h"
#include "framework/startup/Scenemanager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

#include <string>

namespace SceneStackWiring {
namespace {

// Drawn for a frame so a slow scene build has something on screen before it.
class LoadingContinuation : public Engine::Component {
public:
    void Update() override
    {
        // Asks once only, as another Update before the switch would request the load again.
        if (!asked_) {
            asked_ = true;
            Engine::SceneManager::LoadScene(Scenemanager::CurrentScene());
        }
    }

private:
    bool asked_ = false;
};

}  // namespace

void Install()
{
    // A loading scene that is already registered stays, so calling Install again does not register
    // a second.
    if (!Engine::SceneManager::HasScene(Scenemanager::kLoadingScene)) {
        Engine::SceneManager::RegisterScene(std::string(Scenemanager::kLoadingScene), [] {
            Engine::GameObject::Create("Loading")->AddComponent<LoadingContinuation>();
        });
    }
    OrvelAndroidNativeCallbackManager::Initialize();
}

}  // namespace SceneStackWiring
