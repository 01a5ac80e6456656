/*
 * Keeps players, day results and live events in one SQLite file. Every change goes through Write,
 * which queues a step and blocks its caller while a single committer thread runs many steps in one
 * transaction on the only writing connection. Reads borrow a connection from a pool and run on the
 * caller's thread beside the writer. The queue and the writes' outcomes are guarded by queueLock_,
 * the pool by poolLock_. Open prepares the schema on the writer before it opens readers or starts
 * the thread, and the destructor drains the queue before joining it.
 */
#include "gameserver/SqliteStorage.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <unordered_map>

#include <sqlite3.h>

#include "platform/engine/Debug.h"

namespace GameServer {

namespace {

// Run in order on every open, so each statement has to be harmless when repeated, and a table has
// to come before its indexes.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY, device TEXT NOT NULL, name TEXT NOT NULL, name_key TEXT NOT NULL,"
    " suffix INTEGER NOT NULL, fbid TEXT NOT NULL DEFAULT '', outfit TEXT NOT NULL DEFAULT '',"
    " board TEXT NOT NULL DEFAULT '', best INTEGER NOT NULL DEFAULT 0, doc TEXT NOT NULL,"
    " updated INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL DEFAULT 0,"
    " address TEXT NOT NULL DEFAULT '')",
    // Two holders of one full name would be indistinguishable on a board.
    "CREATE UNIQUE INDEX IF NOT EXISTS players_name ON players(name_key, suffix)",
    // The board's order, ties broken by id, walked without a sort.
    "CREATE INDEX IF NOT EXISTS players_rank ON players(best DESC, id)",
    "DROP INDEX IF EXISTS players_best",
    "CREATE TABLE IF NOT EXISTS days ("
    " player TEXT NOT NULL, day TEXT NOT NULL, pts INTEGER NOT NULL, dth INTEGER NOT NULL,"
    " PRIMARY KEY(player, day)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS days_by_day ON days(day, pts DESC)",
    "CREATE TABLE IF NOT EXISTS events ("
    " id TEXT PRIMARY KEY, st INTEGER NOT NULL, et INTEGER NOT NULL, doc TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS events_end ON events(et)",
};

// Columns that stores made before them lack, added on open.
constexpr struct {
    const char* column;
    const char* add;
} kLaterColumns[] = {
    {"created", "ALTER TABLE players ADD COLUMN created INTEGER NOT NULL DEFAULT 0"},
    {"address", "ALTER TABLE players ADD COLUMN address TEXT NOT NULL DEFAULT ''"},
};

// Registrations are counted per device and per address over a recent window.
constexpr const char* kLaterIndexes[] = {
    "CREATE INDEX IF NOT EXISTS players_device ON players(device, created)",
    "CREATE INDEX IF NOT EXISTS players_address ON players(address, created)",
};

// A batch is one transaction; past this many writes the next one starts.
constexpr std::size_t kMaxBatch = 256;

// ReadPlayer reads these by position, so a change in the order here has to be made there too. The
// created and address columns are not loaded; records read back leave those fields at their
// defaults.
constexpr const char* kPlayerColumns = "id, device, name, suffix, fbid, outfit, board, best, doc";

// Names compare ignoring ASCII case only: folding other scripts would need a
// locale the server does not want to depend on.
std::string NameKey(std::string_view name)
{
    // Gives "Anna" and "ANNA" the same key, "anna", and so makes them compete for suffixes. The
    // unsigned char matters: std::tolower is undefined for the negative values that bytes above
    // 127 have where char is signed.
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

// One SQLite handle with its prepared statements, used by one thread at a time.
class SqliteConnection {
public:
    // Statements go first, because sqlite3_close refuses to close a handle that still has some. It
    // also accepts null, and a handle from a failed open has to be closed as well, so this serves
    // Open's early returns.
    ~SqliteConnection()
    {
        for (auto& [sql, stmt] : statements_) {
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db_);
    }

    static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& file, std::string& error)
    {
        auto c = std::unique_ptr<SqliteConnection>(new SqliteConnection);
        // NOMUTEX drops SQLite's own lock on the connection. That holds up because the writer
        // belongs to the committer thread once it runs, and a reader belongs to whoever holds its
        // Lease.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &c->db_, flags, nullptr) != SQLITE_OK) {
            error = c->db_ ? sqlite3_errmsg(c->db_) : "out of memory";
            return nullptr;
        }
        // Failures then carry a detail in the higher bits, such as 2067 for a unique violation,
        // where 2067 & 0xff is 19, SQLITE_CONSTRAINT. Code that compares errors has to mask them
        // as Step does.
        sqlite3_extended_result_codes(c->db_, 1);
        // A writer holds the lock for one fsync; readers in WAL never wait,
        // so this only matters while another process checkpoints.
        sqlite3_busy_timeout(c->db_, 10000);
        // WAL lets readers go on with their snapshot during a commit. FULL syncs the log at each
        // commit, which is what RunBatch's promise to its callers rests on; a lower level could
        // lose a commit already reported as Ok in a power cut.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            if (!c->Exec(pragma, error)) {
                return nullptr;
            }
        }
        return c;
    }

    bool Exec(const char* sql, std::string& error)
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is SQLite's allocation and has to go back through sqlite3_free, which
            // accepts null.
            error = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // The cached statement for this text, reset and cleared; null on failure.
    sqlite3_stmt* Prepare(const std::string& sql)
    {
        // The cache is keyed by the SQL text and never shrinks, so texts should be built from
        // fixed pieces with the values bound. Two live queries with the same text on one
        // connection would share a statement, and the second would reset the first.
        auto it = statements_.find(sql);
        if (it == statements_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
                Engine::Debug::LogError(std::string("[GameServer] prepare failed: ") + sqlite3_errmsg(db_));
                return nullptr;
            }
            it = statements_.emplace(sql, stmt).first;
        }
        // A reset leaves the old bindings in place, so both calls are needed to keep one use's
        // values out of the next.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }

    const char* Error() const { return sqlite3_errmsg(db_); }
    int Changes() const { return sqlite3_changes(db_); }

