/*
 * Keeps downloaded archives as files on disk, where every operation finds its file through
 * PathFor, so the same address and version must be given to read back what was stored.
 */
#include "framework/assets/AssetArchiveCache.h"

#include "framework/assets/AssetArchive.h"
#include "framework/util/FileReplace.h"
#include "platform/engine/Application.h"
#include "platform/engine/Digest.h"
#include "platform/engine/Resources.h"

#include <fstream>

namespace AssetBundles {

std::filesystem::path AssetArchiveCache::Folder() { return Engine::Application::temporaryCachePath() / "assetbundles"; }

std::filesystem::path AssetArchiveCache::PathFor(std::string_view address, int version)
{
    // The hash turns an address of any length or characters into a plain file name. Version 3 ends
    // in "-v3.zip", so a new version never overwrites an older one.
    return Folder() / (Engine::HexDigest(address, Engine::DigestKind::Sha1) + "-v" + std::to_string(version) + ".zip");
}

bool AssetArchiveCache::Has(std::string_view address, int version)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFor(address, version), ec);
}

std::optional<std::string> AssetArchiveCache::Read(std::string_view address, int version)
{
    const auto path = PathFor(address, version);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and reads as nothing. The size is tested before loading, with the
    // same limit that AssetArchive::Open applies.
    if (ec || size > AssetArchive::kMaxArchiveBytes) {
        return std::nullopt;
    }
    return Engine::Resources::ReadFile(path);
}

bool AssetArchiveCache::Store(std::string_view address, int version, std::string_view bytes)
{
    return Orvel::FileReplace::Write(PathFor(address, version), bytes);
}

void AssetArchiveCache::Remove(std::string_view address, int version)
{
    std::error_code ec;
    std::filesystem::remove(PathFor(address, version), ec);
}

void AssetArchiveCache::Clear()
{
    // Taking the error code keeps a failed removal from throwing; the result is ignored.
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

}  // namespace AssetBundles
