#pragma once
// Downloads the avatar pictures of list rows, one download per address: a
// second request for an address already on its way replaces the callback
// waiting there, and a callback can be withdrawn while the download goes on.
// Without a network connection the callback hears "no picture" at once.
// Fetches go through the framework's remote images (cached on the device)
// unless a test sets `fetch`. Main thread only; failures arrive as an empty
// picture, never as an error. The receiver owns the picture it is given.

#include "platform/render/Textures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class PictureDownloader {
public:
    using PictureCallback = std::function<void(Engine::TextureRef picture)>;
    // Starts one fetch of the address and calls `done` exactly once, later.
    using Fetch = std::function<void(const std::string& url, PictureCallback done)>;

    static PictureDownloader& Instance();
    // Forgets waiting downloads and puts the real fetch and reachability back.
    static void Reset();

    void DownloadPictureFromURL(const std::string& avatarURL, PictureCallback callback);
    void RemoveCallbackForKey(std::string_view downloadKey);
    bool IsDownloading(std::string_view url) const { return waiting_.contains(std::string(url)); }

    // Seams for tests: how a picture is fetched and whether the network is there.
    Fetch fetch;
    std::function<bool()> reachable;

private:
    PictureDownloader();
    void Finished(const std::string& url, std::uint64_t generation, Engine::TextureRef picture);

    struct Waiting {
        std::uint64_t generation = 0;  // tells a forgotten fetch from a later one
        PictureCallback callback;      // empty once withdrawn
    };
    // Every download in flight by address. An entry exists while its fetch
    // runs, unless the network went away and it was forgotten.
    std::unordered_map<std::string, Waiting> waiting_;
    std::uint64_t lastGeneration_ = 0;
};
