#include "server/BackgroundSync.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/storage/SaveFileIO.h"
#include "framework/util/Job.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "wire/ConfigDigest.h"

#include <utility>

namespace Orvel::Api {
namespace {

using Json = Engine::Json;

BackgroundSync::Services g_services;
BackgroundSync::Settings g_settings;

bool g_isSyncing = false;
std::int64_t g_levelSyncTime = 0;
// Each pass and each file sync takes a fresh number. A reply is accepted only
// by the wait that sent its request while that number is still current, so a
// reply that comes after its wait gave up (or after a reset) is dropped.
std::uint64_t g_passGeneration = 0;
std::uint64_t g_syncGeneration = 0;

double Clock()
{
    return g_services.clockSeconds ? g_services.clockSeconds() : Engine::Time::realtimeSinceStartupAsDouble;
}

std::int64_t UtcNow() { return g_services.utcNow ? g_services.utcNow() : Util::CurrentUTCTimestamp(); }

void Log(std::string_view message) { Engine::Debug::Log("[BackgroundSync] " + std::string(message)); }
void LogError(std::string_view message) { Engine::Debug::LogError("[BackgroundSync] " + std::string(message)); }

// One awaited reply. `open` is cleared when the wait gives up, after which
// the reply, should it still come, changes nothing.
struct Awaited {
    bool open = true;
    bool arrived = false;
    bool ok = false;
    std::optional<Json> result;
};

BackgroundSync::ReplyCallback ReplyInto(const std::shared_ptr<Awaited>& slot, std::uint64_t generation)
{
    return [slot, generation](std::optional<Json> result) {
        if (!slot->open || slot->arrived || generation != g_syncGeneration) {
            return;
        }
        slot->arrived = true;
        slot->ok = result.has_value();
        slot->result = std::move(result);
    };
}

BackgroundSync::ResultCallback FlagInto(const std::shared_ptr<Awaited>& slot, std::uint64_t generation)
{
    return [slot, generation](bool ok) {
        if (!slot->open || slot->arrived || generation != g_passGeneration) {
            return;
        }
        slot->arrived = true;
        slot->ok = ok;
    };
}

Engine::Routine AwaitReply(std::shared_ptr<Awaited> slot, double timeoutSeconds)
{
    const double deadline = Clock() + timeoutSeconds;
    while (!slot->arrived && Clock() < deadline) {
        co_await Engine::NextFrame{};
    }
    slot->open = false;
}

// Ends a pass once. When the routine's frame goes without reaching its end
// (a world reset tears every job down), the flag is still cleared so later
// passes can run, but the callback is dropped: whoever gave it may be gone.
class Finisher {
public:
    Finisher(BackgroundSync::ResultCallback callback, std::uint64_t pass, bool ownsPassFlag)
        : callback_(std::move(callback)), pass_(pass), ownsPassFlag_(ownsPassFlag)
    {
    }
    ~Finisher()
    {
        callback_ = nullptr;
        Finish(false);
    }
    Finisher(const Finisher&) = delete;
    Finisher& operator=(const Finisher&) = delete;

