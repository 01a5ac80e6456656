/*
 * Checks which picture addresses the downloader makes and accepts, and how it looks after its disk
 * cache. An address is built from a numeric id and the configured graph host, and the same address
 * leads to the cached file. Fetch reports through a callback, which gets an empty texture on
 * failure. The cache folder, the stored clearing time and the reachability flag outlive a single
 * call, so the fixture puts them back around each test.
 */
#include "server/social/FacebookPictureDownloader.h"

#include "server/ServerSettings.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class FacebookPictureDownloaderTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        fs::remove_all(Folder());
    }
    void TearDown() override
    {
        // One test switches the network off for the whole process; it is switched on again here so
        // that later tests don't run offline.
        Orvel::Util::IsInternetReachable(true);
        fs::remove_all(Folder());
        EngineFixture::TearDown();
    }
    // Derived from a real cache path, so the fixture follows the downloader if its folder moves.
    static fs::path Folder() { return FacebookPictureDownloader::CachePathFor("x").parent_path(); }
    static void Write(const fs::path& file, std::size_t bytes)
    {
        // SetUp removes the folder, and an output stream doesn't create missing directories.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    }
};

}  // namespace

TEST_F(FacebookPictureDownloaderTest, AddressesAreMadeOnlyFromIdsOfTheNetworksForm)
{
    const std::string host = Orvel::Api::ServerSettings::Current().graphApiHost;
    EXPECT_EQ(FacebookPictureDownloader::AvatarURL("1234567"),
              host + "/1234567/picture?type=square&width=100&height=100");
    // In turn: empty, a letter among digits, a climbing path, a query tacked on, 34 digits, and a
    // sign. Each must give an empty address instead of a partly built one.
    for (const char* id : {"", "12a4", "../../me", "123/picture?x=", "1234567890123456789012345678901234", "-1"}) {
        EXPECT_EQ(FacebookPictureDownloader::AvatarURL(id), "") << id;
    }
    EXPECT_TRUE(FacebookPictureDownloader::IsAvatarURL(FacebookPictureDownloader::AvatarURL("42")));
    // The second address begins with the right host text but names a different host, so comparing
    // the beginning alone wouldn't do. The others have a foreign host, a path that climbs, another
    // picture size, or nothing.
    for (const std::string& url : {std::string("http://pictures.example/42/picture?type=square&width=100&height=100"),
                                  host + ".evil.example/42/picture?type=square&width=100&height=100",
                                  host + "/42/../../picture?type=square&width=100&height=100",
                                  host + "/42/picture?type=large", std::string()}) {
        EXPECT_FALSE(FacebookPictureDownloader::IsAvatarURL(url)) << url;
    }
}

TEST_F(FacebookPictureDownloaderTest, AnAddressOffThePictureHostIsRefusedAtOnce)
{
    std::optional<bool> got;
    FacebookPictureDownloader::Fetch("https://tracker.example/pixel.png", [&](Engine::TextureRef p) { got = bool(p); });
    // No frame is run between the call and this check, so the refusal must arrive before Fetch
    // returns.
    EXPECT_EQ(got, false);
}

TEST_F(FacebookPictureDownloaderTest, ACachedFileBeyondTheBoundIsDroppedNotShown)
{
    const std::string url = FacebookPictureDownloader::AvatarURL("42");
    const fs::path cached = FacebookPictureDownloader::CachePathFor(url);
    // One byte above the limit, the smallest size that must be refused.
    Write(cached, FacebookPictureDownloader::kMaxPictureBytes + 1);
    // Offline, no new download can replace the dropped file, so the answer has to be a failure.
    Orvel::Util::IsInternetReachable(false);
    std::optional<bool> got;
    FacebookPictureDownloader::Fetch(url, [&](Engine::TextureRef p) { got = bool(p); });
    Frames(2);
    EXPECT_EQ(got, false);
    EXPECT_FALSE(fs::exists(cached));
    EXPECT_FALSE(FacebookPictureDownloader::Decode(std::string(16, 'x')));
}

TEST_F(FacebookPictureDownloaderTest, TheCacheIsEmptiedOnceItIsADayOld)
{
    const fs::path cached = FacebookPictureDownloader::CachePathFor(FacebookPictureDownloader::AvatarURL("42"));
    const std::int64_t now = Orvel::Util::CurrentUTCTimestamp();
    struct Case {
        std::int64_t clearedAgo;
        bool kept;
    };
    // With a clearing noted 100 ago the file stays; one unit past the lifetime it goes.
    for (const Case c : {Case{100, true}, Case{FacebookPictureDownloader::kCacheLifetime + 1, false}}) {
        Write(cached, 10);
        LocalStorage::Instance().SetLong(FacebookPictureDownloader::kClearedKey, now - c.clearedAgo);
        FacebookPictureDownloader::ClearCacheIfDayOld(now);
        EXPECT_EQ(fs::exists(cached), c.kept) << c.clearedAgo;
    }
    // The last case stored a time more than a lifetime back, so reaching now proves the clearing
    // wrote a new one. It may be later than now if the clock is read again.
    EXPECT_GE(LocalStorage::Instance().GetLongOrDefault(FacebookPictureDownloader::kClearedKey), now);

    // No folder at all: only the time is noted.
    fs::remove_all(Folder());
    // With the key gone, its presence below can come only from the clearing.
    LocalStorage::Instance().DeleteKey(FacebookPictureDownloader::kClearedKey);
    FacebookPictureDownloader::ClearFBCache();
    EXPECT_TRUE(LocalStorage::Instance().HasKey(FacebookPictureDownloader::kClearedKey));
}