private:
    SqliteConnection() = default;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

namespace {

// Binds values in order and steps; resets the statement when it goes.
class Query {
public:
    // A failed prepare needs no check by the caller: Bind then does nothing and Step returns
    // SQLITE_ERROR, so testing Step's result covers it.
    Query(SqliteConnection& c, const std::string& sql) : c_(c), stmt_(c.Prepare(sql)) {}
    // A SELECT left in mid-step keeps its read transaction open. On a pooled connection that would
    // pin an old snapshot and hold back checkpoints, so the reset may not wait for the statement's
    // next use.
    ~Query()
    {
        if (stmt_) {
            sqlite3_reset(stmt_);
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }

    Query& Bind(std::string_view text)
    {
        if (stmt_) {
            // Parameters count from 1, hence the increment first. SQLITE_TRANSIENT makes SQLite
            // copy the text, which is needed because callers bind temporaries, such as a dumped
            // document, that are gone before Step runs.
            sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Query& Bind(std::int64_t value)
    {
        if (stmt_) {
            sqlite3_bind_int64(stmt_, ++index_, value);
        }
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE or an error code (logged).
    int Step()
    {
        if (!stmt_) {
            return SQLITE_ERROR;
        }
        const int rc = sqlite3_step(stmt_);
        // Constraint violations are returned but not logged: a duplicate key is an answer to the
        // caller, not a fault of the store.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && (rc & 0xff) != SQLITE_CONSTRAINT) {
            Engine::Debug::LogError(std::string("[GameServer] query failed: ") + c_.Error());
        }
        return rc;
    }

    std::string Text(int column) const
    {
        // The text is fetched before its length, as the length then refers to the converted UTF-8.
        // The pointer is valid only until the next step or reset, so the bytes are copied out;
        // NULL becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    SqliteConnection& c_;
    sqlite3_stmt* stmt_;
    int index_ = 0;
};

// A statement without values or rows (BEGIN, SAVEPOINT, COMMIT, ...).
bool Run(SqliteConnection& c, const char* sql)
{
    Query q(c, sql);
    return q.Step() == SQLITE_DONE;
}

PlayerRecord ReadPlayer(const Query& q)
{
    PlayerRecord p;
    p.id = q.Text(0);
    p.deviceId = q.Text(1);
    p.name = q.Text(2);
    p.suffix = q.Int(3);
    p.facebookId = q.Text(4);
    p.outfit = q.Text(5);
    p.board = q.Text(6);
    p.best = q.Int(7);
    // A document that does not parse to an object leaves the record's default one in place; the
    // player still loads with the values of the columns.
    auto doc = Engine::JsonIO::Parse(q.Text(8));
    if (doc && doc.value->is_object()) {
        p.doc = std::move(*doc.value);
    }
    return p;
}

BoardRow ReadRow(const Query& q)
{
    BoardRow r;
    r.id = q.Text(0);
    r.name = q.Text(1);
    r.suffix = q.Int(2);
    r.facebookId = q.Text(3);
    r.outfit = q.Text(4);
    r.board = q.Text(5);
    // The score is whatever a query puts after kRowColumns: the all-time best, or the best day in
    // a range.
    r.score = q.Int(6);
    return r;
}

// ReadRow takes these as columns 0 to 5. A query using them has to name the players table p and
// add exactly its score behind them.
constexpr const char* kRowColumns = "p.id, p.name, p.suffix, p.fbid, p.outfit, p.board";

// Takes the connection as an argument so that a write step can call it on the writer, where it
// also sees what earlier steps of the same batch changed.
Stored<PlayerRecord> LoadPlayerOn(SqliteConnection& c, std::string_view id)
{
    Query q(c, std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = ?");
    q.Bind(id);
    const int rc = q.Step();
    if (rc == SQLITE_ROW) {
        return {ReadPlayer(q), StoreStatus::Ok};
    }
    return {std::nullopt, rc == SQLITE_DONE ? StoreStatus::NotFound : StoreStatus::Failed};
}

// The suffix a new holder of the name gets: 0 when free (ignoring `exceptId`),
// else one past the highest in use, which the unique index keeps cheap.
std::optional<std::int64_t> FreeSuffix(SqliteConnection& c, const std::string& key, std::string_view exceptId)
{
    // With "anna" held at suffixes 0, 1 and 4, a new holder gets 5; gaps are not filled. If only 0
    // is missing, 0 is given again. In a write step the answer stays true until the step's own
    // insert, since no other writer can come between; on a reader it is just a snapshot.
    Query zero(c, "SELECT id FROM players WHERE name_key = ? AND suffix = 0");
    zero.Bind(key);
    const int rc = zero.Step();
    if (rc == SQLITE_DONE || (rc == SQLITE_ROW && zero.Text(0) == exceptId)) {
        return 0;
    }
    if (rc != SQLITE_ROW) {
        return std::nullopt;
    }
    Query top(c, "SELECT COALESCE(MAX(suffix), 0) + 1 FROM players WHERE name_key = ?");
    top.Bind(key);
    if (top.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return top.Int(0);
}

}  // namespace

// Holds a connection for one thread and puts it back when it goes, so it may not outlive the
// storage. A Query on it has to be declared after it: locals are destroyed in reverse, so the
// statement is reset before another thread can borrow the connection. An empty Lease means opening
// failed, and returns nothing to the pool.
class SqliteStorage::Lease {
public:
    Lease(SqliteStorage& owner, std::unique_ptr<SqliteConnection> c) : owner_(owner), c_(std::move(c)) {}
    // Moving empties the source's pointer, so a connection goes back to the pool once, from the
    // last holder.
    Lease(Lease&& other) noexcept = default;
    ~Lease()
    {
        if (c_) {
            std::lock_guard lock(owner_.poolLock_);
            owner_.idle_.push_back(std::move(c_));
        }
    }
    SqliteConnection* operator->() const { return c_.get(); }
    SqliteConnection& operator*() const { return *c_; }
    explicit operator bool() const { return c_ != nullptr; }

private:
    SqliteStorage& owner_;
    std::unique_ptr<SqliteConnection> c_;
};

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::filesystem::path& file, std::string& error,
                                                   int readers)
{
    auto s = std::unique_ptr<SqliteStorage>(new SqliteStorage);
    s->file_ = file;
    s->writer_ = SqliteConnection::Open(file, error);
    if (!s->writer_) {
        return nullptr;
    }
    for (const char* sql : kSchema) {
        if (!s->writer_->Exec(sql, error)) {
            return nullptr;
        }
    }
    for (const auto& later : kLaterColumns) {
        // Selecting no rows still makes SQLite resolve the column's name, so a failure here is
        // read as a missing column. Its error text is cleared, as it is expected and must not
        // reach the caller when the ALTER succeeds.
        const std::string probe = std::string("SELECT ") + later.column + " FROM players LIMIT 0";
        if (!s->writer_->Exec(probe.c_str(), error)) {
            error.clear();
            if (!s->writer_->Exec(later.add, error)) {
                return nullptr;
            }
        }
    }
    // These wait until the columns above are in place, because on a store that lacked them the
    // indexes would name columns that do not exist.
    for (const char* sql : kLaterIndexes) {
        if (!s->writer_->Exec(sql, error)) {
            return nullptr;
        }
    }
    // Sets the pool's starting size, not its limit: Borrow opens more when all are out.
    for (int i = 0; i < readers; ++i) {
        auto c = SqliteConnection::Open(file, error);
        if (!c) {
            return nullptr;
        }
        s->idle_.push_back(std::move(c));
    }
    // Started last, so that every failure above returns without a thread to stop. From here on the
    // writer connection is the committer's alone.
    s->committer_ = std::thread([raw = s.get()] { raw->CommitLoop(); });
    return s;
}

// Writes still queued are committed before the committer goes.
SqliteStorage::~SqliteStorage()
{
    if (committer_.joinable()) {
        {
            // Set under the lock so that the committer cannot check its condition, miss the change
            // and then sleep through the notification.
            std::lock_guard lock(queueLock_);
            stopping_ = true;
        }
        queued_.notify_all();
        committer_.join();
    }
}

// Lives on the stack of the thread that called Write, which stays there until `done`. That keeps
// both this object and the step it points to alive while the committer uses them.
struct SqliteStorage::PendingWrite {
    const WriteStep* step = nullptr;
    StoreStatus status = StoreStatus::Failed;
    bool done = false;
};

// The step runs on the committer thread, while the caller waits, so it may capture the caller's
// locals by reference. It must not call Write itself: the committer would wait for a batch that
// only it can run.
StoreStatus SqliteStorage::Write(const WriteStep& step)
{
    PendingWrite write{&step};
    std::unique_lock lock(queueLock_);
    if (stopping_) {
        return StoreStatus::Failed;
    }
    queue_.push_back(&write);
    queued_.notify_one();
    committed_.wait(lock, [&] { return write.done; });
    return write.status;
}

void SqliteStorage::CommitLoop()
{
    std::vector<PendingWrite*> batch;
    for (;;) {
        {
            std::unique_lock lock(queueLock_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Woken with an empty queue means stopping. Testing the queue and not the flag is what
            // lets writes queued before the stop still be committed.
            if (queue_.empty()) {
                return;
            }
            batch.clear();
            // With 300 writes waiting, this takes 256 and the next round 44. Whatever arrives
            // during a commit gathers in the queue and shares the next one, so the cost of a sync
            // is spread as load grows.
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        // Runs without the queue lock, so callers can go on queueing during the disk sync.
        RunBatch(batch);
        {
            std::lock_guard lock(queueLock_);
            for (PendingWrite* write : batch) {
                // Once this is true and the lock is free, the caller may return and its
                // PendingWrite is gone. The pointers in the batch must not be followed after this
                // block.
                write->done = true;
            }
        }
        committed_.notify_all();
    }
}

// Outcomes are written into the batch's writes; nothing is Ok unless the
// commit that holds it returned, so no caller hears of a write the disk lacks.
void SqliteStorage::RunBatch(std::vector<PendingWrite*>& batch)
{
    SqliteConnection& c = *writer_;
    std::vector<StoreStatus> outcomes(batch.size(), StoreStatus::Failed);
    // IMMEDIATE takes the write lock at the start, so a step that reads before it writes cannot
    // fail halfway for want of it. If it fails, every outcome stays Failed.
    if (Run(c, "BEGIN IMMEDIATE")) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // A savepoint for each write lets one that is refused be undone alone, while its
            // neighbours in the batch are still committed.
            if (!Run(c, "SAVEPOINT write")) {
                continue;
            }
            // An exception leaving this thread would end the process; caught here, it costs just
            // the write that threw it.
            try {
                outcomes[i] = (*batch[i]->step)(c);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[GameServer] a write failed: ") + e.what());
                outcomes[i] = StoreStatus::Failed;
            }
            if (outcomes[i] != StoreStatus::Ok) {
                // ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE
                // below is needed on both paths.
                Run(c, "ROLLBACK TO write");
            }
            Run(c, "RELEASE write");
        }
        if (Run(c, "COMMIT")) {
            ++commits_;
        } else {
            Run(c, "ROLLBACK");
            for (StoreStatus& outcome : outcomes) {
                // Only successes turn into failures. A refusal such as WrongDevice or DeviceLimit
                // wrote nothing, so it still holds when the commit is lost.
                outcome = outcome == StoreStatus::Ok ? StoreStatus::Failed : outcome;
            }
        }
    }
    std::lock_guard lock(queueLock_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        batch[i]->status = outcomes[i];
    }
}

SqliteStorage::Lease SqliteStorage::Borrow()
{
    {
        std::lock_guard lock(poolLock_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
    }
    // More callers than readers: one more connection, kept for later.
    std::string error;
    // Opened outside the pool lock, so a slow open does not hold up threads that are returning or
    // taking connections. The new one joins the pool when its Lease ends.
    auto c = SqliteConnection::Open(file_, error);
    if (!c) {
        Engine::Debug::LogError("[GameServer] cannot open a reader: " + error);
    }
    return Lease(*this, std::move(c));
}

namespace {

// Registrations of one column's value (device or address) since a time.
std::optional<std::int64_t> RegistrationsOf(SqliteConnection& c, const char* column, std::string_view value,
                                            std::int64_t since)
{
    // The column's name is spliced into the text, so it has to be a literal from this file, as
    // both callers pass; the value is bound. Each column has an index with `created` behind it,
    // which serves this count.
    Query q(c, std::string("SELECT COUNT(*) FROM players WHERE ") + column + " = ? AND created >= ?");
    q.Bind(value).Bind(since);
    if (q.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return q.Int(0);
}

// Anything but an integer at gd.pts counts as 0, which lets UpdatePlayer take the larger of two
// documents without caring which of them has the value.
std::int64_t DocumentDistance(const Engine::Json& doc)
{
    auto gd = doc.find("gd");
    if (gd == doc.end() || !gd->is_object()) {
        return 0;
    }
    auto pts = gd->find("pts");
    return pts != gd->end() && pts->is_number_integer() ? pts->get<std::int64_t>() : 0;
}

}  // namespace

Stored<PlayerRecord> SqliteStorage::CreatePlayer(const PlayerRecord& player, const RegistrationLimits& limits)
{
    Stored<PlayerRecord> result;
    result.status = Write([&](SqliteConnection& c) {
        // Counting inside the step puts the check and the insert in one transaction, so two
        // registrations at once cannot both take the last place. With a limit of 3, the third
        // passes on a count of 2 and the fourth is refused on 3. Zero or less turns the limit off.
        if (limits.perDevice > 0) {
            const auto count = RegistrationsOf(c, "device", player.deviceId, limits.since);
            if (!count) {
                return StoreStatus::Failed;
            }
            if (*count >= limits.perDevice) {
                return StoreStatus::DeviceLimit;
            }
        }
        // Players without a known address are left out, or they would all use up one shared
        // allowance.
        if (limits.perAddress > 0 && !player.address.empty()) {
            const auto count = RegistrationsOf(c, "address", player.address, limits.since);
            if (!count) {
                return StoreStatus::Failed;
            }
            if (*count >= limits.perAddress) {
                return StoreStatus::AddressLimit;
            }
        }
        const std::string key = NameKey(player.name);
        const auto suffix = FreeSuffix(c, key, {});
        if (!suffix) {
            return StoreStatus::Failed;
        }
        PlayerRecord stored = player;
        stored.suffix = *suffix;
        // The suffix is kept in the column and in the document, and both are set together here so
        // that they agree.
        stored.doc["nms"] = stored.suffix;
        Query q(c, "INSERT INTO players (id, device, name, name_key, suffix, fbid, outfit, board, best, doc,"
                   " updated, created, address) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, strftime('%s','now'), ?, ?)");
        q.Bind(stored.id).Bind(stored.deviceId).Bind(stored.name).Bind(key).Bind(stored.suffix);
        q.Bind(stored.facebookId).Bind(stored.outfit).Bind(stored.board).Bind(stored.best);
        q.Bind(Engine::JsonIO::Dump(stored.doc)).Bind(stored.created).Bind(stored.address);
        // An id already in the table breaks the primary key and ends here as Failed; the existing
        // player is not touched.
        if (q.Step() != SQLITE_DONE) {
            return StoreStatus::Failed;
        }
        result.value = std::move(stored);
        return StoreStatus::Ok;
    });
    // The step fills in the value before the commit, so a failed commit would otherwise leave a
    // player in the result that was not stored.
    if (result.status != StoreStatus::Ok) {
        result.value.reset();
    }
    return result;
}

Stored<PlayerRecord> SqliteStorage::LoadPlayer(std::string_view id)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    return LoadPlayerOn(*c, id);
}

Stored<PlayerRecord> SqliteStorage::UpdatePlayer(const PlayerRecord& player)
{
    Stored<PlayerRecord> result;
    result.status = Write([&](SqliteConnection& c) {
        // Read inside the write, so the comparisons below are with the latest row and not with one
        // that another update is about to replace.
        auto old = LoadPlayerOn(c, player.id);
        if (!old) {
            return old.status;
        }
        // The device is the only thing that ties a request to its player.
        if (old.value->deviceId != player.deviceId) {
            return StoreStatus::WrongDevice;
        }
        PlayerRecord stored = player;
        const std::string key = NameKey(player.name);
        // A change of case alone, "Anna" to "ANNA", keeps the suffix. A new key gets a suffix of
        // its own, chosen with this player's row ignored.
        if (key == NameKey(old.value->name)) {
            stored.suffix = old.value->suffix;
        } else {
            const auto suffix = FreeSuffix(c, key, player.id);
            if (!suffix) {
                return StoreStatus::Failed;
            }
            stored.suffix = *suffix;
        }
        // The best score can rise but not fall: with 500 stored, an update carrying 300 keeps 500.
        stored.best = std::max(old.value->best, player.best);
        stored.doc["nms"] = stored.suffix;
        // A late, older document cannot take back a distance already run.
        if (auto gd = stored.doc.find("gd"); gd != stored.doc.end() && gd->is_object()) {
            (*gd)["pts"] = std::max(DocumentDistance(stored.doc), DocumentDistance(old.value->doc));
        }
        Query q(c, "UPDATE players SET name = ?, name_key = ?, suffix = ?, fbid = ?, outfit = ?, board = ?,"
                   " best = ?, doc = ?, updated = strftime('%s','now') WHERE id = ?");
        q.Bind(stored.name).Bind(key).Bind(stored.suffix).Bind(stored.facebookId).Bind(stored.outfit);
        q.Bind(stored.board).Bind(stored.best).Bind(Engine::JsonIO::Dump(stored.doc)).Bind(stored.id);
        if (q.Step() != SQLITE_DONE) {
            return StoreStatus::Failed;
        }
        result.value = std::move(stored);
        return StoreStatus::Ok;
    });
    if (result.status != StoreStatus::Ok) {
        result.value.reset();
    }
    return result;
}

// Uses the same rule as the writes, but on a snapshot: the name can be taken before the player
// saves it, and the suffix is then chosen anew. Suffix 0 means that the plain name is free or
// already this player's.
Stored<Storage::NameUse> SqliteStorage::CheckName(std::string_view name, std::string_view exceptId)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    const auto suffix = FreeSuffix(*c, NameKey(name), exceptId);
    if (!suffix) {
        return {};
    }
    return {NameUse{*suffix != 0, *suffix}, StoreStatus::Ok};
}

StoreStatus SqliteStorage::UpsertDays(std::string_view playerId, std::string_view deviceId,
                                      const std::vector<DayStat>& days)
{
    // The whole list is one step, so a failure on the last day also undoes the days before it.
    return Write([&](SqliteConnection& c) {
        auto old = LoadPlayerOn(c, playerId);
        if (!old) {
            return old.status;
        }
        if (old.value->deviceId != deviceId) {
            return StoreStatus::WrongDevice;
        }
        std::int64_t best = old.value->best;
        for (const DayStat& d : days) {
            // Each column keeps its larger value by itself, so sending a day again or late does no
            // harm: (100, 2) stored and (80, 3) sent give (100, 3).
            Query q(c, "INSERT INTO days (player, day, pts, dth) VALUES (?, ?, ?, ?)"
                       " ON CONFLICT(player, day) DO UPDATE SET pts = MAX(pts, excluded.pts),"
                       " dth = MAX(dth, excluded.dth)");
            q.Bind(playerId).Bind(d.day).Bind(d.pts).Bind(d.dth);
            if (q.Step() != SQLITE_DONE) {
                return StoreStatus::Failed;
            }
            best = std::max(best, d.pts);
        }
        // A day can raise the all-time best. The row is left alone when none did, which spares the
        // rank index a write.
        if (best != old.value->best) {
            Query q(c, "UPDATE players SET best = ? WHERE id = ?");
            q.Bind(best).Bind(playerId);
            if (q.Step() != SQLITE_DONE) {
                return StoreStatus::Failed;
            }
        }
        return StoreStatus::Ok;
    });
}

Stored<std::vector<DayStat>> SqliteStorage::LoadDays(std::string_view playerId)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    // A player without days, or one that does not exist, gives an empty list with Ok and not
    // NotFound.
    Query q(*c, "SELECT day, pts, dth FROM days WHERE player = ? ORDER BY day");
    q.Bind(playerId);
    std::vector<DayStat> days;
    int rc = 0;
    while ((rc = q.Step()) == SQLITE_ROW) {
        days.push_back({q.Text(0), q.Int(1), q.Int(2)});
    }
    // Rows read before an error are dropped, so a caller never takes a partial list for the full
    // one.
    if (rc != SQLITE_DONE) {
        return {};
    }
    return {std::move(days), StoreStatus::Ok};
}

namespace {

Stored<std::vector<BoardRow>> Rows(Query& q)
{
    std::vector<BoardRow> rows;
    int rc = 0;
    while ((rc = q.Step()) == SQLITE_ROW) {
        rows.push_back(ReadRow(q));
    }
    if (rc != SQLITE_DONE) {
        return {};
    }
    return {std::move(rows), StoreStatus::Ok};
}

}  // namespace

Stored<std::vector<BoardRow>> SqliteStorage::TopAllTime(int offset, int limit)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    // The id breaks ties so that pages never overlap or skip a row.
    Query q(*c, std::string("SELECT ") + kRowColumns +
                    ", p.best FROM players p ORDER BY p.best DESC, p.id LIMIT ? OFFSET ?");
    // The limit is bound before the offset, following the SQL and not the parameters. SQLite reads
    // a negative limit as none at all, so the caller has to keep it in range.
    q.Bind(static_cast<std::int64_t>(limit)).Bind(static_cast<std::int64_t>(offset));
    return Rows(q);
}

Stored<std::vector<BoardRow>> SqliteStorage::TopDays(std::string_view firstDay, std::string_view lastDay,
                                                     int offset, int limit)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    // Ranks by the best single day, not the sum: days of 40, 90 and 60 give 90. Both ends of the
    // range count. Days are compared as text, so their format has to sort in calendar order.
    // Players with no day in the range do not appear.
    Query q(*c, std::string("SELECT ") + kRowColumns +
                    ", d.top FROM (SELECT player, MAX(pts) AS top FROM days WHERE day BETWEEN ? AND ?"
                    " GROUP BY player) d JOIN players p ON p.id = d.player"
                    " ORDER BY d.top DESC, p.id LIMIT ? OFFSET ?");
    q.Bind(firstDay).Bind(lastDay).Bind(static_cast<std::int64_t>(limit)).Bind(static_cast<std::int64_t>(offset));
    return Rows(q);
}

Stored<std::vector<BoardRow>> SqliteStorage::Above(std::int64_t score, std::string_view exceptId, int limit)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    // Ascending, so the nearest rivals come first: for a score of 100 among 100, 120 and 150, a
    // limit of 1 gives 120. Equal scores are not above.
    Query q(*c, std::string("SELECT ") + kRowColumns +
                    ", p.best FROM players p WHERE p.best > ? AND p.id <> ? ORDER BY p.best, p.id LIMIT ?");
    q.Bind(score).Bind(exceptId).Bind(static_cast<std::int64_t>(limit));
    return Rows(q);
}

Stored<BoardRow> SqliteStorage::RowOf(std::string_view playerId)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    Query q(*c, std::string("SELECT ") + kRowColumns + ", p.best FROM players p WHERE p.id = ?");
    q.Bind(playerId);
    const int rc = q.Step();
    if (rc == SQLITE_ROW) {
        return {ReadRow(q), StoreStatus::Ok};
    }
    return {std::nullopt, rc == SQLITE_DONE ? StoreStatus::NotFound : StoreStatus::Failed};
}