    void Finish(bool result)
    {
        if (done_) {
            return;
        }
        done_ = true;
        // A reset in between started a new life; its flag is not ours.
        if (ownsPassFlag_ && pass_ == g_passGeneration) {
            g_isSyncing = false;
        }
        if (auto cb = std::exchange(callback_, nullptr)) {
            cb(result);
        }
    }

private:
    BackgroundSync::ResultCallback callback_;
    std::uint64_t pass_;
    bool ownsPassFlag_;
    bool done_ = false;
};

bool ReloadFor(const SyncEntry& entry)
{
    if (g_services.isShowingAd && g_services.isShowingAd()) {
        // The ad's own callbacks may still read the old configuration; the
        // new copy is read at the next load.
        Log("an ad is showing; " + std::string(entry.key) + " is reloaded at its next load");
        return true;
    }
    const auto it = g_services.reloads.find(entry.key);
    if (it == g_services.reloads.end() || !it->second) {
        return true;
    }
    return it->second();
}

// The configuration-file sync; its outcome is written into `result`.
Engine::Routine RunFileSync(std::shared_ptr<bool> result)
{
    const std::uint64_t generation = ++g_syncGeneration;
    *result = false;

    auto status = std::make_shared<Awaited>();
    if (g_services.fetchStatus) {
        g_services.fetchStatus(ReplyInto(status, generation));
    }
    co_await AwaitReply(status, g_settings.statusTimeoutSeconds);
    if (!status->arrived) {
        LogError("the status request got no reply in time");
        co_return;
    }
    if (!status->ok || !status->result || !status->result->is_object()) {
        LogError("the status request failed");
        co_return;
    }

    const bool withLevels = BackgroundSync::CanSyncLevel();
    std::vector<const SyncEntry*> modified;
    for (const SyncEntry& entry : kSyncTable) {
        if (entry.IsLevelPattern() && !withLevels) {
            continue;
        }
        if (BackgroundSync::Differs(*status->result, entry)) {
            modified.push_back(&entry);
        }
    }
    status.reset();

    // One download at a time; the first failure ends the sync, and the next
    // status request finds the rest again.
    for (const SyncEntry* entry : modified) {
        auto download = std::make_shared<Awaited>();
        if (g_services.download) {
            g_services.download(entry->key, entry->version, ReplyInto(download, generation));
        }
        co_await AwaitReply(download, g_settings.downloadTimeoutSeconds);
        if (!download->arrived || !download->ok || !download->result) {
            LogError("the download of " + std::string(entry->key) +
                     (download->arrived ? " failed" : " got no reply in time"));
            co_return;
        }
        if (const std::string error = BackgroundSync::WriteSyncedFile(*entry, *download->result); !error.empty()) {
            LogError("kept the old copy of " + std::string(entry->key) + ": " + error);
            co_return;
        }
        if (!ReloadFor(*entry)) {
            LogError(std::string(entry->key) + " was written but did not reload");
            co_return;
        }
    }
    // Only a sync that saw the pattern files through counts as their day's
    // sync; after a failure the next pass compares them again.
    if (withLevels) {
        g_levelSyncTime = UtcNow();
    }
    *result = true;
}

Engine::Routine FileSyncWithCallback(BackgroundSync::ResultCallback callback)
{
    Finisher finisher(std::move(callback), g_passGeneration, true);
    auto result = std::make_shared<bool>(false);
    co_await RunFileSync(result);
    finisher.Finish(*result);
}

Engine::Routine Pass(BackgroundSync::ResultCallback callback)
{
    const std::uint64_t pass = g_passGeneration;
    Finisher finisher(std::move(callback), pass, true);

    auto player = std::make_shared<Awaited>();
    const bool registered = g_services.isRegistered && g_services.isRegistered();
    if (registered) {
        if (g_services.playerUpdate) {
            g_services.playerUpdate(FlagInto(player, pass));
        } else {
            player->arrived = true;
        }
        if (g_services.versionCheck) {
            g_services.versionCheck();
        }
        if (g_services.uploadStats) {
            g_services.uploadStats([](bool) {});
        }
        // The files are synced whatever the update's result.
        co_await AwaitReply(player, g_settings.playerTimeoutSeconds);
    } else {
        if (g_services.playerRegister) {
            g_services.playerRegister(FlagInto(player, pass));
        } else {
            player->arrived = true;
        }
        co_await AwaitReply(player, g_settings.playerTimeoutSeconds);
        if (!player->arrived || !player->ok) {
            LogError("registration yielded no player");
            finisher.Finish(false);
            co_return;
        }
        MessageBroker::Publish("//app/player_registered");
    }

    auto result = std::make_shared<bool>(false);
    co_await RunFileSync(result);
    finisher.Finish(*result);
}

std::error_code WriteDurably(const std::filesystem::path& path, std::string_view text)
{
    const auto io = g_services.fileIO ? g_services.fileIO : SaveFileIO::Default();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return ec;
    }
    auto staging = path;
    staging += ".tmp";
    if ((ec = io->WriteDurably(staging, text))) {
        io->Remove(staging);
        return ec;
    }
    if ((ec = io->Rename(staging, path))) {
        io->Remove(staging);
        return ec;
    }
    // Without it the rename may not survive a power cut; the copy itself is
    // whole either way, so a failure here is only logged.
    if (const auto folder = io->SyncFolder(path.parent_path())) {
        LogError("could not flush the folder of " + path.filename().string() + ": " + folder.message());
    }
    return {};
}

}  // namespace

