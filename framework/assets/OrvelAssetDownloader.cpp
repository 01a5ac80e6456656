/*
 * Turns a catalogue entry into decoded assets in one attempt. DownloadAsset files a job under the
 * entry's address and starts either a posted cache read or an HTTP request; both end in Finish,
 * which takes the job out, opens the archive, decodes the named members into the entry and calls
 * back. The job map decides whether a result is still wanted: an answer that finds no job is
 * dropped. The map and the server address are function-local statics shared by these calls.
 */
#include "framework/assets/OrvelAssetDownloader.h"

#include "framework/assets/AssetArchiveCache.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Http.h"
#include "platform/engine/MainThread.h"
#include "platform/json/Json.h"

#include <map>

namespace AssetBundles {
namespace {

struct AssetDownloaderJob {
    std::shared_ptr<OrvelAssetModel> m_AssetModel;
    std::string assetUrl;
    OrvelAssetDownloader::Callback callback;
};

// Main thread only, like everything here.
std::map<std::string, AssetDownloaderJob, std::less<>>& InProgress()
{
    static std::map<std::string, AssetDownloaderJob, std::less<>> downloads;
    return downloads;
}

std::string& ServerUrlSetting()
{
    static std::string url;
    return url;
}

// A text resource may end in a newline, which would otherwise land in the middle of the address
// once the folder is appended. For " ab\n" first is 1 and last is 2, so two characters are kept.
std::string Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// For a clip only the clip member counts; otherwise the first kind present.
std::optional<LoadedAsset> TakeAsset(const AssetArchive& archive, const std::string& name, std::string_view entryType)
{
    static constexpr std::string_view kKinds[] = {AssetTypes::sound, AssetTypes::image, AssetTypes::clip,
                                                  AssetTypes::model};
    for (const std::string_view kind : kKinds) {
        if (entryType == AssetTypes::clip && kind != AssetTypes::clip) {
            continue;
        }
        const std::string* bytes = archive.Asset(name, kind);
        if (!bytes) {
            continue;
        }
        // The initialiser follows LoadedAsset's field order, so a new field there must be matched
        // here. The bytes are copied, which lets the asset outlive the archive.
        LoadedAsset asset{std::string(kind), *bytes, nullptr, nullptr, {}, nullptr};
        // A member that does not decode is left out, so whatever it was to
        // replace stays as built in.
        if (kind == AssetTypes::sound) {
            asset.sound = archive.Sound(name);
            if (!asset.sound) {
                Engine::Debug::LogError("[OrvelAssetDownloader] sound " + name + " does not decode; left out");
                return std::nullopt;
            }
        } else if (kind == AssetTypes::clip) {
            const Engine::JsonResult parsed = Engine::JsonIO::Parse(*bytes);
            std::string error = parsed ? std::string() : parsed.error;
            if (parsed) {
                asset.clip = Engine::AnimationClip::FromJson(*parsed.value, name, &error);
            }
            if (!asset.clip) {
                Engine::Debug::LogError("[OrvelAssetDownloader] clip " + name + " does not decode (" + error +
                                        "); left out");
                return std::nullopt;
            }
        } else if (kind == AssetTypes::image) {
            asset.picture = Engine::Textures::LoadFromMemory(*bytes);
            if (!asset.picture) {
                Engine::Debug::LogError("[OrvelAssetDownloader] picture " + name + " does not decode; left out");
                return std::nullopt;
            }
        } else if (kind == AssetTypes::model) {
            auto decoded = ModelAsset::Decode(*bytes);
            if (!decoded.model) {
                Engine::Debug::LogError("[OrvelAssetDownloader] model " + name + " does not decode (" +
                                        decoded.error + "); left out");
                return std::nullopt;
            }
            asset.model = std::make_shared<const ModelAsset>(std::move(*decoded.model));
        }
        return asset;
    }
    return std::nullopt;
}

}  // namespace

// A missing or blank resource leaves the setting as it was; while it is empty, AddressOf tries
// again on its next call.
void OrvelAssetDownloader::SetServerURL()
{
    const auto text = Orvel::Util::ReadTextFromResource("AssetBundleServerURL");
    const std::string url = text ? Trimmed(*text) : std::string();
    if (!url.empty()) {
        ServerUrlSetting() = url + "/" + (Engine::Application::isAndroid() ? "Android" : "Linux");
    }
}

void OrvelAssetDownloader::SetServerURL(std::string url) { ServerUrlSetting() = std::move(url); }

const std::string& OrvelAssetDownloader::ServerURL() { return ServerUrlSetting(); }

std::string OrvelAssetDownloader::AddressOf(const OrvelAssetModel& entry)
{
    if (ServerUrlSetting().empty()) {
        SetServerURL();
    }
    // No separator is added, so the path must bring its own slash: "base/Linux" and "x" would give
    // "base/Linuxx".
    return ServerUrlSetting() + entry.AssetPath();
}

bool OrvelAssetDownloader::IsDownloading(std::string_view address) { return InProgress().contains(address); }

// The request itself goes on; Finish later finds no job and drops the answer, so nothing is
// loaded, cached or reported.
void OrvelAssetDownloader::RemoveDownloadForKey(std::string_view address)
{
    if (const auto it = InProgress().find(address); it != InProgress().end()) {
        InProgress().erase(it);
    }
}

// Keeps the job, so a good archive is still cached and loaded into the entry; only the report is
// left out.
void OrvelAssetDownloader::RemoveCallbackForKey(std::string_view address)
{
    if (const auto it = InProgress().find(address); it != InProgress().end()) {
        it->second.callback = nullptr;
    }
}

void OrvelAssetDownloader::ClearAssetCache() { AssetArchiveCache::Clear(); }

void OrvelAssetDownloader::DownloadAsset(std::shared_ptr<OrvelAssetModel> entry, Callback callback)
{
    if (!entry) {
        return;
    }
    const std::string address = AddressOf(*entry);
    if (address.empty()) {
        return;
    }
    const int version = entry->AssetVersion();
    // The version is part of the cache lookup, so raising it in the catalogue makes the old copy
    // miss.
    const bool cached = AssetArchiveCache::Has(address, version);
    if (!Orvel::Util::IsInternetReachable() && !cached) {
        RemoveDownloadForKey(address);
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    if (const auto it = InProgress().find(address); it != InProgress().end()) {
        // The running request is reused, but its answer is checked against this entry's checksum
        // and stored in this entry.
        it->second.m_AssetModel = std::move(entry);
        it->second.callback = std::move(callback);
        return;
    }
    // Filed before the work starts, so that Finish finds the job however early the answer comes.
    // The entry is copied, not moved, because the next line still uses it.
    InProgress().emplace(address, AssetDownloaderJob{entry, address, std::move(callback)});
    entry->DownloadError.clear();
    if (cached) {
        // Reported on a later turn, as a download would be, so callers see one order.
        Engine::MainThread::Post([address, version] {
            auto bytes = AssetArchiveCache::Read(address, version);
            // Moving the text out leaves the optional engaged, so the error argument is right in
            // whichever order the arguments are evaluated.
            Finish(address, bytes ? std::move(*bytes) : std::string(), bytes ? "" : "unreadable cached archive", true);
        });
        return;
    }
    Engine::Http::Get(address, [address](const Engine::HttpResponse& response) {
        Finish(address, response.body, response.error, false);
    });
}

void OrvelAssetDownloader::Finish(const std::string& address, std::string bytes, std::string error, bool fromCache)
{
    const auto it = InProgress().find(address);
    if (it == InProgress().end()) {
        return;  // forgotten meanwhile: nobody waits for it
    }
    AssetDownloaderJob job = std::move(it->second);
    // Erased before the callback runs, so a callback that asks for the same address again starts a
    // new attempt instead of joining this finished one.
    InProgress().erase(it);
    OrvelAssetModel& entry = *job.m_AssetModel;
    const int version = entry.AssetVersion();
    if (error.empty()) {
        auto opened = AssetArchive::Open(bytes, entry.CheckSum());
        if (opened.archive) {
            // A failed store is only a warning, because the archive already in memory is still
            // used.
            if (!fromCache && !AssetArchiveCache::Store(address, version, bytes)) {
                Engine::Debug::LogWarning("[OrvelAssetDownloader] cannot cache " + address);
            }
            entry.DownloadedAsset = std::make_shared<const AssetArchive>(std::move(*opened.archive));
        } else {
            error = std::move(opened.error);
            if (fromCache) {
                // With the bad copy gone, the next attempt asks the server instead of reading it
                // again.
                AssetArchiveCache::Remove(address, version);
            }
        }
    }
    if (!error.empty()) {
        Engine::Debug::LogError("[OrvelAssetDownloader] " + address + ": " + error);
        entry.DownloadError = error;
    } else {
        for (const std::string& name : entry.AssetNames()) {
            // A member that is absent or does not decode is skipped without failing the download;
            // an asset from an earlier download under that name then stays.
            if (auto asset = TakeAsset(*entry.DownloadedAsset, name, entry.AssetType())) {
                entry.dictAssets.insert_or_assign(name, std::move(*asset));
            }
        }
    }
    if (job.callback) {
        job.callback(job.m_AssetModel);
    }
}

}  // namespace AssetBundles
