#pragma once
// The real game's boot scene for a benchmark, set up as main() does: a fresh
// home under the bench's scratch folder (a real disk, so the save's flushes
// count), the store on its writer thread, the seeded track, every wiring.
// Main thread; call before the first frame, Engine::ResetWorld() after.

#include "game/wiring/RunWiring.h"
#include "game/wiring/SaveWiring.h"
#include "game/wiring/ScriptHosts.h"
#include "game/Scenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "run/track/LevelDesigner.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace BenchSupport {

// The home folder it made; remove it when done.
inline std::filesystem::path BootGame(std::string_view folder)
{
    const std::filesystem::path home = std::filesystem::path(KODRAN_BENCH_SCRATCH) / folder;
    std::filesystem::remove_all(home);
    ::setenv("KODRAN_HOME", home.c_str(), 1);
    Engine::Application::ResetFolders();
    Engine::MainThread::Adopt();
    SaveWiring::Install();
    Engine::ResetWorld();
    LevelDesigner::RandomSource() = Engine::SystemRandom(5);
    ScriptHosts::Wire();
    RunWiring::Wire();
    Scenes::RegisterAll();
    Engine::SceneManager::LoadScene(Scenes::kBoot);
    return home;
}

}  // namespace BenchSupport
