/*
 * Exercises the SQLite store directly, with no service or network in front, through writes whose
 * status is checked and reads that show what was kept. The fixture gives each test a new folder
 * and an open store, and can close and open the same file again to check what persists. Refusals
 * are checked twice, by the status returned and by loading afterwards to see that nothing changed.
 * The batch tests open their own store, one to write from many threads at once and one to step
 * through registration limits with fixed times.
 */
#include "gameserver/SqliteStorage.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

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
        // The old store is destroyed before the new one opens, so two stores never hold the same
        // file and the new one has to read what was left on disk.
        store.reset();
        std::string error;
        store = SqliteStorage::Open(folder / "store.db", error);
        ASSERT_TRUE(store) << error;
    }
    // The document repeats the id and name of the record's own fields. Fields not set here, such
    // as best, keep their defaults, so a test sets those it relies on.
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
    // Days come back in ascending order, so 20240520 is at index 1 although it was uploaded before
    // 20240519.
    EXPECT_EQ((*days.value)[1].day, "20240520");
    EXPECT_EQ((*days.value)[1].pts, 800);
    EXPECT_EQ((*days.value)[1].dth, 3);
    // No UpdatePlayer call was made: the day uploads alone raised the player's best to 800, and
    // the late 300 did not lower it.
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
    // The id matches the stored player and only the device differs, so the refusal must come from
    // the device check rather than a failed lookup.
    PlayerRecord changed = Player("p1", "d2", "Thief");
    const auto result = store->UpdatePlayer(changed);
    EXPECT_EQ(result.status, StoreStatus::WrongDevice);
    EXPECT_EQ(store->LoadPlayer("p1").value->name, "Kodran");
}

TEST_F(SqliteStorageTest, ARenameTakesSuffixZeroWhenFreeElseOnePastTheHighest)
{
    // Names are compared without case, so "Runner" and "runner" share one run of suffixes and get
    // 0 and 1, while "Other" starts its own at 0.
    const auto a = store->CreatePlayer(Player("a", "d", "Runner"));
    const auto b = store->CreatePlayer(Player("b", "d", "runner"));
    const auto c = store->CreatePlayer(Player("c", "d", "Other"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a.value->suffix, 0);
    EXPECT_EQ(b.value->suffix, 1);
    EXPECT_EQ(c.value->suffix, 0);

    // Suffixes 0 and 1 of this name are taken, so the rename gets 1 + 1 = 2. It also gives up
    // "Other", which the last step takes.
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
    // Kept below the 400 uploaded later, so the best read after reopening must be the larger value
    // from the day upload.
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
    // The file must not be empty, because SQLite accepts a zero-length file as a new database.
    std::ofstream(bad) << "this is not sqlite, just text long enough to be read as a header";
    std::string error;
    EXPECT_EQ(SqliteStorage::Open(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(SqliteStorageTest, TextIsBoundNeverSpliced)
{
    // Pasted into a statement, the quote and bracket would end the value and the rest would run as
    // SQL. Reading the same text back shows that it was stored as plain data.
    const std::string hostile = "x'); DROP TABLE players; --";
    ASSERT_TRUE(store->CreatePlayer(Player(hostile, "d1", hostile)));
    EXPECT_EQ(store->LoadPlayer(hostile).value->name, hostile);
    EXPECT_TRUE(store->TopAllTime(0, 10));
}

}  // namespace
}  // namespace gameserver_test

namespace gameserver_test {
namespace {

// Writes that arrive together share a commit, yet each keeps its own
// outcome: a refused one leaves the rest, and names given in one batch still
// get distinct suffixes.
TEST(SqliteStorageBatchTest, ConcurrentWritesShareCommitsAndKeepTheirOwnOutcomes)
{
    const fs::path folder = FreshFolder("sqlite-batch");
    std::string error;
    auto store = SqliteStorage::Open(folder / "store.db", error);
    ASSERT_TRUE(store) << error;
    constexpr int kThreads = 32;
    constexpr int kEach = 8;
    // Each thread appends only to its own inner vector and the outer one is never resized, so no
    // lock is needed.
    std::vector<std::vector<std::int64_t>> suffixes(kThreads);
    std::atomic<int> refusedRight{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop goes on changing it. Everything else is
        // captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                PlayerRecord p;
                p.id = "p" + std::to_string(t) + "-" + std::to_string(i);
                p.deviceId = "d" + std::to_string(t);
                p.name = "Runner";
                p.doc = Json{{"_id", p.id}, {"nm", "Runner"}};
                if (auto stored = store->CreatePlayer(p)) {
                    suffixes[t].push_back(stored.value->suffix);
                }
                // In the same batches: a write that must fail alone.
                if (store->UpsertDays(p.id, "someone-else", {{"20240520", 10, 1}}) == StoreStatus::WrongDevice) {
                    ++refusedRight;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::vector<std::int64_t> all;
    for (const auto& s : suffixes) {
        all.insert(all.end(), s.begin(), s.end());
    }
    // A failed create adds no suffix, so it shows up here as a total below 32 * 8 = 256.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
    // Sorting puts equal suffixes side by side, which is the only place adjacent_find looks for
    // them.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two players got one suffix";
    EXPECT_EQ(refusedRight, kThreads * kEach);
    // The threads make 512 write calls, 256 creates and 256 refused day uploads, and the commit
    // count must stay below that.
    EXPECT_LT(store->Commits(), static_cast<std::uint64_t>(2 * kThreads * kEach));
    EXPECT_TRUE(store->LoadDays("p0-0").value->empty());
}

TEST(SqliteStorageBatchTest, ARegistrationLimitCountsTheDeviceAndTheAddressSinceTheWindowsStart)
{
    const fs::path folder = FreshFolder("sqlite-limits");
    std::string error;
    auto store = SqliteStorage::Open(folder / "store.db", error);
    ASSERT_TRUE(store) << error;
    auto player = [](const std::string& id, const std::string& device, const std::string& address, std::int64_t at) {
        PlayerRecord p;
        p.id = id;
        p.deviceId = device;
        p.address = address;
        p.created = at;
        p.name = "Kodran";
        return p;
    };
    // The window starts at time 1000 and allows one registration per device and two per address.
    const GameServer::RegistrationLimits limits{1000, 1, 2};
    // Time 999 is before the window, so this one uses up neither limit and d1 can register again
    // at 1000.
    EXPECT_EQ(store->CreatePlayer(player("old", "d1", "a", 999), limits).status, StoreStatus::Ok);
    EXPECT_EQ(store->CreatePlayer(player("new", "d1", "a", 1000), limits).status, StoreStatus::Ok);
    // The registration at exactly 1000 counts, so d1 is at its limit of one while address "a"
    // still has room.
    EXPECT_EQ(store->CreatePlayer(player("again", "d1", "a", 1001), limits).status, StoreStatus::DeviceLimit);
    // The refused "again" was not counted, or address "a" would already be full. This one brings
    // it to two.
    EXPECT_EQ(store->CreatePlayer(player("other", "d2", "a", 1001), limits).status, StoreStatus::Ok);
    EXPECT_EQ(store->CreatePlayer(player("third", "d3", "a", 1002), limits).status, StoreStatus::AddressLimit);
    // Being refused on address "a" did not use up d3's single registration, so it succeeds from
    // "b".
    EXPECT_EQ(store->CreatePlayer(player("elsewhere", "d3", "b", 1002), limits).status, StoreStatus::Ok);
    EXPECT_EQ(store->LoadPlayer("again").status, StoreStatus::NotFound);
}

}  // namespace
}  // namespace gameserver_test
