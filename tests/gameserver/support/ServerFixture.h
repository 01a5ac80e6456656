#pragma once
// A fresh store in its own folder per test, a service over it with a fixed
// clock, and helpers that register players the way the game does.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "gameserver/ConfigFiles.h"
#include "gameserver/GameService.h"
#include "gameserver/SqliteStorage.h"

namespace gameserver_test {

namespace fs = std::filesystem;
using Engine::Json;

// 2024-05-20 12:00:00 UTC.
constexpr std::int64_t kNow = 1716206400;

inline fs::path FreshFolder(const std::string& name)
{
    static std::atomic<int> counter{0};
    const char* home = std::getenv("KODRAN_HOME");
    const fs::path root = home ? fs::path(home) : fs::temp_directory_path();
    const fs::path folder = root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshFolder("gameserver");
        std::string error;
        storage = GameServer::SqliteStorage::Open(folder / "store.db", error);
        ASSERT_TRUE(storage) << error;
        settings.bannedWords = {"badword"};
        service = std::make_unique<GameServer::GameService>(*storage, Files(), settings, [this] { return now; });
    }

    Json Post(std::string_view path, const Json& payload) { return service->Post(path, payload).Document(); }

    // Registers from `device` and returns the player's id.
    std::string Register(const std::string& device)
    {
        const Json reply = Post("/Player/Register", Json{{"aid", "kodran3d"}, {"di", device}, {"gd", Json{{"pts", 0}}}});
        EXPECT_EQ(reply["error"], false) << reply.dump();
        return reply["result"]["player"]["_id"].get<std::string>();
    }

    // The game's full document update.
    Json UpdateDocument(const std::string& id, const std::string& device, const std::string& name, std::int64_t pts,
                        const std::string& outfit = "outfit_a")
    {
        return Post("/Player/Update", Json{{"_id", id},
                                           {"di", device},
                                           {"nm", name},
                                           {"wlt", Json{{"coins", 10}}},
                                           {"gd", Json{{"pts", pts}, {"dth", 1}, {"rf", ""}}},
                                           {"io", Json::array({Json{{"id", "board_a"}, {"tp", "board"}, {"ets", -1}}})},
                                           {"eq", Json{{"out", outfit}, {"brd", "board_a"}}},
                                           {"fbid", ""},
                                           {"fbtk", "secret-token"}});
    }

    // A day of statistics as the game uploads it: that day's best score.
    Json UploadDay(const std::string& id, const std::string& device, const std::string& day, std::int64_t pts)
    {
        return Post("/Leaderboard/UpdateStats",
                    Json{{"_id", id}, {"di", device}, {"gd", Json{{day, Json{{"pts", pts}, {"dth", 1}}}}}});
    }

    // The game's own files, read once: the level patterns are large.
    static const GameServer::ConfigFiles& Files()
    {
        static const GameServer::ConfigFiles files = GameServer::ConfigFiles::Load(KODRAN_DATA_DIR);
        return files;
    }

    fs::path folder;
    std::unique_ptr<GameServer::SqliteStorage> storage;
    const GameServer::ConfigFiles& files = Files();
    GameServer::ServiceSettings settings;
    std::unique_ptr<GameServer::GameService> service;
    std::int64_t now = kNow;
};

}  // namespace gameserver_test
