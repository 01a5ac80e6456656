#pragma once
// The look assets many screens share: the letter meshes of word-challenge
// items and their material, and the outfit templates that dress a
// character, found by the outfit's short name. One persistent scene
// component (`instance`, the first one woken; later ones do not replace
// it). Main thread only; lookups that find nothing return null. Every
// availability query is true.
// Downloaded archives of the catalogue (OrvelAssetManager) are merged in:
// a sound replaces the built-in one of that file name
// (updateClipForFileName); a clip goes on the player's animator when asked
// for (UpdateAnimationClip); a picture stands in for the built-in one of its
// name (Picture); a model named by an outfit template becomes a downloaded
// outfit (DownloadedWardRobeOutfits) and dresses the player. The look
// records belong to the wardrobe, which this library cannot see, so the game
// fills `outfitRecords`; until it does, no outfit is merged. A member that
// did not decode was left out of its entry, so the built-in stays. With an
// empty catalogue nothing is downloaded.

#include "framework/assets/OrvelAssetModel.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Textures.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

// A letter and the mesh that shows it.
struct AlphabetMesh {
    std::string Alphabet;
    std::shared_ptr<const Engine::Mesh> alphabetMeshObject;
};

// What a look record says about where its downloadable copy comes from.
struct OutfitTemplateInfo {
    std::string AssetBundleName, OutfitModelName, OutfitMaterialName;
    std::vector<std::string> MeshNames;
    int wardRobeId = 0;
    int outfitAnimId = 0;
    bool hasPantMesh = false;
};

// What a downloaded outfit's new look record is made of.
struct DownloadedOutfitParts {
    using MeshRef = std::shared_ptr<const Engine::Mesh>;
    Engine::ObjectRef<Engine::GameObject> ModelAssetObject;
    MeshRef PantMesh, ShoesMesh, TopMesh, AccessoriesMesh, HairMesh;
    std::optional<AssetBundles::ModelMaterial> OutfitMaterial;  // none: the record's default cloth
    int wardRobeId = 0;
    int outfitAnimId = 0;
};
using OutfitPartField = DownloadedOutfitParts::MeshRef DownloadedOutfitParts::*;

class AssetManager : public Engine::Component {
public:
    static AssetManager* instance;

    // The wardrobe's side of the outfit merge, filled by the game.
    struct OutfitRecordHooks {
        // The template's record; none when the object carries no record.
        std::function<std::optional<OutfitTemplateInfo>(const Engine::GameObject& look)> describe;
        // Puts a new record made of the parts on the new look object.
        std::function<void(Engine::GameObject& look, const DownloadedOutfitParts& parts)> attach;
        // Dresses the player character in the look, when there is one.
        std::function<void(const Engine::GameObject& look)> dressPlayer;
    };
    static inline OutfitRecordHooks outfitRecords;

    ~AssetManager() override;

    // --- set by the scene
    std::vector<AlphabetMesh> AllAphabets;
    Engine::Color AlphabetMaterial = Engine::Color::white();
    // Outfit templates, told apart by their object names ("Outfit_" + short name).
    std::vector<Engine::ObjectRef<Engine::GameObject>> AllWardRobeOutfits;

    // --- kept by the component
    // Look objects made from downloaded models, each under this object.
    std::vector<Engine::ObjectRef<Engine::GameObject>> DownloadedWardRobeOutfits;
    std::vector<std::string> AssetDownloadList;
    std::int32_t downloadCount = 0;
    // Entries of the downloadable catalogue, counted on the first frame.
    std::int32_t catalogueEntryCount = 0;
    // Downloaded sounds and clips by asset name.
    std::map<std::string, AssetBundles::LoadedAsset, std::less<>> AssetDownloadMap;
    // Asset names merged per feature, each once.
    std::map<std::string, std::vector<std::string>, std::less<>> FeatureDownloadMap;

    // Filled by the game: the sound manager's clip replacement (file name, clip).
    static inline std::function<void(std::string_view fileName, Engine::AudioClipRef clip)> updateClipForFileName;
    // Filled by the game: the current outfit's avatar id (unset: none), and
    // the player's animator taking a clip in place of the one of that name.
    static inline std::function<int()> currentAvatarId;
    static inline std::function<void(std::string_view clipName, std::shared_ptr<const Engine::AnimationClip> clip)>
        setPlayerClip;

    void Awake() override;
    // Counts the catalogue and, when it lists archives, downloads them.
    void Start() override;
    void OnDestroy() override;

    // Downloads every catalogue entry and merges each one that loads.
    void LoadAssetsFromAssetBundle();
    // Takes a downloaded entry's sounds, clips, pictures and outfits in, then
    // releases its archive (keeping what was taken); nothing for an entry
    // without archive.
    void MergeDownloadedEntry(AssetBundles::OrvelAssetModel& entry);
    // The part a renderer of a downloaded model dresses, by its object name
    // (the first rule that holds); null when it dresses none.
    static OutfitPartField PartForRenderer(std::string_view rendererName);
    // Hands a downloaded sound of that name to the sound manager.
    void LoadDownloadedSound(std::string_view name);
    // A downloaded clip of that name onto the player's animator, when the
    // archive is the current avatar's ("c_" for avatar 2, "b_" for avatar 1).
    void UpdateAnimationClip(std::string_view clipName, std::string_view assetBundleName);
    // The downloaded picture of that name, else the built-in one.
    Engine::TextureRef Picture(std::string_view name) const;
    // The downloaded picture of that name alone; empty when none came.
    Engine::TextureRef DownloadedPicture(std::string_view name) const;
    // The picture a leaderboard row shows until its player's own arrives.
    static constexpr std::string_view kDefaultAvatarPicture = "FBAvatarTexture";

    // The first letter mesh for exactly this letter, or null.
    const AlphabetMesh* GetAlphabetMeshFor(std::string_view letter) const;
    // The first template whose name contains "Outfit_" + the short name (a
    // plain substring test, so the first of two overlapping names wins).
    Engine::GameObject* GetOutfitForSuffix(std::string_view shortName) const;
    // The first template with that wardrobe id; when it has no trousers
    // mesh, the first downloaded one with that id instead.
    Engine::GameObject* GetOutfit(int wardRobeId) const;

    bool IsFeatureDownloaded(std::string_view /*feature*/) const { return true; }
    bool IsOutfitDownloaded(std::string_view /*outfitId*/) const { return true; }
    bool IsAllOutfitsDownloaded() const { return true; }
    bool IsAllAssetsDownloaded() const { return downloadCount >= catalogueEntryCount; }

    std::string TypeName() const override { return "AssetManager"; }

private:
    // One matching template: a look object made from the entry's model.
    void MergeOutfit(const AssetBundles::OrvelAssetModel& entry, const Engine::GameObject& look,
                     const OutfitTemplateInfo& info);
    void RecordFeatureName(const std::string& feature, const std::string& name);
};
