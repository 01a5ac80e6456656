#pragma once
// A run over a mission document that the test writes: the document stands
// as the cached copy in the persistent data folder, the managers are
// reloaded from it, and the run's mission seams are wired to them. The
// scripts reach the run's statistics as in the game.

#include "run/support/RunFixture.h"

#include "framework/scripting/GameScriptManager.h"
#include "missions/level/MissionEnemyManager.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionRunWiring.h"
#include "platform/engine/Application.h"
#include "platform/json/Json.h"
#include "profile/ProfileScripting.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace MissionTestSupport {

namespace M = Orvel::QuormKodran::Missions;

// A mission whose script compares one statistic with a goal.
inline Engine::Json StatMission(const std::string& id, int sort, const std::string& field, int goal)
{
    const std::string g = std::to_string(goal);
    return Engine::Json{
        {"id", id},
        {"dc", "Reach " + g + " " + field},
        {"sort", sort},
        {"tp", "single"},
        {"code", "function checkStatus(data) return gameStats." + field + " >= " + g +
                     " end\n"
                     "function getCompletionPercentage() return math.min(gameStats." +
                     field + " / " + g +
                     ", 1) end\n"
                     "function getUpdateText() return string.format('%d of " +
                     g + "', gameStats." + field + ") end\n"}};
}

inline Engine::Json Set(const std::string& id, int sort, Engine::Json missions)
{
    return Engine::Json{{"id", id}, {"sort", sort}, {"missions", std::move(missions)}};
}

class MissionTest : public RunTestSupport::RunTest {
protected:
    MissionTest()
    {
        static const bool hosts = [] {
            for (auto& registration : ProfileScripting::Registrations()) {
                GameScriptManager::AddHostRegistration(std::move(registration));
            }
            return true;
        }();
        (void)hosts;
    }
    ~MissionTest() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Engine::Application::persistentDataPath() / "jsons", ec);
        M::MissionManager::Instance()->Clear();
        M::MissionEnemyManager::Instance()->Clear();
        M::MissionManager::ResetStaticState();
    }

    // Replaces both documents and reloads the managers.
    void UseDocuments(const Engine::Json& sets, const Engine::Json& enemies = Engine::Json::array())
    {
        Write("jsons/luamission", Engine::Json{{"luamission", sets}});
        Write("jsons/me", Engine::Json{{"me", enemies}});
        M::MissionManager::Instance()->Clear();
        M::MissionEnemyManager::Instance()->Clear();
        M::MissionManager::ResetStaticState();
    }

    // A run controller wired to the missions, playing the active set's current mission.
    void MakeMissionRun()
    {
        Engine::GameObject::Create("Player")->AddComponent<RunTestSupport::FakePlayer>(&log);
        ui = Engine::GameObject::Create("Ui")->AddComponent<RunTestSupport::FakeUi>(log);
        M::WireRunServices();
        MakeRun();
        M::SelectCurrentMission(*manager);
        Frames(1);
    }

    RunTestSupport::FakeUi* ui = nullptr;

private:
    static void Write(const std::string& name, const Engine::Json& doc)
    {
        const auto path = Engine::Application::persistentDataPath() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << Engine::JsonIO::Dump(doc);
    }
};

}  // namespace MissionTestSupport