StoreStatus SqliteStorage::PutEvent(const LiveEvent& event)
{
    return Write([&](SqliteConnection& c) {
        // An event with a known id is replaced as a whole, so loading the same events at each
        // start leaves no duplicates.
        Query q(c, "INSERT INTO events (id, st, et, doc) VALUES (?, ?, ?, ?)"
                   " ON CONFLICT(id) DO UPDATE SET st = excluded.st, et = excluded.et, doc = excluded.doc");
        q.Bind(event.id).Bind(event.start).Bind(event.end).Bind(Engine::JsonIO::Dump(event.doc));
        return q.Step() == SQLITE_DONE ? StoreStatus::Ok : StoreStatus::Failed;
    });
}

Stored<std::vector<LiveEvent>> SqliteStorage::NextEvents(std::int64_t now, int limit)
{
    Lease c = Borrow();
    if (!c) {
        return {};
    }
    // Events already running are included, since only the end is tested; one that ends exactly at
    // `now` is not.
    Query q(*c, "SELECT id, st, et, doc FROM events WHERE et > ? ORDER BY st, id LIMIT ?");
    q.Bind(now).Bind(static_cast<std::int64_t>(limit));
    std::vector<LiveEvent> events;
    int rc = 0;
    while ((rc = q.Step()) == SQLITE_ROW) {
        LiveEvent e{q.Text(0), q.Int(1), q.Int(2)};
        auto doc = Engine::JsonIO::Parse(q.Text(3));
        // An event whose document does not parse is still listed, with its times and a default
        // document.
        if (doc && doc.value->is_object()) {
            e.doc = std::move(*doc.value);
        }
        events.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) {
        return {};
    }
    return {std::move(events), StoreStatus::Ok};
}

}  // namespace GameServer
