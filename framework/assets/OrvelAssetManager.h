#pragma once
// The downloadable asset catalogue ("jsons/orvelassetbundle_android") and
// downloads with retries. A download that fails is tried again after
// IntervalForRetryDownload seconds of game time, at most MAX_RETRY_ATTEMPS
// attempts in all; "403 Forbidden" (without "CRC Mismatch") is never tried
// again. An entry that gives up is handed to the OnAssetDownloadFailed
// listeners once. Main thread only (retries wait on the dispatcher, which
// must be initialised). Failures are values: callbacks and listeners.

#include "framework/assets/OrvelAssetDownloader.h"
#include "framework/assets/OrvelAssetModel.h"
#include "framework/core/BaseConfig.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace AssetBundles {

class OrvelAssetManager : public Orvel::Core::BaseConfig<OrvelAssetManager, OrvelAssetModel> {
public:
    using Callback = OrvelAssetDownloader::Callback;
    static constexpr std::string_view CRC_MISMATCH_ERROR = AssetArchive::CRC_MISMATCH_ERROR;
    static constexpr std::string_view FORBIDDEN_URL = "403 Forbidden";
    static constexpr int MAX_RETRY_ATTEMPS = 3;
    static constexpr int IntervalForRetryDownload = 3;

    std::string_view ResourceName() const override { return OrvelAssetBundleSchema::asset_file; }
    std::string_view RootKey() const override { return OrvelAssetBundleSchema::asset_root; }

    static ItemList Assets();
    static ItemList AllClips();
    static std::vector<std::string> GetAssetsForFeature(std::string_view feature);
    static ItemPtr GetAssetModelByBundleName(std::string_view bundleName);

    static void DownloadAllAssets(Callback callback);
    static void DownloadAllAssets(const ItemList& entries, Callback callback);
    static void DownloadAsset(ItemPtr entry, Callback callback);

    // Told of an entry that will not be downloaded (forbidden, or out of attempts).
    static std::vector<std::function<void(const ItemPtr&)>>& OnAssetDownloadFailed();

private:
    static void RetryDownloading(ItemPtr entry, Callback callback);

    std::map<std::string, std::vector<std::string>, std::less<>> dictFeatureAssetMap;
};

}  // namespace AssetBundles
