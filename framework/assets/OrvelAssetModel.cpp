/*
 * Looks up what a download left on an entry: Load returns decoded assets, LoadAsset raw archive
 * bytes.
 */
#include "framework/assets/OrvelAssetModel.h"

namespace AssetBundles {

const LoadedAsset* OrvelAssetModel::Load(std::string_view name, std::string_view type) const
{
    const auto it = dictAssets.find(name);
    return it != dictAssets.end() && it->second.type == type ? &it->second : nullptr;
}

const std::string* OrvelAssetModel::LoadAsset(std::string_view name, std::string_view type) const
{
    if (!DownloadedAsset || name.empty()) {
        return nullptr;
    }
    return DownloadedAsset->Asset(name, type);
}

// Each decoded asset keeps its own bytes, so it stays usable when only the archive is dropped.
void OrvelAssetModel::UnloadAssetBundle(bool unloadAllLoadedObjects)
{
    DownloadedAsset.reset();
    if (unloadAllLoadedObjects) {
        dictAssets.clear();
    }
}

}  // namespace AssetBundles
