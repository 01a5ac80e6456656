#include "gameserver/SqliteStorage.h"

#include <fstream>

#include "support/ServerFixture.h"

namespace gameserver_test {
namespace {

using GameServer::DayStat;
using GameServer::PlayerRecord;
using GameServer::SqliteStorage;
using GameServer::StoreStatus;

class SqliteStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshFolder("sqlite");
        Reopen();
    }
    void Reopen()
    {
        store.reset();
        std::string error;
        store = SqliteStorage::Open(folder / "store.db", error);
        ASSERT_TRUE(store) << error;
    }
    PlayerRecord Player(const std::string& id, const std::string& device, const std::string& name = "Kodran")
    {
        PlayerRecord p;
        p.id = id;
        p.deviceId = device;
        p.name = name;
        p.doc = Json{{"_id", id}, {"nm", name}, {"gd", Json{{"pts", 0}}}};
        return p;
    }

    fs::path folder;
    std::unique_ptr<SqliteStorage> store;
};

TEST_F(SqliteStorageTest, TheSameDayUploadedTwiceIsOneRowWithTheLargerTotals)
{
    ASSERT_TRUE(store->CreatePlayer(Player("p1", "d1")));
    ASSERT_EQ(store->UpsertDays("p1", "d1", {{"20240520", 500, 1}}), StoreStatus::Ok);
    // The second upload is a later total; a stale one arriving late is lower.
    ASSERT_EQ(store->UpsertDays("p1", "d1", {{"20240520", 800, 3}, {"20240519", 50, 1}}), StoreStatus::Ok);
    ASSERT_EQ(store->UpsertDays("p1", "d1", {{"20240520", 300, 2}}), StoreStatus::Ok);

    const auto days = store->LoadDays("p1");
    ASSERT_TRUE(days);
    ASSERT_EQ(days.value->size(), 2u);
    EXPECT_EQ((*days.value)[1].day, "20240520");
    EXPECT_EQ((*days.value)[1].pts, 800);
    EXPECT_EQ((*days.value)[1].dth, 3);
    EXPECT_EQ(store->LoadPlayer("p1").value->best, 800);
}

TEST_F(SqliteStorageTest, DaysOfAnotherDeviceOrAnUnknownPlayerAreRefusedWhole)
{
    ASSERT_TRUE(store->CreatePlayer(Player("p1", "d1")));
    EXPECT_EQ(store->UpsertDays("p1", "d2", {{"20240520", 500, 1}}), StoreStatus::WrongDevice);
    EXPECT_EQ(store->UpsertDays("nobody", "d1", {{"20240520", 500, 1}}), StoreStatus::NotFound);
    EXPECT_TRUE(store->LoadDays("p1").value->empty());
}

TEST_F(SqliteStorageTest, AnUpdateFromAnotherDeviceIsRefused)
{
    ASSERT_TRUE(store->CreatePlayer(Player("p1", "d1")));
    PlayerRecord changed = Player("p1", "d2", "Thief");
    const auto result = store->UpdatePlayer(changed);
    EXPECT_EQ(result.status, StoreStatus::WrongDevice);
    EXPECT_EQ(store->LoadPlayer("p1").value->name, "Kodran");
}

TEST_F(SqliteStorageTest, ARenameTakesSuffixZeroWhenFreeElseOnePastTheHighest)
{
    const auto a = store->CreatePlayer(Player("a", "d", "Runner"));
    const auto b = store->CreatePlayer(Player("b", "d", "runner"));
    const auto c = store->CreatePlayer(Player("c", "d", "Other"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a.value->suffix, 0);
    EXPECT_EQ(b.value->suffix, 1);
    EXPECT_EQ(c.value->suffix, 0);

    const auto renamed = store->UpdatePlayer(Player("c", "d", "RUNNER"));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed.value->suffix, 2);
    // Keeping one's own name, whatever its case, keeps the suffix.
    EXPECT_EQ(store->UpdatePlayer(Player("b", "d", "RuNNer")).value->suffix, 1);
    // The freed "Other" with suffix 0 is free again.
    EXPECT_EQ(store->UpdatePlayer(Player("a", "d", "other")).value->suffix, 0);
}

TEST_F(SqliteStorageTest, WhatWasCommittedIsThereAfterReopening)
{
    PlayerRecord p = Player("p1", "d1");
    ASSERT_TRUE(store->CreatePlayer(p));
    p.best = 321;
    p.doc["wlt"] = Json{{"coins", 77}};
    ASSERT_TRUE(store->UpdatePlayer(p));
    ASSERT_EQ(store->UpsertDays("p1", "d1", {{"20240520", 400, 1}}), StoreStatus::Ok);
    Reopen();
    const auto back = store->LoadPlayer("p1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value->best, 400);
    EXPECT_EQ(back.value->doc["wlt"]["coins"], 77);
}

TEST_F(SqliteStorageTest, AFileThatIsNotADatabaseFailsToOpen)
{
    store.reset();
    const fs::path bad = folder / "not-a-db";
    std::ofstream(bad) << "this is not sqlite, just text long enough to be read as a header";
    std::string error;
    EXPECT_EQ(SqliteStorage::Open(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(SqliteStorageTest, TextIsBoundNeverSpliced)
{
    const std::string hostile = "x'); DROP TABLE players; --";
    ASSERT_TRUE(store->CreatePlayer(Player(hostile, "d1", hostile)));
    EXPECT_EQ(store->LoadPlayer(hostile).value->name, hostile);
    EXPECT_TRUE(store->TopAllTime(0, 10));
}

}  // namespace
}  // namespace gameserver_test
