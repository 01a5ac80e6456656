#pragma once
// The avatar pictures of Facebook players: addresses are made only from ids
// of the network's form (digits) and only for its picture host, and nothing
// else is fetched. A picture is cached in "fbcache" of the temporary cache
// folder under the SHA-1 hex of its address; the folder is emptied once a
// day. Bytes beyond a bound, or a picture larger than one, are refused and
// never cached. Main thread only; failures arrive as an empty picture.

#include "platform/render/Textures.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class FacebookPictureDownloader {
public:
    using PictureCallback = std::function<void(Engine::TextureRef picture)>;

    static constexpr std::string_view kCacheFolder = "fbcache";
    static constexpr std::string_view kClearedKey = "fb_cache_cleared_timestamp";
    static constexpr std::int64_t kCacheLifetime = 86400;
    static constexpr std::size_t kMaxIdLength = 32;
    static constexpr std::size_t kMaxPictureBytes = 256 * 1024;
    static constexpr int kMaxPictureSide = 512;

    // The square 100 x 100 picture of the id, or empty for an id not of the form.
    static std::string AvatarURL(std::string_view facebookId);
    // Whether the address is one AvatarURL makes.
    static bool IsAvatarURL(std::string_view url);
    static std::filesystem::path CachePathFor(std::string_view url);

    // Reads the cache, else downloads; `done` is called once, later or at once.
    static void Fetch(const std::string& url, PictureCallback done);
    // The bytes as a picture when they are within the bounds; else empty.
    static Engine::TextureRef Decode(std::string_view bytes);

    // Empties the cache folder and notes the time; errors are swallowed.
    static void ClearFBCache(std::string_view folderName = kCacheFolder);
    // Back from the background: clears the cache when it is a day old.
    static void ClearCacheIfDayOld(std::int64_t nowUtc);
};
