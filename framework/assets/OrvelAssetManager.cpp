/*
 * Answers queries over the catalogue and drives downloads with retries. Each attempt runs through
 * DownloadAsset, whose inner callback passes a loaded entry on, gives up, or calls
 * RetryDownloading, which has the dispatcher call DownloadAsset again. The attempt count is kept
 * in the entry, so it carries over between separate requests for it. When an entry is given up,
 * the failure listeners are told and the caller's callback is not.
 */
#include "framework/assets/OrvelAssetManager.h"

#include "framework/util/Dispatcher.h"
#include "platform/engine/Debug.h"

namespace AssetBundles {
namespace {

void GiveUp(const OrvelAssetManager::ItemPtr& entry)
{
    // Copied: a listener may add or remove listeners.
    const auto listeners = OrvelAssetManager::OnAssetDownloadFailed();
    for (const auto& listener : listeners) {
        if (listener) {
            listener(entry);
        }
    }
}

}  // namespace

std::vector<std::function<void(const OrvelAssetManager::ItemPtr&)>>& OrvelAssetManager::OnAssetDownloadFailed()
{
    static std::vector<std::function<void(const ItemPtr&)>> listeners;
    return listeners;
}

// The list is a copy, but its entries are shared with the catalogue, so a download changes the
// same records.
OrvelAssetManager::ItemList OrvelAssetManager::Assets()
{
    const auto items = Instance()->Items();
    return items ? *items : ItemList{};
}

OrvelAssetManager::ItemList OrvelAssetManager::AllClips()
{
    ItemList clips;
    for (const auto& entry : Assets()) {
        if (entry->AssetType() == AssetTypes::clip) {
            clips.push_back(entry);
        }
    }
    return clips;
}

std::vector<std::string> OrvelAssetManager::GetAssetsForFeature(std::string_view feature)
{
    auto& remembered = Instance()->dictFeatureAssetMap;
    if (const auto it = remembered.find(feature); it != remembered.end()) {
        return it->second;
    }
    std::vector<std::string> names;
    for (const auto& entry : Assets()) {
        if (entry->AssetFeature() == feature) {
            const auto more = entry->AssetNames();
            names.insert(names.end(), more.begin(), more.end());
        }
    }
    // An empty answer is remembered too, and entries added later do not change a remembered one.
    return remembered.emplace(std::string(feature), std::move(names)).first->second;
}

OrvelAssetManager::ItemPtr OrvelAssetManager::GetAssetModelByBundleName(std::string_view bundleName)
{
    for (const auto& entry : Assets()) {
        if (entry->AssetBundleName() == bundleName) {
            return entry;
        }
    }
    return nullptr;
}

void OrvelAssetManager::DownloadAllAssets(Callback callback) { DownloadAllAssets(Assets(), std::move(callback)); }

// The callback is passed to each entry's download separately; nothing reports the end of the
// batch.
void OrvelAssetManager::DownloadAllAssets(const ItemList& entries, Callback callback)
{
    for (const auto& entry : entries) {
        DownloadAsset(entry, callback);
    }
}

void OrvelAssetManager::DownloadAsset(ItemPtr entry, Callback callback)
{
    if (!entry) {
        return;
    }
    ++entry->DownloadAttempt;
    OrvelAssetDownloader::DownloadAsset(entry, [entry, callback](const ItemPtr& reported) {
        if (reported && reported->DownloadedAsset) {
            if (callback) {
                callback(reported);
            }
            return;
        }
        // A null report (offline, not cached) gives an empty error and is retried like other
        // failures. The conditional makes a temporary copy, which the reference keeps alive.
        const std::string& error = reported ? reported->DownloadError : std::string();
        const bool crc = error.find(CRC_MISMATCH_ERROR) != std::string::npos;
        const bool forbidden = !crc && error.find(FORBIDDEN_URL) != std::string::npos;
        // The count was raised before the download, so failures 1 and 2 are retried and failure 3
        // gives up.
        if (forbidden || entry->DownloadAttempt >= MAX_RETRY_ATTEMPS) {
            Engine::Debug::LogError("[OrvelAssetManager] giving up on " + entry->AssetBundleName() + " after " +
                                    std::to_string(entry->DownloadAttempt) + " attempts: " + error);
            GiveUp(entry);
            return;
        }
        RetryDownloading(entry, callback);
    });
}

void OrvelAssetManager::RetryDownloading(ItemPtr entry, Callback callback)
{
    Orvel::Dispatcher* dispatcher = Orvel::Dispatcher::Instance();
    // Without a dispatcher no retry could run, so the entry is given up now instead of waiting
    // forever.
    if (!dispatcher) {
        GiveUp(entry);
        return;
    }
    dispatcher->ToMainThreadAfterDelay(IntervalForRetryDownload,
                                       [entry, callback] { DownloadAsset(entry, callback); });
}

}  // namespace AssetBundles