BackgroundSync::Services& BackgroundSync::services() { return g_services; }
BackgroundSync::Settings& BackgroundSync::settings() { return g_settings; }

void BackgroundSync::SyncData(ResultCallback callback)
{
    if (g_isSyncing) {
        return;
    }
    g_isSyncing = true;
    ++g_passGeneration;
    Job::Create(Pass(std::move(callback)));
}

bool BackgroundSync::IsSyncing() { return g_isSyncing; }

std::shared_ptr<Job> BackgroundSync::SyncGameData(ResultCallback callback)
{
    // Two syncs at once would each take the other's replies for stale.
    if (g_isSyncing) {
        return nullptr;
    }
    g_isSyncing = true;
    ++g_passGeneration;
    return Job::Create(FileSyncWithCallback(std::move(callback)));
}

std::optional<std::string> BackgroundSync::LocalDigest(const SyncEntry& entry)
{
    const auto document = Util::DeSerializeJsonDocFromCacheOrResource(entry.filename);
    if (!document || !document->is_object()) {
        return std::nullopt;
    }
    const auto it = document->find(entry.key);
    if (it == document->end()) {
        return std::nullopt;
    }
    return Wire::ConfigDigest(*it);
}

bool BackgroundSync::Differs(const Json& statusResult, const SyncEntry& entry)
{
    const auto listed = statusResult.find(entry.ServerName());
    if (listed == statusResult.end() || !listed->is_string()) {
        return true;
    }
    // A copy that lost its data member still parses, and would otherwise
    // keep the game on the built-in data until the server's digest changed.
    const auto local = LocalDigest(entry);
    if (!local) {
        return true;
    }
    return listed->get_ref<const std::string&>() != *local;
}

std::string BackgroundSync::WriteSyncedFile(const SyncEntry& entry, const Json& result)
{
    if (!FindEntry(entry.key)) {
        return "not a synced file";
    }
    if (!result.is_object()) {
        return "the result is not an object";
    }
    const auto member = result.find(entry.key);
    if (member == result.end() || member->is_null()) {
        return "the result has no member \"" + std::string(entry.key) + "\"";
    }
    if (const auto check = g_services.checks.find(entry.key); check != g_services.checks.end() && check->second) {
        if (std::string error = check->second(result); !error.empty()) {
            return error;
        }
    }
    const std::string text = Engine::JsonIO::Dump(result);
    if (text.size() > Engine::DefaultJsonLimits().maxBytes) {
        return "the document is over the size limit";
    }
    // What the loaders will read must read back as the same object.
    if (const auto again = Engine::JsonIO::Parse(text); !again || !again.value->is_object()) {
        return "the document does not read back";
    }
    if (const auto ec = WriteDurably(FilePathFor(entry), text)) {
        return "cannot write the copy: " + ec.message();
    }
    return {};
}

std::filesystem::path BackgroundSync::FilePathFor(const SyncEntry& entry)
{
    return GetFilePath(std::string(entry.IsLevelPattern() ? "Levels/" : "jsons/") + std::string(entry.key));
}

std::filesystem::path BackgroundSync::GetFilePath(std::string_view name)
{
    return Engine::Application::persistentDataPath() / std::string(name);
}

const SyncEntry* BackgroundSync::FindEntry(std::string_view key)
{
    for (const SyncEntry& entry : kSyncTable) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

bool BackgroundSync::CanSyncLevel()
{
    return g_levelSyncTime == 0 || UtcNow() - g_levelSyncTime > g_settings.levelRefreshSeconds;
}

std::int64_t BackgroundSync::LevelSyncTime() { return g_levelSyncTime; }

void BackgroundSync::ResetForTests()
{
    ++g_passGeneration;
    ++g_syncGeneration;
    g_isSyncing = false;
    g_levelSyncTime = 0;
    g_services = Services{};
    g_settings = Settings{};
}

}  // namespace Orvel::Api
