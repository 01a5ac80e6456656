#pragma once
// The archive cache: downloaded archives kept in the temporary cache folder
// under "assetbundles/", one file per address and version named after the
// SHA-1 of the address, so an archive is fetched once per version and no
// name from outside chooses a path. Files are written whole (a temporary,
// then a rename), so a crash never leaves half an archive to be read.
// Main thread (the downloads' callbacks). Failures are values: Read gives
// nothing, Store false.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace AssetBundles {

class AssetArchiveCache {
public:
    static std::filesystem::path Folder();
    static std::filesystem::path PathFor(std::string_view address, int version);
    static bool Has(std::string_view address, int version);
    static std::optional<std::string> Read(std::string_view address, int version);
    static bool Store(std::string_view address, int version, std::string_view bytes);
    static void Remove(std::string_view address, int version);
    static void Clear();
};

}  // namespace AssetBundles
