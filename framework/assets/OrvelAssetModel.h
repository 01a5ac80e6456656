#pragma once
// One entry of the downloadable asset catalogue: which archive, at which
// version and checksum, holds which named assets of which kind, plus what a
// download left on it (the loaded archive, its assets, the attempts made and
// the last error). Main thread only: downloads change it from their callbacks.
// Reads never fail (see BaseModel); Load gives nothing for an absent asset.

#include "framework/assets/AssetArchive.h"
#include "framework/assets/ModelAsset.h"
#include "platform/engine/AnimationClip.h"
#include "platform/render/Textures.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AssetBundles {

struct OrvelAssetBundleSchema {
    static constexpr std::string_view asset_id = "id";
    static constexpr std::string_view asset_bundle_name = "bn";
    static constexpr std::string_view asset_name = "an";
    static constexpr std::string_view asset_version = "v";
    static constexpr std::string_view asset_feature = "f";
    static constexpr std::string_view asset_path = "ap";
    static constexpr std::string_view asset_checksun = "cs";
    static constexpr std::string_view asset_type = "tp";
    static constexpr std::string_view asset_file = "jsons/orvelassetbundle_android";
    static constexpr std::string_view asset_root = "orvelassetbundle_android";
};

struct AssetTypes {
    static constexpr std::string_view clip = "clip";
    static constexpr std::string_view image = "img";
    static constexpr std::string_view model = "model";
    static constexpr std::string_view sound = "sound";
};

// An asset taken out of an archive: its kind, its bytes and what they
// decode to (a sound's clip, an animation clip, a picture, a model).
struct LoadedAsset {
    std::string type;
    std::string bytes;
    Engine::AudioClipRef sound;
    std::shared_ptr<const Engine::AnimationClip> clip;
    Engine::TextureRef picture;
    std::shared_ptr<const ModelAsset> model;
};

class OrvelAssetModel : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::string AssetID() const { return GetString(OrvelAssetBundleSchema::asset_id).value_or(""); }
    std::string AssetBundleName() const { return GetString(OrvelAssetBundleSchema::asset_bundle_name).value_or(""); }
    std::vector<std::string> AssetNames() const { return GetStringList(OrvelAssetBundleSchema::asset_name); }
    int AssetVersion() const { return GetInt(OrvelAssetBundleSchema::asset_version); }
    std::string AssetFeature() const { return GetString(OrvelAssetBundleSchema::asset_feature).value_or(""); }
    std::string AssetPath() const { return GetString(OrvelAssetBundleSchema::asset_path).value_or(""); }
    std::uint32_t CheckSum() const { return GetUInt(OrvelAssetBundleSchema::asset_checksun); }
    std::string AssetType() const { return GetString(OrvelAssetBundleSchema::asset_type).value_or(""); }

    // The asset of that name when it was loaded as that kind; null otherwise.
    const LoadedAsset* Load(std::string_view name, std::string_view type) const;
    // Straight from the loaded archive; null without an archive or a name.
    const std::string* LoadAsset(std::string_view name, std::string_view type) const;
    // Drops the archive, and the assets taken from it too when asked.
    void UnloadAssetBundle(bool unloadAllLoadedObjects);

    std::map<std::string, LoadedAsset, std::less<>> dictAssets;
    int DownloadAttempt = 0;
    std::string DownloadError;
    std::shared_ptr<const AssetArchive> DownloadedAsset;
};

}  // namespace AssetBundles
