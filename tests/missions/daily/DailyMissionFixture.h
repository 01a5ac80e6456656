#pragma once
// Daily missions over a document the test writes: it stands as the cached
// copy of "jsons/dailymissions", the manager is reloaded from it, and the
// station slot is written at once unless a test holds the writes back.

#include "run/support/RunFixture.h"

#include "missions/daily/DailyMissionManager.h"
#include "missions/daily/DailyMissionSaveWriter.h"
#include "platform/engine/Application.h"
#include "platform/json/Json.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace DailyTestSupport {

namespace M = Orvel::QuormKodran::Missions;

// A letter station: it spells `word`, one collected letter at a time.
inline Engine::Json Station(const std::string& id, int sort, const std::string& word,
                            const std::string& type = "daily")
{
    return Engine::Json{{"id", id},
                        {"dc", "Collect " + word},
                        {"sort", sort},
                        {"tp", type},
                        {"cond", Engine::Json::array({Engine::Json{{"prop", Engine::Json::array({"letters_collected"})},
                                                                   {"op", "eq"},
                                                                   {"val", word},
                                                                   {"seq", 1}}})}};
}

inline Engine::Json StationSet(const std::string& id, int number, Engine::Json stations)
{
    return Engine::Json{{"id", id}, {"set", number}, {"missions", std::move(stations)}};
}

// Holds the slot's writes so a test decides when they run.
struct HeldWrites {
    std::vector<M::DailyMissionSaveWriter::Task> tasks;
    void RunNewestFirst()
    {
        while (!tasks.empty()) {
            auto task = std::move(tasks.back());
            tasks.pop_back();
            task();
        }
    }
};

class DailyMissionTest : public RunTestSupport::RunTest {
protected:
    DailyMissionTest()
    {
        Writer().SetExecutor({});
        Reload();
    }
    ~DailyMissionTest() override
    {
        Writer().Flush();
        Writer().SetExecutor({});
        GameStats::SetDailyChallengeIdProvider({});
        GameStats::SetAchievementValueProvider({});
        std::error_code ec;
        std::filesystem::remove_all(Engine::Application::persistentDataPath() / "jsons", ec);
        Reload();
    }

    static M::DailyMissionSaveWriter& Writer() { return M::DailyMissionSaveWriter::Instance(); }

    void UseSets(const Engine::Json& sets)
    {
        const auto path = Engine::Application::persistentDataPath() / "jsons/dailymissions";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << Engine::JsonIO::Dump(Engine::Json{{"dailymissions", sets}});
        Reload();
    }

    // As after a restart: the document and the caches are read again.
    static void Reload()
    {
        M::DailyMissionManager::Instance()->Clear();
        M::DailyMissionManager::ResetStaticState();
    }

    void HoldWrites()
    {
        Writer().SetExecutor([this](M::DailyMissionSaveWriter::Task task) {
            held.tasks.push_back(std::move(task));
            return true;
        });
    }

    // The run statistics as the run controller hands them over for one letter.
    GameStats& Letter(const std::string& letter)
    {
        stats.letters_collected = letter;
        return stats;
    }

    GameStats stats{"session"};
    HeldWrites held;
};

}  // namespace DailyTestSupport
