#pragma once
// The embedded store: one SQLite file in WAL mode with synchronous=FULL, so a
// commit that returned is on disk. Writes go through one connection on a
// committer thread of its own: the writes queued while a commit reaches the
// disk become the next transaction, each under a savepoint so one that fails
// leaves the others, and each caller returns once that commit is durable.
// Reads borrow one of a few reader connections. Every statement is prepared
// with bound values. Open fails as a value.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/Storage.h"

struct sqlite3;

namespace GameServer {

class SqliteConnection;

class SqliteStorage final : public Storage {
public:
    // Opens (creating when needed) the database and its schema; null with
    // `error` filled when the file cannot be opened or is not a database.
    static std::unique_ptr<SqliteStorage> Open(const std::filesystem::path& file, std::string& error,
                                               int readers = 4);
    ~SqliteStorage() override;

    Stored<PlayerRecord> CreatePlayer(const PlayerRecord& player, const RegistrationLimits& limits = {}) override;
    Stored<PlayerRecord> LoadPlayer(std::string_view id) override;
    Stored<PlayerRecord> UpdatePlayer(const PlayerRecord& player) override;
    Stored<NameUse> CheckName(std::string_view name, std::string_view exceptId) override;
    StoreStatus UpsertDays(std::string_view playerId, std::string_view deviceId,
                           const std::vector<DayStat>& days) override;
    Stored<std::vector<DayStat>> LoadDays(std::string_view playerId) override;
    Stored<std::vector<BoardRow>> TopAllTime(int offset, int limit) override;
    Stored<std::vector<BoardRow>> TopDays(std::string_view firstDay, std::string_view lastDay, int offset,
                                          int limit) override;
    Stored<std::vector<BoardRow>> Above(std::int64_t score, std::string_view exceptId, int limit) override;
    Stored<BoardRow> RowOf(std::string_view playerId) override;
    StoreStatus PutEvent(const LiveEvent& event) override;
    Stored<std::vector<LiveEvent>> NextEvents(std::int64_t now, int limit) override;

    // Transactions committed since Open: fewer than the writes when they group.
    std::uint64_t Commits() const { return commits_; }

private:
    SqliteStorage() = default;

    // A reader connection for the length of one call.
    class Lease;
    Lease Borrow();

    // One write: runs on the writer inside its batch's transaction; whatever
    // it hands back to its caller counts only when it returns Ok.
    using WriteStep = std::function<StoreStatus(SqliteConnection&)>;
    struct PendingWrite;
    StoreStatus Write(const WriteStep& step);
    void CommitLoop();
    void RunBatch(std::vector<PendingWrite*>& batch);

    std::unique_ptr<SqliteConnection> writer_;  // the committer thread's alone
    std::mutex queueLock_;                      // owns queue_, stopping_ and each queued write's outcome
    std::condition_variable queued_;
    std::condition_variable committed_;
    std::deque<PendingWrite*> queue_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> commits_{0};
    std::thread committer_;
    std::mutex poolLock_;  // owns idle_
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::filesystem::path file_;
};

}  // namespace GameServer
