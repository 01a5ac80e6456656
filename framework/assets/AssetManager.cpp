#include "framework/assets/AssetManager.h"

#include "framework/assets/OrvelAssetManager.h"
#include "platform/engine/GameObject.h"

#include <algorithm>

AssetManager* AssetManager::instance = nullptr;

AssetManager::~AssetManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void AssetManager::Awake()
{
    if (instance) {
        return;
    }
    instance = this;
    if (!gameObject()->transform().parent()) {
        Engine::DontDestroyOnLoad(gameObject());
    }
}

void AssetManager::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

const AlphabetMesh* AssetManager::GetAlphabetMeshFor(std::string_view letter) const
{
    for (const AlphabetMesh& mesh : AllAphabets) {
        if (mesh.Alphabet == letter) {
            return &mesh;
        }
    }
    return nullptr;
}

Engine::GameObject* AssetManager::GetOutfitForSuffix(std::string_view shortName) const
{
    const std::string wanted = "Outfit_" + std::string(shortName);
    for (const auto* list : {&AllWardRobeOutfits, &DownloadedWardRobeOutfits}) {
        for (const auto& ref : *list) {
            Engine::GameObject* outfit = ref.get();
            if (outfit && outfit->name().find(wanted) != std::string::npos) {
                return outfit;
            }
        }
    }
    return nullptr;
}

void AssetManager::Start()
{
    downloadCount = 0;
    catalogueEntryCount = static_cast<std::int32_t>(AssetBundles::OrvelAssetManager::Assets().size());
    if (instance == this && catalogueEntryCount > 0) {
        LoadAssetsFromAssetBundle();
    }
}

void AssetManager::LoadAssetsFromAssetBundle()
{
    Engine::ObjectRef<AssetManager> self(this);
    AssetBundles::OrvelAssetManager::DownloadAllAssets([self](const auto& entry) {
        // The manager may be gone by the time a slow download reports.
        if (AssetManager* live = self.get(); live && entry) {
            live->MergeDownloadedEntry(*entry);
        }
    });
}

void AssetManager::MergeDownloadedEntry(const AssetBundles::OrvelAssetModel& entry)
{
    if (!entry.DownloadedAsset) {
        return;
    }
    ++downloadCount;
    AssetDownloadList.push_back(entry.AssetBundleName());
    auto& names = FeatureDownloadMap[entry.AssetFeature()];
    for (const auto& [name, asset] : entry.dictAssets) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
        if (asset.type == AssetBundles::AssetTypes::sound || asset.type == AssetBundles::AssetTypes::clip ||
            asset.type == AssetBundles::AssetTypes::image) {
            AssetDownloadMap.insert_or_assign(name, asset);
        }
        if (asset.type == AssetBundles::AssetTypes::sound) {
            LoadDownloadedSound(name);
        }
    }
}

void AssetManager::LoadDownloadedSound(std::string_view name)
{
    const auto it = AssetDownloadMap.find(name);
    if (it != AssetDownloadMap.end() && it->second.sound && updateClipForFileName) {
        updateClipForFileName(name, it->second.sound);
    }
}

void AssetManager::UpdateAnimationClip(std::string_view clipName, std::string_view assetBundleName)
{
    const auto it = AssetDownloadMap.find(clipName);
    if (it == AssetDownloadMap.end() || !it->second.clip) {
        return;
    }
    const int avatar = currentAvatarId ? currentAvatarId() : 0;
    const bool ours = (assetBundleName.find("c_") != std::string_view::npos && avatar == 2) ||
                      (assetBundleName.find("b_") != std::string_view::npos && avatar == 1);
    if (ours && setPlayerClip) {
        setPlayerClip(clipName, it->second.clip);
    }
}

Engine::TextureRef AssetManager::Picture(std::string_view name) const
{
    const Engine::TextureRef downloaded = DownloadedPicture(name);
    return downloaded ? downloaded : Engine::Textures::Load(name);
}

Engine::TextureRef AssetManager::DownloadedPicture(std::string_view name) const
{
    const auto it = AssetDownloadMap.find(name);
    return it != AssetDownloadMap.end() ? it->second.picture : Engine::TextureRef{};
}
