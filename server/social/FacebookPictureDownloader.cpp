/*
 * Turns a player id into a picture address, and that address into a texture taken from a cache
 * file or a download. Fetch drives the path: it checks the address, derives the file name from it,
 * tries the file and only then goes to the network. Bytes from either source pass through Decode,
 * so the same limits hold for both. Between calls only the files and the stored time of the last
 * clearing remain.
 */
#include "server/social/FacebookPictureDownloader.h"

#include "server/ServerSettings.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Job.h"
#include "framework/util/Util.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/HttpRequest.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPictureQuery = "/picture?type=square&width=100&height=100";

// Compares with the plain characters '0' to '9', so no sign, slash or query text gets into an
// address: "12a4" fails at its third character. An empty id fails too; 32 digits are still
// accepted.
bool IsIdOfTheForm(std::string_view id)
{
    if (id.empty() || id.size() > FacebookPictureDownloader::kMaxIdLength) {
        return false;
    }
    for (char c : id) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string Host() { return Orvel::Api::ServerSettings::Current().graphApiHost; }

std::optional<std::string> ReadBounded(const fs::path& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size > FacebookPictureDownloader::kMaxPictureBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // An empty file yields an empty string here, not nullopt; Decode then turns it away and Fetch
    // removes the file.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteCache(const fs::path& file, std::string_view bytes)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written beside the target and renamed at the end, so a write cut short never leaves half a
    // picture under the name Fetch looks for.
    const fs::path temporary = file.string() + ".tmp";
    {
        // The stream lives in this inner block so that it is closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, file, ec);
}

}  // namespace

std::string FacebookPictureDownloader::AvatarURL(std::string_view facebookId)
{
    if (!IsIdOfTheForm(facebookId)) {
        return {};
    }
    return Host() + "/" + std::string(facebookId) + std::string(kPictureQuery);
}

bool FacebookPictureDownloader::IsAvatarURL(std::string_view url)
{
    // The slash belongs to the prefix: without it, a longer host name that merely begins with the
    // configured one would match as well.
    const std::string host = Host() + "/";
    if (!url.starts_with(host) || !url.ends_with(kPictureQuery)) {
        return false;
    }
    url.remove_prefix(host.size());
    url.remove_suffix(kPictureQuery.size());
    return IsIdOfTheForm(url);
}

fs::path FacebookPictureDownloader::CachePathFor(std::string_view url)
{
    return Engine::Application::temporaryCachePath() / std::string(kCacheFolder) / Orvel::Util::SHA1Encode(url);
}

Engine::TextureRef FacebookPictureDownloader::Decode(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > kMaxPictureBytes) {
        return {};
    }
    const Engine::TextureRef picture = Engine::Textures::LoadFromMemory(bytes);
    // The sides are known only after decoding, so the texture already exists and has to be
    // released here. A side of 512 passes, 513 does not.
    if (picture && (picture.width > kMaxPictureSide || picture.height > kMaxPictureSide)) {
        Engine::Textures::Release(picture);
        return {};
    }
    return picture;
}

void FacebookPictureDownloader::Fetch(const std::string& url, PictureCallback done)
{
    if (!IsAvatarURL(url)) {
        Engine::Debug::LogWarning("[FacebookPictureDownloader] refused an address off the picture host");
        done({});
        return;
    }
    const fs::path cached = CachePathFor(url);
    std::error_code ec;
    if (fs::exists(cached, ec)) {
        const auto bytes = ReadBounded(cached);
        if (const Engine::TextureRef picture = bytes ? Decode(*bytes) : Engine::TextureRef{}) {
            done(picture);
            return;
        }
        // Not a picture within the bounds: fetch it again.
        fs::remove(cached, ec);
    }
    // The lambda holds copies of the path and the callback because it may run after Fetch has
    // returned. The null test comes first, as the other tests read the response.
    Orvel::Job::Create(Orvel::Util::ExecuteGetCommand(url, [cached, done](const Engine::HttpResponse* response) {
        if (response == nullptr || !response->error.empty() || response->body.size() > kMaxPictureBytes) {
            if (response && response->body.size() > kMaxPictureBytes) {
                Engine::Debug::LogWarning("[FacebookPictureDownloader] refused a picture beyond the size bound");
            }
            done({});
            return;
        }
        const Engine::TextureRef picture = Decode(response->body);
        if (picture) {
            // Only bytes that decoded are stored.
            WriteCache(cached, response->body);
        }
        done(picture);
    }));
}

void FacebookPictureDownloader::ClearFBCache(std::string_view folderName)
{
    // Noted before the folder is looked at, so a missing folder also counts as cleared.
    LocalStorage::Instance().SetLong(kClearedKey, Orvel::Util::CurrentUTCTimestamp());
    const fs::path folder = Engine::Application::temporaryCachePath() / std::string(folderName);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) {
            fs::remove(entry.path(), ec);
        }
    }
}

void FacebookPictureDownloader::ClearCacheIfDayOld(std::int64_t nowUtc)
{
    // Strictly greater: cleared at 1000, the cache stays at 87400 (a difference of 86400) and goes
    // at 87401.
    if (nowUtc - LocalStorage::Instance().GetLongOrDefault(kClearedKey) > kCacheLifetime) {
        ClearFBCache();
    }
}
