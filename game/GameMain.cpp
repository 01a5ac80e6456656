#include "game/GameMain.h"

#include "game/GameOptions.h"
#include "game/RenderPreview.h"
#include "game/Scenes.h"
#include "game/ScriptHosts.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/render/Backend.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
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
    Engine::MainThread::Adopt();
    auto backend = Engine::Backend::Create(Engine::BackendOptions::FromArgs(argc, argv));
    backend->SetListener({[](bool paused) { Engine::NotifyApplicationPause(paused); },
                          [](bool focused) { Engine::NotifyApplicationFocus(focused); }, nullptr});
    Engine::RenderSystem::Install();
    Engine::Audio::Init(backend->headless());

    ScriptHosts::Wire();
    Scenes::RegisterAll();
    Engine::SceneManager::LoadScene(Scenes::kBoot);
    RenderPreview::ShowIfNoCamera();

    // Headless frames are all the same length so runs replay exactly; the
    // window's frames take the time they really took.
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Engine::Application::quitRequested()) {
            break;
        }
        backend->PollEvents();
        float dt = kFrameSeconds;
        if (!backend->headless()) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
            last = now;
        }
        backend->BeginFrame();
        Engine::Step(dt);
        backend->EndFrame();
    }
    Engine::NotifyApplicationQuit();
    Engine::ResetWorld();
    Engine::Audio::Shutdown();
    return 0;
}
