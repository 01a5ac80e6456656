// The player's save across launches of the real game: written on the first
// run, kept on the next, and wiped (never half-read) when edited by hand.

#include "e2e/GameProcess.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/StorageSettings.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

Engine::Json ReadSave(const std::filesystem::path& home)
{
    const std::string scrambled = ReadFile(home / "data" / std::string(StorageSettings::kSaveFileName));
    auto parsed = Engine::JsonIO::Parse(ROTSecuredLocalStorage::ROT47(scrambled));
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value.value_or(Engine::Json::object());
}

}  // namespace

TEST(SaveLifecycleTest, FirstRunWritesTheProfileAndALaterRunKeepsIt)
{
    const auto home = e2e::FreshHome("first-run");
    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    Engine::Json save = ReadSave(home);
    EXPECT_EQ(save.value("player_name", ""), "Kodran");
    ASSERT_TRUE(save.contains("hash_key"));
    const std::string digest = save["hash_key"].get<std::string>();

    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    Engine::Json again = ReadSave(home);
    EXPECT_EQ(again["hash_key"].get<std::string>(), digest);
    EXPECT_EQ(again["installed_date"], save["installed_date"]);
}

TEST(SaveLifecycleTest, AHandEditedSaveIsWipedAndStartedAfresh)
{
    const auto home = e2e::FreshHome("tampered");
    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    Engine::Json save = ReadSave(home);
    const auto coinsBefore = save.value("coins", Engine::Json()).dump();
    save["coins"] = "999999";
    save["player_name"] = "Cheater";
    const auto path = home / "data" / std::string(StorageSettings::kSaveFileName);
    WriteFile(path, ROTSecuredLocalStorage::ROT47(Engine::JsonIO::Dump(save)));

    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    Engine::Json after = ReadSave(home);
    EXPECT_EQ(after.value("player_name", ""), "Kodran");
    EXPECT_EQ(after.value("coins", Engine::Json()).dump(), coinsBefore);
}

TEST(SaveLifecycleTest, ATornSaveComesBackFromTheBackup)
{
    const auto home = e2e::FreshHome("torn");
    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    const Engine::Json good = ReadSave(home);
    const auto path = home / "data" / std::string(StorageSettings::kSaveFileName);
    const std::string bytes = ReadFile(path);
    WriteFile(path, bytes.substr(0, bytes.size() / 2));  // a crash mid-write on a careless store

    ASSERT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--home", home.string()}), 0);
    const Engine::Json restored = ReadSave(home);
    EXPECT_EQ(restored["installed_date"], good["installed_date"]);
    EXPECT_EQ(restored["hash_key"], good["hash_key"]);
}
