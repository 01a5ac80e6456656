/*
 * Packs the winter look's meshes and a coloured material into a zip file, then sends that file
 * through the normal downloader and merges the result. Start works in a fixed order: find the
 * look, build the two assets, write the archive, point the look's record at it, and request the
 * download. Each failure ends the run with one line passed to the report, which may happen before
 * Start returns or later from the download's callback.
 */
#include "game/prototypes/AssetDownloadLocalLook.h"

#include "economy/wardrobe/WardRobeOutfit.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/ModelAsset.h"
#include "framework/assets/OrvelAssetDownloader.h"
#include "game/templates/OutfitLooks.h"
#include "platform/engine/Application.h"

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace AssetDownloadLocalLook {
namespace {

namespace fs = std::filesystem;
using Members = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kShortName = "WN";
constexpr std::string_view kArchive = "prototype_winter";
constexpr std::string_view kModel = "winter_model";
constexpr std::string_view kCloth = "winter_cloth";

// The archive's bytes as written, or nothing when it could not be written.
std::optional<std::string> WriteArchive(const fs::path& path, const Members& members)
{
    std::error_code ec;
    // A failure here is not checked, because zip_open then fails on the missing folder and gives
    // the empty result.
    fs::create_directories(path.parent_path(), ec);
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        return std::nullopt;
    }
    for (const auto& [name, bytes] : members) {
        // The last argument, 0, leaves the bytes with the caller: libzip neither copies nor frees
        // them, so they must stay alive until the archive is closed.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when the add succeeds, so a failed add must
            // free it here. Freeing null does nothing.
            zip_source_free(source);
            zip_discard(zip);
            return std::nullopt;
        }
    }
    // Reads the members' buffers, which outlive it.
    if (zip_close(zip) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded to release it.
        zip_discard(zip);
        return std::nullopt;
    }
    // The file is complete only after the close, so the bytes for the checksum are read back from
    // disk now.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return in ? std::optional(bytes.str()) : std::nullopt;
}

}  // namespace

void Start(std::function<void(std::string)> report)
{
    if (!AssetManager::instance) {
        OutfitLooks::Build();
    }
    WardRobeOutfit* look = WardRobeOutfit::ForShortName(kShortName);
    if (!look) {
        report("No winter look for a local archive");
        return;
    }
    AssetBundles::ModelAsset model;
    model.root = AssetBundles::ModelNode{"Winter", true, nullptr, {}};
    std::vector<std::string> meshNames;
    for (const auto& [name, mesh] : {std::pair{"Winter_Top", look->TopMesh}, std::pair{"Winter_Pants", look->PantMesh},
                                     std::pair{"Winter_Shoes", look->ShoesMesh}, std::pair{"Winter_Hair", look->HairMesh},
                                     std::pair{"Winter_accessories", look->AccessoriesMesh}}) {
        if (mesh) {
            // A part without a mesh is left out of both lists, so the names given to the look
            // match the nodes in the model.
            model.root->children.push_back({name, true, mesh, {}});
            meshNames.emplace_back(name);
        }
    }
    AssetBundles::ModelAsset cloth;
    cloth.material = AssetBundles::ModelMaterial{{0.85f, 0.2f, 0.25f, 1.0f}, {}};

    const fs::path path = Engine::Application::temporaryCachePath() / "prototype-archives" / "winter.zip";
    const auto bytes = WriteArchive(path, {{std::string(kModel), model.Dump()}, {std::string(kCloth), cloth.Dump()}});
    if (!bytes) {
        report("Local archive not written");
        return;
    }
    // The record changes only once the archive is on disk, so the failures above leave the look as
    // it was.
    look->AssetBundleName = kArchive;
    look->OutfitModelName = kModel;
    look->OutfitMaterialName = kCloth;
    look->MeshNames = meshNames;

    // With no download server set, an entry's path is its whole address.
    // The archive is cached by address and version, and each run writes it
    // anew: its checksum as the version keeps a stale copy from being read.
    const std::uint32_t crc = AssetBundles::AssetArchive::Crc32(*bytes);
    // The version drops the checksum's top bit to stay non-negative as a signed 32-bit number:
    // 0x9ABCDEF0 becomes 0x1ABCDEF0. The checksum field keeps all 32 bits. The two asset names are
    // the same constants that named the archive's members, and must stay so.
    auto entry = std::make_shared<AssetBundles::OrvelAssetModel>(Orvel::Core::DocRef::Make(
        {{"id", "prototype-winter"}, {"bn", kArchive}, {"an", {kModel, kCloth}},
         {"v", static_cast<std::int32_t>(crc & 0x7fffffffu)}, {"f", "travel"}, {"ap", "file://" + path.string()},
         {"cs", crc}, {"tp", "model"}}));
    AssetBundles::OrvelAssetDownloader::DownloadAsset(entry, [report](const auto& downloaded) {
        // Fetched when the download ends instead of being captured, since the manager may have
        // changed or gone by then.
        AssetManager* assets = AssetManager::instance;
        if (!downloaded || !downloaded->DownloadedAsset || !assets) {
            report("Local archive not loaded: " +
                   (downloaded ? downloaded->DownloadError : std::string("offline")));
            return;
        }
        assets->MergeDownloadedEntry(*downloaded);
        report("Local outfits merged: " + std::to_string(assets->DownloadedWardRobeOutfits.size()));
    });
}

}  // namespace AssetDownloadLocalLook
