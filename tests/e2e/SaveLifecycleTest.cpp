// The player's save across launches of the real game: written on the first
// run, kept on the next, and wiped (never half-read) when edited by hand.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

namespace {

// The save's document as it stands, digest or not.
Engine::Json ReadSave(const std::filesystem::path& home)
{
    const std::string scrambled = e2e::ReadBytes(e2e::SavePath(home)).value_or("");
    auto parsed = Engine::JsonIO::Parse(ROTSecuredLocalStorage::ROT47(scrambled));
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value.value_or(Engine::Json::object());
}

// A short launch that only loads and keeps the save.
bool Launch(const std::filesystem::path& home)
{
    const e2e::GameSession session = e2e::PlayGame({.home = home, .frames = 5, .seed = {}, .stats = false});
    EXPECT_TRUE(session.exitedCleanly()) << session.log;
    return session.exitedCleanly();
}

}  // namespace

TEST(SaveLifecycleTest, FirstRunWritesTheProfileAndALaterRunKeepsIt)
{
    const auto home = e2e::FreshHome("first-run");
    ASSERT_TRUE(Launch(home));
    Engine::Json save = ReadSave(home);
    EXPECT_EQ(save.value("player_name", ""), "Kodran");
    ASSERT_TRUE(save.contains("hash_key"));
    const std::string digest = save["hash_key"].get<std::string>();

    ASSERT_TRUE(Launch(home));
    Engine::Json again = ReadSave(home);
    EXPECT_EQ(again["hash_key"].get<std::string>(), digest);
    EXPECT_EQ(again["installed_date"], save["installed_date"]);
}

TEST(SaveLifecycleTest, AHandEditedSaveIsWipedAndStartedAfresh)
{
    const auto home = e2e::FreshHome("tampered");
    ASSERT_TRUE(Launch(home));
    Engine::Json save = ReadSave(home);
    const auto coinsBefore = save.value("coins", Engine::Json()).dump();
    save["coins"] = "999999";
    save["player_name"] = "Cheater";
    ASSERT_TRUE(e2e::WriteBytes(e2e::SavePath(home), ROTSecuredLocalStorage::ROT47(Engine::JsonIO::Dump(save))));

    ASSERT_TRUE(Launch(home));
    Engine::Json after = ReadSave(home);
    EXPECT_EQ(after.value("player_name", ""), "Kodran");
    EXPECT_EQ(after.value("coins", Engine::Json()).dump(), coinsBefore);
}

TEST(SaveLifecycleTest, ATornSaveComesBackFromTheBackup)
{
    const auto home = e2e::FreshHome("torn");
    ASSERT_TRUE(Launch(home));
    ASSERT_TRUE(Launch(home));
    const Engine::Json good = ReadSave(home);
    const std::string bytes = e2e::ReadBytes(e2e::SavePath(home)).value_or("");
    // A crash mid-write on a careless store.
    ASSERT_TRUE(e2e::WriteBytes(e2e::SavePath(home), bytes.substr(0, bytes.size() / 2)));

    ASSERT_TRUE(Launch(home));
    const Engine::Json restored = ReadSave(home);
    EXPECT_EQ(restored["installed_date"], good["installed_date"]);
    EXPECT_EQ(restored["hash_key"], good["hash_key"]);
}
