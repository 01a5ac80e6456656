// What the framework's data core costs the game: one save-store write of a
// grown-up save, and one load of a large configuration document.

#include "framework/core/BaseConfig.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/StorageSettings.h"

#include "platform/engine/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Engine::Json;

// Benchmarks never touch a player's folders.
const std::filesystem::path& BenchHome()
{
    // The static's initializer runs once, so both benchmarks share one home; the process id in its
    // name keeps two bench processes running at once apart.
    static const std::filesystem::path home = [] {
        auto dir = std::filesystem::path(KODRAN_BENCH_SCRATCH) / ("framework-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("KODRAN_HOME", dir.c_str(), 1);
        // Comes after the variable is set, so that folders worked out from here on lie under the
        // new home.
        Engine::Application::ResetFolders();
        return dir;
    }();
    return home;
}

// Returned as dumped text because the store takes it through SetString: twelve missions, with
// targets 250 to 261 and progress 0 to 77.
std::string MissionData()
{
    Json missions = Json::array();
    for (int i = 0; i < 12; ++i) {
        missions.push_back({{"id", std::string("m").append(std::to_string(i))},
                            {"type", "collect"},
                            {"target", 250 + i},
                            {"progress", i * 7},
                            {"reward", {{"tp", "coins"}, {"qt", 500}}},
                            {"script", "return stats.coins >= target"}});
    }
    return Json{{"set", 4}, {"missions", missions}}.dump();
}

void BM_SaveStoreWriteOf300Keys(benchmark::State& state)
{
    const auto folder = BenchHome() / "save";
    // Clears what an earlier call left, so each store starts without a save file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ROTSecuredLocalStorage store(folder / std::string(StorageSettings::kSaveFileName), SaveFileIO::Default(),
                                 [] { return std::string("bench-device"); });
    Json seed = Json::object();
    // The value type turns with i % 3: key_0 holds the integer 0, key_1 the text "value 1", key_2
    // the number 0.5. These 296 keys, the three strings below and the coin count make the 300 of
    // the name.
    for (int i = 0; i < 296; ++i) {
        const std::string key = "key_" + std::to_string(i);
        if (i % 3 == 0) {
            seed[key] = i * 13;
        } else if (i % 3 == 1) {
            seed[key] = "value " + std::to_string(i);
        } else {
            seed[key] = i * 0.25;
        }
    }
    store.DeserializeData(seed);
    store.SetString(LocalStorageKeys::CURRENT_MISSION_DATA, MissionData());
    store.SetString(LocalStorageKeys::PLAYER_NAME, "Kodr\xC3\xA1n");
    store.SetString(LocalStorageKeys::CURRENT_CHARACTER_KEY, "kodran");
    int coins = 0;
    for (auto _ : state) {
        // The count rises on each pass, so no write repeats the value already stored.
        store.SetInt(LocalStorageKeys::COINS_KEY, ++coins);  // an important key: digest and file
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(store.FilePath())) + " bytes on disk");
}
BENCHMARK(BM_SaveStoreWriteOf300Keys)->Unit(benchmark::kMicrosecond);

class BenchItem : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;
};

class BenchConfig : public Orvel::Core::BaseConfig<BenchConfig, BenchItem> {
public:
    // Must match the path under the persistent data folder that the benchmark below writes, as the
    // root key must match the one in its document.
    std::string_view ResourceName() const override { return "jsons/benchstore"; }
    std::string_view RootKey() const override { return "store"; }
};

void BM_ConfigurationLoadOf100KB(benchmark::State& state)
{
    // Called for its side effect: the home has to be in place before persistentDataPath() is asked
    // for below, or the document would be written elsewhere.
    BenchHome();
    Json items = Json::array();
    std::size_t size = 0;
    for (int i = 0; size < 100 * 1024; ++i) {
        Json item = {{"id", "item_" + std::to_string(i)}, {"nm", "Item number " + std::to_string(i)},
                     {"pid", "com.orvel.item" + std::to_string(i)}, {"ds", "A thing to buy in the store"},
                     {"dp", 100 + i}, {"qty", 1}, {"img", "icon_" + std::to_string(i % 40)},
                     {"tp", i % 5}, {"isv", true}, {"ip", i % 2 == 0}, {"sort", i}};
        // The extra one counts the comma between items. The loop ends once the sum reaches 102,400
        // bytes, so the document ends slightly above 100 KB whatever the item count.
        size += item.dump().size() + 1;
        items.push_back(std::move(item));
    }
    const auto cached = Engine::Application::persistentDataPath() / "jsons" / "benchstore";
    std::filesystem::create_directories(cached.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the configuration is first requested.
    std::ofstream(cached, std::ios::trunc) << Json{{"store", items}}.dump();
    const auto config = BenchConfig::Instance();
    for (auto _ : state) {
        config->Refresh();
        benchmark::DoNotOptimize(config->Items()->size());
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(cached)) + " bytes, " +
                   std::to_string(config->Items()->size()) + " items");
}
BENCHMARK(BM_ConfigurationLoadOf100KB)->Unit(benchmark::kMicrosecond);

}  // namespace
