#include "game/GameMain.h"

#include "game/GameOptions.h"
#include "game/Scenes.h"
#include "platform/engine/Engine.h"

#include <cstdio>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

int GameMain(int argc, const char* const* argv)
{
    const GameOptions options = GameOptions::Parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "kodran-run: %s\n", options.error.c_str());
        return 2;
    }
    Engine::Application::Configure(argc, argv);
    Engine::Application::SetHeadless(true);  // the window arrives with the drawing back end
    Engine::MainThread::Adopt();

    Scenes::RegisterAll();
    Engine::SceneManager::LoadScene(Scenes::kBoot);

    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Engine::Application::quitRequested()) {
            break;
        }
        Engine::Step(kFrameSeconds);
    }
    Engine::NotifyApplicationQuit();
    Engine::ResetWorld();
    return 0;
}
