#include "framework/assets/AssetArchiveCache.h"

#include "framework/assets/AssetArchive.h"
#include "platform/engine/Application.h"
#include "platform/engine/Digest.h"
#include "platform/engine/Resources.h"

#include <fstream>

namespace AssetBundles {

std::filesystem::path AssetArchiveCache::Folder() { return Engine::Application::temporaryCachePath() / "assetbundles"; }

std::filesystem::path AssetArchiveCache::PathFor(std::string_view address, int version)
{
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
    if (ec || size > AssetArchive::kMaxArchiveBytes) {
        return std::nullopt;
    }
    return Engine::Resources::ReadFile(path);
}

bool AssetArchiveCache::Store(std::string_view address, int version, std::string_view bytes)
{
    const auto path = PathFor(address, version);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

void AssetArchiveCache::Remove(std::string_view address, int version)
{
    std::error_code ec;
    std::filesystem::remove(PathFor(address, version), ec);
}

void AssetArchiveCache::Clear()
{
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

}  // namespace AssetBundles
