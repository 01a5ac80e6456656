/*
 * Keeps one waiting callback per picture address and numbers each fetch, so that a late result can
 * be matched to the request still waiting for it. A request passes the reachability check, then
 * either joins the entry already waiting or opens a new one and starts a fetch. A started fetch
 * reports to Finished, which removes the entry before handing the picture on, and releases a
 * picture that has no taker.
 */
#include "ui/frontend/lists/PictureDownloader.h"

#include "framework/assets/ImageDownloader.h"
#include "framework/util/Util.h"

namespace {

void FetchThroughRemoteImages(const std::string& url, PictureDownloader::PictureCallback done)
{
    if (auto job = Orvel::ImageDownloader::DownloadOrGetCachedImage(url, std::move(done))) {
        job->job->Start();
    }
}

bool NetworkReachable() { return Orvel::Util::IsInternetReachable(); }

void ReleaseIfAny(Engine::TextureRef picture)
{
    if (picture) {
        Engine::Textures::Release(picture);
    }
}

}  // namespace

PictureDownloader::PictureDownloader() : fetch(FetchThroughRemoteImages), reachable(NetworkReachable) {}

PictureDownloader& PictureDownloader::Instance()
{
    static PictureDownloader downloader;
    return downloader;
}

void PictureDownloader::Reset()
{
    PictureDownloader& d = Instance();
    d.waiting_.clear();
    d.fetch = FetchThroughRemoteImages;
    d.reachable = NetworkReachable;
}

void PictureDownloader::DownloadPictureFromURL(const std::string& avatarURL, PictureCallback callback)
{
    if (avatarURL.empty()) {
        return;
    }
    if (reachable && !reachable()) {
        // The download in flight is forgotten; whatever it brings is dropped.
        waiting_.erase(avatarURL);
        if (callback) {
            callback({});
        }
        return;
    }
    if (auto it = waiting_.find(avatarURL); it != waiting_.end()) {
        it->second.callback = std::move(callback);
        return;
    }
    // If fetch 1 is forgotten offline and the address is asked for again as fetch 2, the late
    // result of 1 fails the comparison in Finished and cannot use up the entry of 2.
    const std::uint64_t generation = ++lastGeneration_;
    // The entry must stand before the fetch starts, because Finished drops any picture whose
    // address has no entry.
    waiting_[avatarURL] = Waiting{generation, std::move(callback)};
    if (!fetch) {
        Finished(avatarURL, generation, {});
        return;
    }
    fetch(avatarURL, [avatarURL, generation](Engine::TextureRef picture) {
        Instance().Finished(avatarURL, generation, picture);
    });
}

void PictureDownloader::RemoveCallbackForKey(std::string_view downloadKey)
{
    if (auto it = waiting_.find(std::string(downloadKey)); it != waiting_.end()) {
        it->second.callback = nullptr;
    }
}

void PictureDownloader::Finished(const std::string& url, std::uint64_t generation, Engine::TextureRef picture)
{
    auto it = waiting_.find(url);
    // A forgotten download, or one replaced by a later one for the address.
    if (it == waiting_.end() || it->second.generation != generation) {
        ReleaseIfAny(picture);
        return;
    }
    // Moved out and erased before the call, so the callback may ask for the same address again and
    // gets a new fetch.
    PictureCallback callback = std::move(it->second.callback);
    waiting_.erase(it);
    if (callback) {
        callback(picture);
    } else {
        ReleaseIfAny(picture);
    }
}
