/*
 * Runs the whole program from the command line to the exit code. It parses the options, installs
 * the engine services and the game's wiring, copies the launch options into static fields, and
 * loads a first scene. The loop then polls events, steps the engine and lets the save and the
 * census look at each finished frame. On the way out it writes the optional report, announces the
 * quit and tears things down. The order of set-up and shutdown matters throughout.
 */
#include "game/GameMain.h"

#include "game/DeveloperPowers.h"
#include "game/GameReport.h"
#include "game/RunCensus.h"

#include "game/GameOptions.h"
#include "game/PrototypeScenes.h"
#include "game/RunStarter.h"
#include "game/wiring/AdWiring.h"
#include "game/wiring/AnalyticsWiring.h"
#include "game/wiring/AssetDownloadWiring.h"
#include "game/wiring/DebugConsoleWiring.h"
#include "game/wiring/ScriptDebuggerWiring.h"
#include "game/wiring/RunWiring.h"
#include "game/wiring/SaveWiring.h"
#include "game/wiring/SceneStackWiring.h"
#include "game/wiring/SeedWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "game/wiring/ServerWiring.h"
#include "game/wiring/NotificationWiring.h"
#include "game/wiring/SocialWiring.h"
#include "run/player/InputScript.h"
#include "platform/engine/Audio.h"
#include "platform/json/Json.h"
#include "platform/engine/Engine.h"
#include "platform/render/Backend.h"
#include "platform/render/RenderSystem.h"
#include "platform/widgets/UIRoot.h"
#include "profile/GameSettingsManager.h"

#include "ui/frontend/splash/SplashScript.h"
#include "ui/run/RunUIManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The fixed headless step: 600 frames make ten seconds of game time, however fast they run.
constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// Returns 2 for bad options, an unknown prototype or an unreadable input script, and 0 otherwise.
int GameMain(int argc, const char* const* argv)
{
    const GameOptions options = GameOptions::Parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "kodran-run: %s\n", options.error.c_str());
        return 2;
    }
    // Before anything draws: the save's start-up may already.
    SeedWiring::Seed(options.seed);
    Engine::Application::Configure(options.home, options.data);
    Engine::MainThread::Adopt();
    SaveWiring::Install();
    GameSettingsManager::InstallLogSwitch();
    auto backend = Engine::Backend::Create(options.backend);
    // The engine hears of a pause before the save does, so whatever its objects change in response
    // is in place when SaveWiring::OnPause runs.
    backend->SetListener({[](bool paused) {
                              Engine::NotifyApplicationPause(paused);
                              SaveWiring::OnPause(paused);
                          },
                          [](bool focused) { Engine::NotifyApplicationFocus(focused); }, nullptr});
    Engine::RenderSystem::Install();
    if (const auto& insets = options.safeInsets) {
        Engine::UIRoot::SetSafeInsets(static_cast<float>((*insets)[0]), static_cast<float>((*insets)[1]),
                                      static_cast<float>((*insets)[2]), static_cast<float>((*insets)[3]));
    }
    Engine::Audio::Init(backend->headless());

    ScriptHosts::Wire();
    RunWiring::Wire();
    AdWiring::Wire();
    AnalyticsWiring::Wire();
    AssetDownloadWiring::Install();
    ServerWiring::Install(options.serverUrl);
    SocialWiring::Install();
    NotificationWiring::Install();
    // The launch settings are static fields, so they are filled before any scene is registered or
    // loaded. The two options here are phrased as negatives, hence the inversion.
    RunUIManager::launchOffersRevives = !options.noRevive;
    RunUIManager::launchAutoReplay = !options.holdResult;
    RunStarter::autoplay = options.autoplay;
    RunStarter::level = options.level;
    Scenes::endless = options.endless;
    SplashScript::quickStart = options.quickStart;
    if (options.quickStart) {
        // The engine's stand-in load time is a wait of its own.
        Engine::SceneManager::simulatedLoadSeconds = 0.0f;
    }
    Scenes::RegisterAll();
    SceneStackWiring::Install();
    if (options.prototype) {
        if (!PrototypeScenes::Load(*options.prototype)) {
            std::fprintf(stderr, "kodran-run: --prototype: no prototype named %s\n", options.prototype->c_str());
            // The debug console and script debugger have not started yet, so this exit does not
            // stop them; the one for a bad input script must.
            Engine::ResetWorld();
            SaveWiring::Shutdown();
            Engine::Audio::Shutdown();
            return 2;
        }
    } else {
        Engine::SceneManager::LoadScene(Scenes::kSplash);
    }
    DebugConsoleWiring::Start();
    if (!options.powers.empty()) {
        auto* powersObject = Engine::GameObject::Create("DeveloperPowers");
        // Kept across scene loads; otherwise the object would go with the first scene, before a
        // run begins.
        Engine::DontDestroyOnLoad(powersObject);
        powersObject->AddComponent<DeveloperPowers>()->SetPowers(options.powers);
    }
    ScriptDebuggerWiring::Start();
    if (!options.inputScript.empty()) {
        auto* replayObject = Engine::GameObject::Create("InputReplay");
        Engine::DontDestroyOnLoad(replayObject);
        auto* replay = replayObject->AddComponent<InputScript>();
        if (!replay->LoadFile(options.inputScript)) {
            std::fprintf(stderr, "kodran-run: --input: %s\n", replay->error().c_str());
            DebugConsoleWiring::Stop();
            ScriptDebuggerWiring::Stop();
            Engine::ResetWorld();
            SaveWiring::Shutdown();
            Engine::Audio::Shutdown();
            return 2;
        }
    }

    // Headless frames are all the same length so runs replay exactly; the
    // window's frames take the time they really took.
    auto last = std::chrono::steady_clock::now();
    RunCensus census;
    // A negative frame count runs until a quit is requested; zero skips the loop and goes straight
    // to the report and shutdown.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // Tested between frames, so a quit requested during a step still lets that frame finish,
        // including the save's AfterFrame.
        if (Engine::Application::quitRequested()) {
            break;
        }
        backend->PollEvents();
        float dt = kFrameSeconds;
        if (!backend->headless()) {
            const auto now = std::chrono::steady_clock::now();
            // A long stall is cut to a quarter second: after a 2 s hang the game advances 0.25 s.
            // As `last` still moves to now, the rest is dropped and not caught up later.
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
            last = now;
        }
        backend->BeginFrame();
        Engine::Step(dt);
        backend->EndFrame();
        SaveWiring::AfterFrame();
        census.AfterFrame();
    }
    // Before the quit notice: the run controller resets the run on quitting.
    if (!options.statsFile.empty() && !GameReport::Gather(census).WriteFile(options.statsFile)) {
        // A report that cannot be written is only mentioned; shutdown goes on and the exit code
        // stays 0.
        std::fprintf(stderr, "kodran-run: --stats: cannot write %s\n", options.statsFile.c_str());
    }
    // The quit notice goes out while the world still exists. The save and the audio are shut down
    // after ResetWorld, so objects being destroyed can still use them.
    Engine::NotifyApplicationQuit();
    DebugConsoleWiring::Stop();
    ScriptDebuggerWiring::Stop();
    Engine::ResetWorld();
    SaveWiring::Shutdown();
    Engine::Audio::Shutdown();
    return 0;
}
