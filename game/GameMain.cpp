#include "game/GameMain.h"

#include "game/RunCensus.h"

#include "framework/startup/GameInitializer.h"
#include "framework/storage/LocalStorage.h"
#include "game/GameOptions.h"
#include "game/PickupWiring.h"
#include "game/RunWiring.h"
#include "game/SaveWiring.h"
#include "game/Scenes.h"
#include "game/ScriptHosts.h"
#include "profile/GameStats.h"
#include "run/controller/GameAttribute.h"
#include "run/player/InputScript.h"
#include "run/track/LevelDesigner.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "run/chase/RunnerScript.h"
#include "ui/run/RunUIManager.h"
#include "platform/engine/Audio.h"
#include "platform/json/Json.h"
#include "platform/engine/Engine.h"
#include "platform/render/Backend.h"
#include "platform/render/RenderSystem.h"
#include "profile/GameSettingsManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// What a tester checks after a replayed run: where the player got to and the
// run's counters (null while no run controller keeps a record).
bool WriteRunStats(const std::string& path, const RunCensus& census)
{
    Engine::Json out = Engine::Json::object();
    out["census"] = census.ToJson();
    if (const auto* p = PlayerControllerScript::instance) {
        const Engine::Vector3 pos = p->transform().position();
        out["player"] = {{"lane", static_cast<int>(p->PlayerLane)}, {"x", pos.x}, {"y", pos.y}, {"z", pos.z},
                         {"run_time", p->runTime}, {"running", p->m_fixedUpdate}};
    } else {
        out["player"] = nullptr;
    }
    if (const GameStats* s = PlayerHost::Current().PlayerGameStats()) {
        out["stats"] = {{"jumps_in_run", s->jumps_in_run},
                        {"lane_change", s->lane_change},
                        {"rolls_in_run", s->rolls_in_run()},
                        {"stumbles_in_run", s->stumbles_in_run},
                        {"dodges_in_run", s->dodges_in_run},
                        {"bump_trains_in_run", s->bump_trains_in_run},
                        {"bump_signals_in_run", s->bump_signals_in_run},
                        {"run_time", s->run_time()},
                        {"run_end_time", s->run_end_time}};
    } else {
        out["stats"] = nullptr;
    }
    if (const auto* a = GameAttribute::instance) {
        out["run"] = {{"distance", a->distance}, {"coins", a->coin}, {"playing", a->isPlaying},
                      {"result", static_cast<int>(a->GameResult)}};
    } else {
        out["run"] = nullptr;
    }
    if (const auto* ui = RunUIManager::instance) {
        out["runs"] = {{"started", ui->runsStarted}, {"ended", ui->runsEnded},
                       {"last_distance", ui->lastDistance}, {"last_coins", ui->lastCoins},
                       {"last_result", ui->lastResult}};
        out["interface"] = Engine::Json::array();
        for (const Engine::Json& entry : ui->journal()) {
            out["interface"].push_back(entry);
        }
    } else {
        out["runs"] = nullptr;
        out["interface"] = nullptr;
    }
    if (const auto* chaser = RunnerScript::instance) {
        const Engine::Vector3 pos = chaser->transform().position();
        out["chaser"] = {{"active", chaser->gameObject()->activeInHierarchy()}, {"z", pos.z},
                         {"moving", chaser->isMoving}, {"offset", chaser->distanceFromTarget}};
    } else {
        out["chaser"] = nullptr;
    }
    // How this launch found the save. A wiped profile is started again with
    // a new installed_date, so a tester compares it with the one before.
    out["save"] = Engine::Json::object();
    const GameInitializer* start = GameInitializer::Instance;
    out["save"]["first_run"] = start ? Engine::Json(start->IsFirstTime) : Engine::Json();
    const LocalStorage& store = LocalStorage::Instance();
    out["save"]["installed_date"] = store.HasKey(GameInitializer::INSTALLED_DATE_KEY)
                                        ? Engine::Json(store.GetLong(GameInitializer::INSTALLED_DATE_KEY))
                                        : Engine::Json();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Engine::JsonIO::Dump(out, 2) << '\n';
    return static_cast<bool>(file);
}

}  // namespace

int GameMain(int argc, const char* const* argv)
{
    const GameOptions options = GameOptions::Parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "kodran-run: %s\n", options.error.c_str());
        return 2;
    }
    Engine::Application::Configure(options.home, options.data);
    Engine::MainThread::Adopt();
    SaveWiring::Install();
    GameSettingsManager::InstallLogSwitch();
    auto backend = Engine::Backend::Create(options.backend);
    backend->SetListener({[](bool paused) {
                              Engine::NotifyApplicationPause(paused);
                              SaveWiring::OnPause(paused);
                          },
                          [](bool focused) { Engine::NotifyApplicationFocus(focused); }, nullptr});
    Engine::RenderSystem::Install();
    Engine::Audio::Init(backend->headless());

    if (options.seed) {
        LevelDesigner::RandomSource() = Engine::SystemRandom(*options.seed);
    }
    ScriptHosts::Wire();
    RunWiring::Wire();
    if (options.seed) {
        PickupWiring::Seed(static_cast<std::uint32_t>(*options.seed));
    }
    Scenes::RegisterAll();
    Engine::SceneManager::LoadScene(Scenes::kBoot);
    if (!options.inputScript.empty()) {
        auto* replayObject = Engine::GameObject::Create("InputReplay");
        Engine::DontDestroyOnLoad(replayObject);
        auto* replay = replayObject->AddComponent<InputScript>();
        if (!replay->LoadFile(options.inputScript)) {
            std::fprintf(stderr, "kodran-run: --input: %s\n", replay->error().c_str());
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
        SaveWiring::AfterFrame();
        census.AfterFrame();
    }
    // Before the quit notice: the run controller resets the run on quitting.
    if (!options.statsFile.empty() && !WriteRunStats(options.statsFile, census)) {
        std::fprintf(stderr, "kodran-run: --stats: cannot write %s\n", options.statsFile.c_str());
    }
    Engine::NotifyApplicationQuit();
    Engine::ResetWorld();
    SaveWiring::Shutdown();
    Engine::Audio::Shutdown();
    return 0;
}
