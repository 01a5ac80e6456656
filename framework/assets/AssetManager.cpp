/*
 * Gathers the game's built-in outfits and the assets that downloads bring, and answers lookups
 * over both. The first manager to wake becomes the shared instance, and only that one starts the
 * downloads in Start. Each finished download goes through MergeDownloadedEntry, which files
 * sounds, clips and pictures by name in AssetDownloadMap and has MergeOutfit build a new outfit
 * for each built-in look that the entry serves. Work on sounds, clips, outfit records and the
 * player's look goes through callbacks set from outside, and a step whose callback is unset is
 * skipped.
 */
#include "framework/assets/AssetManager.h"

#include "framework/assets/OrvelAssetManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cctype>
#include <utility>

AssetManager* AssetManager::instance = nullptr;

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

bool Contains(const std::vector<std::string>& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Only the registered manager clears the pointer, so destroying a second one leaves the first in
// place. OnDestroy does the same.
AssetManager::~AssetManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void AssetManager::Awake()
{
    // The first manager stays registered; a later one returns here and is neither registered nor
    // kept across scenes.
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

// The pointer leads into AllAphabets and goes stale if that list is changed.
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
    // The match is on part of the name, so "Red" finds "Outfit_Red(Clone)". Built-in outfits are
    // searched first and win over downloaded ones.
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

// A built-in outfit is returned only if its record has a pant mesh; otherwise the downloaded
// outfit with the same id stands in, and the result is null if there is none.
Engine::GameObject* AssetManager::GetOutfit(int wardRobeId) const
{
    if (!outfitRecords.describe) {
        return nullptr;
    }
    using Found = std::pair<Engine::GameObject*, std::optional<OutfitTemplateInfo>>;
    const auto firstWithId = [&](const std::vector<Engine::ObjectRef<Engine::GameObject>>& list) -> Found {
        for (const auto& ref : list) {
            if (Engine::GameObject* look = ref.get()) {
                auto info = outfitRecords.describe(*look);
                if (info && info->wardRobeId == wardRobeId) {
                    return {look, std::move(info)};
                }
            }
        }
        return {nullptr, std::nullopt};
    };
    const Found builtIn = firstWithId(AllWardRobeOutfits);
    // Reading second is sound here because firstWithId fills it whenever first is set.
    if (builtIn.first && builtIn.second->hasPantMesh) {
        return builtIn.first;
    }
    return firstWithId(DownloadedWardRobeOutfits).first;
}

void AssetManager::Start()
{
    downloadCount = 0;
    catalogueEntryCount = static_cast<std::int32_t>(AssetBundles::OrvelAssetManager::Assets().size());
    // Awake has settled the instance by now, so a second manager counts the entries but downloads
    // nothing.
    if (instance == this && catalogueEntryCount > 0) {
        LoadAssetsFromAssetBundle();
    }
}

void AssetManager::LoadAssetsFromAssetBundle()
{
    DownloadedWardRobeOutfits.clear();
    Engine::ObjectRef<AssetManager> self(this);
    AssetBundles::OrvelAssetManager::DownloadAllAssets([self](const auto& entry) {
        // The manager may be gone by the time a slow download reports.
        if (AssetManager* live = self.get(); live && entry) {
            live->MergeDownloadedEntry(*entry);
        }
    });
}

// Creates the feature's list on first use and keeps each name in it once, in order of arrival.
void AssetManager::RecordFeatureName(const std::string& feature, const std::string& name)
{
    auto& names = FeatureDownloadMap[feature];
    if (!Contains(names, name)) {
        names.push_back(name);
    }
}

void AssetManager::MergeDownloadedEntry(AssetBundles::OrvelAssetModel& entry)
{
    // An entry that brought no archive leaves the lists and downloadCount untouched.
    if (!entry.DownloadedAsset) {
        return;
    }
    AssetDownloadList.push_back(entry.AssetBundleName());
    const std::string feature = entry.AssetFeature();
    FeatureDownloadMap[feature];  // a merged entry marks its feature even when it brings nothing
    for (const auto& [name, asset] : entry.dictAssets) {
        RecordFeatureName(feature, name);
        if (asset.type == AssetBundles::AssetTypes::sound || asset.type == AssetBundles::AssetTypes::clip ||
            asset.type == AssetBundles::AssetTypes::image) {
            // A later entry with the same name replaces the earlier asset. Models are not filed
            // here.
            AssetDownloadMap.insert_or_assign(name, asset);
        }
        if (asset.type == AssetBundles::AssetTypes::sound) {
            // Must follow the insert above, since LoadDownloadedSound finds the sound through the
            // map.
            LoadDownloadedSound(name);
        }
    }
    if (outfitRecords.describe && outfitRecords.attach) {
        const std::vector<std::string> assetNames = entry.AssetNames();
        // A copy: dressing the player may run scene code that touches the list.
        const auto templates = AllWardRobeOutfits;
        for (const auto& ref : templates) {
            const Engine::GameObject* look = ref.get();
            const auto info = look ? outfitRecords.describe(*look) : std::nullopt;
            // Bundle names are compared ignoring case, but the model name must match exactly.
            if (info && SameIgnoringCase(info->AssetBundleName, entry.AssetBundleName()) &&
                Contains(assetNames, info->OutfitModelName)) {
                MergeOutfit(entry, *look, *info);
            }
        }
    }
    // Left until last because MergeOutfit still loads the model and material from the entry.
    entry.UnloadAssetBundle(false);
    ++downloadCount;
}

// Gives the member that a renderer's mesh belongs in, or null for no known part. The order of the
// tests decides names that fit several: "Hair_Top" becomes HairMesh because hair is tested before
// top.
OutfitPartField AssetManager::PartForRenderer(std::string_view rendererName)
{
    const std::string lower = Lower(rendererName);
    const auto has = [&](std::string_view part) { return lower.find(part) != std::string::npos; };
    if (has("pant") || has("skirt") || has("short")) {
        return &DownloadedOutfitParts::PantMesh;
    }
    if (has("shoe")) {
        return &DownloadedOutfitParts::ShoesMesh;
    }
    if (has("hair")) {
        return &DownloadedOutfitParts::HairMesh;
    }
    // Spelt as the models' makers spell it: "Accessories" with a capital is not this part.
    if (rendererName.find("accessories") != std::string_view::npos) {
        return &DownloadedOutfitParts::AccessoriesMesh;
    }
    if (has("top") || has("upper")) {
        return &DownloadedOutfitParts::TopMesh;
    }
    return nullptr;
}

void AssetManager::MergeOutfit(const AssetBundles::OrvelAssetModel& entry, const Engine::GameObject& look,
                               const OutfitTemplateInfo& info)
{
    // Both names are recorded before the model is checked, so they are listed for the feature even
    // when the model turns out to be missing.
    RecordFeatureName(entry.AssetFeature(), info.OutfitModelName);
    RecordFeatureName(entry.AssetFeature(), info.OutfitMaterialName);
    const AssetBundles::LoadedAsset* model = entry.Load(info.OutfitModelName, AssetBundles::AssetTypes::model);
    if (!model || !model->model || !model->model->root) {
        Engine::Debug::LogWarning("[AssetManager] " + entry.AssetBundleName() + " brings no model " +
                                  info.OutfitModelName + " for " + look.name());
        return;
    }
    Engine::Transform* holder = &gameObject()->transform();
    Engine::GameObject* copy = model->model->Instantiate();
    copy->transform().SetParent(holder, true);
    // The copy only supplies meshes and stays hidden, which is why the search below passes true to
    // include inactive objects.
    copy->SetActive(false);

    DownloadedOutfitParts parts;
    parts.ModelAssetObject = copy;
    parts.wardRobeId = info.wardRobeId;
    parts.outfitAnimId = info.outfitAnimId;
    for (Engine::MeshRenderer* renderer : copy->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const std::string& name = renderer->gameObject()->name();
        const Engine::MeshFilter* filter = renderer->GetComponent<Engine::MeshFilter>();
        if (!filter || !Contains(info.MeshNames, name)) {
            continue;
        }
        if (const OutfitPartField field = PartForRenderer(name)) {
            // field is a pointer to member, so this one line fills whichever part was chosen:
            // "Girl_Skirt" sets PantMesh. If two renderers map to the same part, the later one
            // wins.
            parts.*field = filter->sharedMesh();
        }
    }
    // A missing material does not stop the merge; the outfit is still built, with OutfitMaterial
    // left at its default.
    if (Contains(entry.AssetNames(), info.OutfitMaterialName)) {
        const AssetBundles::LoadedAsset* material =
            entry.Load(info.OutfitMaterialName, AssetBundles::AssetTypes::model);
        if (material && material->model && material->model->material) {
            parts.OutfitMaterial = material->model->material;
        }
    }

    // Reusing the look's name lets GetOutfitForSuffix find the downloaded outfit by the same
    // suffix. The parts are attached before the outfit is listed or handed to dressPlayer, so
    // neither sees it without them.
    Engine::GameObject* outfit = Engine::GameObject::Create(look.name(), holder);
    outfitRecords.attach(*outfit, parts);
    DownloadedWardRobeOutfits.emplace_back(outfit);
    if (outfitRecords.dressPlayer) {
        outfitRecords.dressPlayer(*outfit);
    }
}

void AssetManager::LoadDownloadedSound(std::string_view name)
{
    const auto it = AssetDownloadMap.find(name);
    if (it != AssetDownloadMap.end() && it->second.sound && updateClipForFileName) {
        updateClipForFileName(name, it->second.sound);
    }
}

// Passes a downloaded clip to the player only when the bundle name fits the current avatar: "b_"
// needs avatar 1 and "c_" needs avatar 2. For "b_dance" with avatar 2 nothing is set.
void AssetManager::UpdateAnimationClip(std::string_view clipName, std::string_view assetBundleName)
{
    const auto it = AssetDownloadMap.find(clipName);
    if (it == AssetDownloadMap.end() || !it->second.clip) {
        return;
    }
    // With no callback the avatar is 0, which fits neither prefix, so no clip is set.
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
    // A downloaded picture takes precedence over the one loaded by name from the game's own
    // textures.
    return downloaded ? downloaded : Engine::Textures::Load(name);
}

Engine::TextureRef AssetManager::DownloadedPicture(std::string_view name) const
{
    const auto it = AssetDownloadMap.find(name);
    // The map also holds sounds and clips, so a name can be found and still give an empty picture;
    // Picture then falls back to its own load.
    return it != AssetDownloadMap.end() ? it->second.picture : Engine::TextureRef{};
}
