#pragma once
// One download attempt of a catalogue entry: the archive comes from the
// archive cache when this address and version are there, else from the
// download server (SERVER_URL followed by the entry's path), and is checked
// whole (AssetArchive) before its assets are taken into the entry. Two
// attempts at one address while the first is under way make one request;
// only the later caller is told. A good download is cached; a cached copy
// that no longer passes the checks is removed.
// Main thread: callbacks come there, after the attempt, with the entry
// (DownloadError says why nothing loaded), or with null when offline and
// not cached. Failure is a value in the entry, never an exception.

#include "framework/assets/OrvelAssetModel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace AssetBundles {

class OrvelAssetDownloader {
public:
    using Callback = std::function<void(const std::shared_ptr<OrvelAssetModel>& entry)>;

    static void DownloadAsset(std::shared_ptr<OrvelAssetModel> entry, Callback callback);
    // From the built-in text resource "AssetBundleServerURL" and the platform's folder.
    static void SetServerURL();
    // The download server's address (tests and tools); empty reads the resource again.
    static void SetServerURL(std::string url);
    static const std::string& ServerURL();
    static std::string AddressOf(const OrvelAssetModel& entry);
    static bool IsDownloading(std::string_view address);
    static void RemoveDownloadForKey(std::string_view address);
    static void RemoveCallbackForKey(std::string_view address);
    static std::shared_ptr<OrvelAssetModel> GetLocalAsset(std::string_view, std::string_view) { return nullptr; }
    static void ClearAssetCache();

private:
    static void Finish(const std::string& address, std::string bytes, std::string error, bool fromCache);
};

}  // namespace AssetBundles
